#pragma once

#include <vector>

#include "game/cards/CardDraggable.h"
#include "tests/support/SceneHarness.h"

namespace testing_support {

// Cards from the bottom of the card's stack to the top.
std::vector<game::CardDraggable*> StackOf(game::CardDraggable& card);
// Lays each card on the one before it, bottom first, without the pointer.
void LinkStack(const std::vector<game::CardDraggable*>& cards);
// Drags each card in turn, by its centre, onto the top card of the stack built so far, as a player
// would, and runs `settleFrames` after each drop.
void StackByPointer(SceneHarness& harness, const std::vector<game::CardDraggable*>& cards,
                    int settleFrames = 5);
// A card of the kind lying alone on the table, or null.
game::CardDraggable* LooseCard(const game::CardDefinition* kind);
// The coin cards on the table, in the order the table lists its cards.
std::vector<game::CardDraggable*> CoinCards();

}  // namespace testing_support
