/*
 * Tests whether a stack of cards can be paired one to one with the contents of a product. Simple
 * checks reject unusable input, then each card in turn looks for an entry, and the first one that
 * cannot be placed ends the test. The pairing lives in a local array that the recursive calls
 * share.
 */
#include "game/orders/CustomerOrderContentsMatcher.h"

#include <algorithm>

#include "game/cards/CardDraggable.h"

namespace game {

CustomerOrderContentsMatch CustomerOrderContentsMatcher::GetProductContentsMatch(
    const CustomerOrderProductDefinition& product, const std::vector<CardDraggable*>& soldCards) {
    const auto& contents = product.Contents();
    if (soldCards.empty() || contents.empty()) {
        return CustomerOrderContentsMatch::None;
    }
    bool configured = std::ranges::all_of(contents, [](const auto& c) { return c.IsConfigured(); });
    bool cardsKnown =
        std::ranges::all_of(soldCards, [](const CardDraggable* c) { return c && c->Definition(); });
    // With equal counts, giving every card its own entry also fills every entry, so success needs
    // no second check.
    if (!configured || soldCards.size() != contents.size() || !cardsKnown) {
        return CustomerOrderContentsMatch::None;
    }
    std::vector<int> cardOfEntry(contents.size(), -1);
    for (int card = 0; card < static_cast<int>(soldCards.size()); ++card) {
        // Each card starts a new search, so entries tried for the previous card must be open
        // again.
        std::vector<bool> visited(contents.size(), false);
        if (!TryAssignActualCard(product, soldCards, card, cardOfEntry, visited)) {
            return CustomerOrderContentsMatch::None;
        }
    }
    return CustomerOrderContentsMatch::ExactOrder;
}

bool CustomerOrderContentsMatcher::TryAssignActualCard(const CustomerOrderProductDefinition& product,
                                                       const std::vector<CardDraggable*>& soldCards,
                                                       int cardIndex, std::vector<int>& cardOfEntry,
                                                       std::vector<bool>& visited) {
    const CardDefinition* kind = soldCards[cardIndex]->Definition();
    for (std::size_t entry = 0; entry < cardOfEntry.size(); ++entry) {
        if (visited[entry] || !product.Contents()[entry].Matches(kind)) {
            continue;
        }
        // Marked before the recursion, so a displaced card cannot ask for the same entry again and
        // the search ends.
        visited[entry] = true;
        // Say entry 0 accepts A or B, entry 1 only A, and the stack is A, B. Card 0 takes entry 0;
        // card 1 fits only there, so card 0 is moved to entry 1 and card 1 gets entry 0.
        if (cardOfEntry[entry] < 0 ||
            TryAssignActualCard(product, soldCards, cardOfEntry[entry], cardOfEntry, visited)) {
            cardOfEntry[entry] = cardIndex;
            return true;
        }
    }
    return false;
}

}  // namespace game
