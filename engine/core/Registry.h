#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Objects that registered themselves, in registration order. Adding and removing are O(1): a removal
// leaves a hole, and the next read of the list closes every hole in one pass, keeping the order. Each
// object keeps its place in the list in a slot of its own (-1 while not listed).
template <typename T>
class Registry {
public:
    // Lists `item` last; nothing when its slot says it is listed already.
    void Add(T* item, int& slot) {
        if (slot >= 0) {
            return;
        }
        slot = static_cast<int>(items.size());
        items.push_back(item);
        slots.push_back(&slot);
        ++version;
    }
    // Lists `item` after every listed object that `precedes` puts before it, where `precedes` is a strict
    // order the list already follows; nothing when its slot says it is listed already. Linear in the list.
    template <typename Precedes>
    void Insert(T* item, int& slot, Precedes&& precedes) {
        if (slot >= 0) {
            return;
        }
        Compact();
        auto place = std::upper_bound(items.begin(), items.end(), item,
                                      [&](const T* a, const T* b) { return precedes(*a, *b); });
        size_t at = static_cast<size_t>(place - items.begin());
        items.insert(place, item);
        slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(at), &slot);
        for (size_t i = at; i < slots.size(); ++i) {
            *slots[i] = static_cast<int>(i);
        }
        ++version;
    }
    // Unlists the object whose slot this is; nothing when it is not listed.
    void Remove(int& slot) {
        if (slot < 0) {
            return;
        }
        items[static_cast<size_t>(slot)] = nullptr;
        slots[static_cast<size_t>(slot)] = nullptr;
        slot = -1;
        ++holes;
        ++version;
    }
    // The listed objects in registration order. Adding or removing while walking it invalidates it.
    const std::vector<T*>& Items() {
        Compact();
        return items;
    }
    size_t Count() const { return items.size() - holes; }
    // Counts additions and removals: the same number means the same objects are listed.
    std::uint64_t Version() const { return version; }

private:
    void Compact() {
        if (holes == 0) {
            return;
        }
        size_t kept = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i]) {
                items[kept] = items[i];
                slots[kept] = slots[i];
                *slots[kept] = static_cast<int>(kept);
                ++kept;
            }
        }
        items.resize(kept);
        slots.resize(kept);
        holes = 0;
    }

    std::vector<T*> items;
    std::vector<int*> slots;
    size_t holes = 0;
    std::uint64_t version = 0;
};

}  // namespace engine
