/*
 * Reads, builds and searches card stacks for scene tests. A stack is either linked directly
 * through its cards, which runs no frames, or dragged together through the harness, which does.
 * Both ways take the cards bottom first, the order StackOf returns, so a built stack can be
 * compared with the list it was built from.
 */
#include "tests/support/CardStacks.h"

#include "game/cards/CardDefinition.h"

namespace testing_support {

using game::CardDraggable;

std::vector<CardDraggable*> StackOf(CardDraggable& card) {
    std::vector<CardDraggable*> cards;
    card.TryCopyContainingStackBottomToTop(&cards);
    return cards;
}

void LinkStack(const std::vector<CardDraggable*>& cards) {
    // Starts at 1 because the first card is the base; an empty list or a single card changes
    // nothing.
    for (size_t i = 1; i < cards.size(); ++i) {
        cards[i]->RestoreStackConnection(cards[i - 1]);
    }
}

void StackByPointer(SceneHarness& harness, const std::vector<CardDraggable*>& cards, int settleFrames) {
    for (size_t i = 1; i < cards.size(); ++i) {
        harness.Drag(cards[i]->GetTransform().Position().XY(),
                     cards[i - 1]->TopCard()->GetTransform().Position().XY());
        harness.Step(settleFrames);
    }
}

CardDraggable* LooseCard(const game::CardDefinition* kind) {
    for (CardDraggable* card : CardDraggable::LiveCards()) {
        if (card->Definition() == kind && !card->IsStacked() && card->IsTopOfStack()) {
            return card;
        }
    }
    return nullptr;
}

std::vector<CardDraggable*> CoinCards() {
    std::vector<CardDraggable*> coins;
    for (CardDraggable* card : CardDraggable::LiveCards()) {
        if (card->Definition() && card->Definition()->Type() == game::CardType::Coin) {
            coins.push_back(card);
        }
    }
    return coins;
}

}  // namespace testing_support
