#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/areas/SellArea.h"
#include "game/cards/CardDraggable.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameSceneManager.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "tests/support/GameContentFiles.h"
#include "tests/support/SceneFixture.h"

namespace {

using game::CardDraggable;
using game::CardType;

class DeliveryScenarioTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        game::GameContent::RegisterTypes();
        files = testing_support::GameContentFiles::Read();
        std::vector<engine::ContentError> errors;
        ASSERT_TRUE(game::GameContent::LoadAssets(files.assets, assets, errors))
            << (errors.empty() ? "" : errors.front().ToString());
        engine::Random::Seed(11);
        game::GameSceneManager::startFreshGameAfterSceneReload = true;  // straight past the start menu
        ASSERT_TRUE(game::GameContent::LoadScene(scene, assets, files.scene, errors));
        harness.Step();
    }

    static std::vector<CardDraggable*> Coins() {
        std::vector<CardDraggable*> coins;
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            if (card->Definition()->Type() == CardType::Coin) {
                coins.push_back(card);
            }
        }
        return coins;
    }

    // A card of the kind lying alone on the table.
    static CardDraggable* LooseCard(const game::CardDefinition* kind) {
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            if (card->Definition() == kind && !card->IsStacked() && card->IsTopOfStack()) {
                return card;
            }
        }
        return nullptr;
    }

    static engine::Vec2 Position(const CardDraggable& card) { return card.GetTransform().Position().XY(); }

    testing_support::GameContentFiles files;
    engine::AssetRegistry assets;
};

TEST_F(DeliveryScenarioTest, ABurgerBuiltByPointerIsPaidInCoinCardsWhereItIsDropped) {
    auto* manager = scene.FindObjectOfType<game::CustomerOrderPanelManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->ActiveOrderCount(), 3);
    const game::ActiveOrderState& customer = manager->ActiveOrderStates().front();
    int servedId = customer.runtimeId;
    ASSERT_EQ(customer.order->Products().size(), 1u);
    const game::CustomerOrderProductDefinition& burger = customer.order->Products().front();
    ASSERT_TRUE(burger.ShowThirdLevelContents());
    // Burgers of up to four layers tip 2 coins, and cheese adds one.
    const std::map<std::string, int> tips = {
        {"简简单单牛肉堡", 2}, {"蔬菜牛肉堡", 2}, {"番茄牛肉堡", 2}, {"芝士牛肉堡", 3}};
    ASSERT_EQ(tips.count(burger.DisplayName()), 1u) << burger.DisplayName();
    int tip = tips.at(burger.DisplayName());
    engine::BoxCollider2D* areaCollider = customer.sellArea->AreaCollider();
    ASSERT_NE(areaCollider, nullptr);
    engine::Vec2 areaCentre = areaCollider->GetBounds().center.XY();

    std::vector<CardDraggable*> stack;
    int price = 0;
    for (const game::CustomerOrderContentDefinition& content : burger.Contents()) {
        CardDraggable* card = LooseCard(content.CardDefinition());
        ASSERT_NE(card, nullptr) << content.DisplayName();
        if (!stack.empty()) {
            harness.Drag(Position(*card), Position(*stack.back()));
            harness.Step(10);
        }
        stack.push_back(card);
        price += content.CardDefinition()->SellPrice();
    }
    std::vector<CardDraggable*> built;
    ASSERT_TRUE(stack.front()->TryCopyStackBottomToTop(&built));
    ASSERT_EQ(built, stack);

    std::vector<CardDraggable*> coinsBefore = Coins();
    std::vector<engine::Ref<CardDraggable>> delivered(stack.begin(), stack.end());
    // The bottom bread is grabbed by its top edge, which the card above leaves uncovered.
    engine::Vec2 edge{0.0f, 0.9f};
    harness.Drag(Position(*stack.front()) + edge, areaCentre + edge);
    harness.Step(30);

    for (const auto& card : delivered) {
        EXPECT_FALSE(card) << "the delivered cards leave the table";
    }
    std::vector<CardDraggable*> coins = Coins();
    ASSERT_EQ(coins.size(), coinsBefore.size() + static_cast<std::size_t>(price + tip));
    int piles = 0;
    for (auto coin = coins.begin() + static_cast<std::ptrdiff_t>(coinsBefore.size()); coin != coins.end();
         ++coin) {
        if ((*coin)->IsStacked()) {
            EXPECT_EQ((*coin)->CardBelow()->Definition()->Type(), CardType::Coin);
        } else {
            ++piles;
        }
    }
    EXPECT_LT(piles, price + tip) << "the coins stack where they land";

    EXPECT_EQ(manager->ActiveOrderCount(), 3) << "the next customer came at once";
    for (const game::ActiveOrderState& waiting : manager->ActiveOrderStates()) {
        EXPECT_NE(waiting.runtimeId, servedId);
    }
}

}  // namespace
