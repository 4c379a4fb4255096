/*
 * Keeps one function pointer per drop place, indexed by the enum, so the asking order does not
 * depend on who registered first; empty slots are skipped.
 */
#include "game/cards/CardDropReceivers.h"

namespace game {

void CardDropReceivers::Register(CardDropPlace place, Receiver receiver) {
    receivers[static_cast<std::size_t>(place)] = receiver;
}

bool CardDropReceivers::Offer(CardDraggable& grabbed, const std::vector<CardDraggable*>& carried) {
    for (Receiver receiver : receivers) {
        if (receiver && receiver(grabbed, carried)) {
            return true;
        }
    }
    return false;
}

}  // namespace game
