#include "tests/support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/areas/SellArea.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameSceneManager.h"
#include "game/orders/CustomerOrderContentDefinition.h"

namespace testing_support {

void GameSceneFixture::SetUp() {
    game::GameContent::RegisterTypes();
    files = GameContentFiles::Read();
    std::vector<engine::ContentError> errors;
    ASSERT_TRUE(game::GameContent::LoadAssets(files.assets, assets, errors))
        << (errors.empty() ? "" : errors.front().ToString());
    engine::Random::Seed(11);
    game::GameSceneManager::startFreshGameAfterSceneReload = true;  // straight past the start menu
    ASSERT_TRUE(game::GameContent::LoadScene(scene, assets, files.scene, errors));
    harness.Step();
}

std::vector<game::CardDraggable*> GameSceneFixture::Coins() {
    std::vector<game::CardDraggable*> coins;
    for (game::CardDraggable* card : game::CardDraggable::LiveCards()) {
        if (card->Definition()->Type() == game::CardType::Coin) {
            coins.push_back(card);
        }
    }
    return coins;
}

game::CardDraggable* GameSceneFixture::LooseCard(const game::CardDefinition* kind) {
    for (game::CardDraggable* card : game::CardDraggable::LiveCards()) {
        if (card->Definition() == kind && !card->IsStacked() && card->IsTopOfStack()) {
            return card;
        }
    }
    return nullptr;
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
        if (!stack.empty()) {
            harness.Drag(Position(*card), Position(*stack.back()));
            harness.Step(10);
        }
        stack.push_back(card);
    }
    return stack;
}

void GameSceneFixture::DeliverTo(const game::ActiveOrderState& customer,
                                 const std::vector<game::CardDraggable*>& stack) {
    engine::Vec2 areaCentre = customer.sellArea->AreaCollider()->GetBounds().center.XY();
    // The bottom card is grabbed by its top edge, which the card above leaves uncovered.
    engine::Vec2 edge{0.0f, 0.9f};
    harness.Drag(Position(*stack.front()) + edge, areaCentre + edge);
}

}  // namespace testing_support
