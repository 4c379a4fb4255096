#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace game {

class CardDraggable;

// The places a released stack is offered to, in the order they are asked. The table itself is the
// last resort and belongs to CardDraggable.
enum class CardDropPlace : std::size_t {
    SnappedArea,
    Shop,
    Garbage,
    Delivery,
    Count,
};

// The ordered list of drop receivers. A receiver is told the grabbed card and the carried cards (the
// grabbed card first, then the cards above it) and answers whether it took them; one that refuses must
// change nothing. Areas register their kind's receiver when they are enabled, so cards need not know
// every area they may land on.
class CardDropReceivers {
public:
    using Receiver = bool (*)(CardDraggable& grabbed, const std::vector<CardDraggable*>& carried);

    // Makes `receiver` the one asked at `place` (registering again is harmless).
    static void Register(CardDropPlace place, Receiver receiver);
    // Offers the drop to every registered place in order; true once one took it.
    static bool Offer(CardDraggable& grabbed, const std::vector<CardDraggable*>& carried);

private:
    static inline std::array<Receiver, static_cast<std::size_t>(CardDropPlace::Count)> receivers{};
};

}  // namespace game
