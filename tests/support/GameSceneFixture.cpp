#include "tests/support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/areas/SellArea.h"
#include "game/flow/GameSceneManager.h"
#include "game/orders/CustomerOrderContentDefinition.h"
#include "tests/support/StartingTable.h"
#include "tests/support/TutorialSkip.h"

namespace testing_support {

void GameSceneFixture::SetUp() {
    LoadNewGame();
    SkipTutorial();
    LayOutEveryKind(scene, assets);
    harness.Step();
}

void GameSceneFixture::LoadNewGame() {
    engine::Random::Seed(11);
    game::GameSceneManager::startFreshGameAfterSceneReload = true;  // straight past the start menu
    LoadContentScene();
}

std::vector<game::CardDraggable*> GameSceneFixture::BuildProductFor(const game::ActiveOrderState& customer) {
    std::vector<game::CardDraggable*> stack;
    for (const game::CustomerOrderContentDefinition& content :
         customer.order->Products().front().Contents()) {
        game::CardDraggable* card = LooseCard(content.CardDefinition());
        if (!card) {
            ADD_FAILURE() << "no loose " << content.DisplayName();
            return {};
        }
        stack.push_back(card);
    }
    StackByPointer(harness, stack, 10);
    return stack;
}

void GameSceneFixture::DeliverTo(const game::ActiveOrderState& customer,
                                 const std::vector<game::CardDraggable*>& stack) {
    engine::Vec2 areaCentre = customer.sellArea->AreaCollider()->GetBounds().center.XY();
    // The bottom card is grabbed by its top edge, which the card above leaves uncovered, and let go with
    // the pointer over the area, as the area's snap asks.
    engine::Vec2 edge{0.0f, 0.9f};
    harness.Drag(Position(*stack.front()) + edge, areaCentre);
}

}  // namespace testing_support
