#pragma once

#include <vector>

#include "game/orders/CustomerOrderContentsMatch.h"
#include "game/orders/CustomerOrderProductDefinition.h"

namespace game {

class CardDraggable;

// Whether a delivered stack is made of exactly a product's cards, in any order: each card takes one content
// entry that accepts it, the pairing found by augmenting paths.
class CustomerOrderContentsMatcher {
public:
    // ExactOrder when every card pairs with its own entry and no entry is left over, else None.
    static CustomerOrderContentsMatch GetProductContentsMatch(const CustomerOrderProductDefinition& product,
                                                              const std::vector<CardDraggable*>& soldCards);

private:
    // Gives card `cardIndex` an entry, moving earlier cards to other entries where needed.
    static bool TryAssignActualCard(const CustomerOrderProductDefinition& product,
                                    const std::vector<CardDraggable*>& soldCards, int cardIndex,
                                    std::vector<int>& cardOfEntry, std::vector<bool>& visited);
};

}  // namespace game
