#pragma once

#include <vector>

#include "game/cards/CardDraggable.h"
#include "game/orders/ActiveOrderState.h"
#include "tests/support/CardStacks.h"
#include "tests/support/ContentSceneFixture.h"

namespace testing_support {

// The real game scene, loaded from the project's content and started past the start menu and the
// tutorial, on a table laid out with every kind of card.
class GameSceneFixture : public ContentSceneFixture {
protected:
    void SetUp() override;
    // Loads the scene with a seeded random generator so that it starts a new game past the start menu;
    // the first frame is not run yet.
    void LoadNewGame();

    static std::vector<game::CardDraggable*> Coins() { return CoinCards(); }
    static game::CardDraggable* LooseCard(const game::CardDefinition* kind) {
        return testing_support::LooseCard(kind);
    }
    static engine::Vec2 Position(const game::CardDraggable& card) {
        return card.GetTransform().Position().XY();
    }
    // Stacks loose cards by pointer into the customer's single product, bottom to top; empty when a
    // card is missing.
    std::vector<game::CardDraggable*> BuildProductFor(const game::ActiveOrderState& customer);
    // Drags a built stack by its bottom card onto the customer's delivery area.
    void DeliverTo(const game::ActiveOrderState& customer, const std::vector<game::CardDraggable*>& stack);
};

}  // namespace testing_support
