#pragma once

#include <cstdint>
#include <utility>

namespace engine {

// A value whose every change ticks `Clock::changes`, a counter shared by every value watched by the same
// clock: a cache built from many such values tells whether any of them changed by comparing one number.
// Assigning the value it already has is no change.
template <typename T, typename Clock>
class Watched {
public:
    Watched() = default;
    Watched(T initial) : value(std::move(initial)) {}
    Watched& operator=(T next) {
        if (!(next == value)) {
            value = std::move(next);
            ++Clock::changes;
        }
        return *this;
    }
    operator const T&() const { return value; }
    const T* operator->() const { return &value; }

private:
    T value{};
};

}  // namespace engine
