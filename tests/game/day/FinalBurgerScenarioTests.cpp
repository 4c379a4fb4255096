#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Prefab.h"
#include "game/areas/TransactionAreaSnap.h"
#include "game/cards/CardDraggable.h"
#include "game/day/FinalBurgerOrderManager.h"
#include "game/day/FinalBurgerSellArea.h"
#include "game/day/SceneCardCounter.h"
#include "game/flow/GameSceneManager.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using engine::Vec2;
using game::CardDraggable;

// The real game on a table prepared for the goal: the warehouse at the threshold, three piles of ten
// steaks, the fillings and both breads laid out. The rest is done with the pointer.
class FinalBurgerScenarioTest : public testing_support::GameSceneFixture {
protected:
    CardDraggable& Place(const std::string& kind, Vec2 at) {
        const auto* prefab = assets.Find<engine::Prefab>("card_" + kind);
        EXPECT_NE(prefab, nullptr) << kind;
        return *prefab->Instantiate(scene, {at, 0.0f}, engine::Quat::Identity())
                    .GetComponent<CardDraggable>();
    }

    // Ten steaks lying on each other, the bottom one at `at`.
    CardDraggable& Pile(Vec2 at) {
        std::vector<CardDraggable*> steaks;
        for (int i = 0; i < 10; ++i) {
            steaks.push_back(&Place("steak", at));
        }
        testing_support::LinkStack(steaks);
        return *steaks.front();
    }

    // Picks a stack up by the uncovered top edge of its bottom card and lets go with the pointer at `to`.
    void Carry(CardDraggable& bottom, Vec2 to) {
        harness.Drag(Position(bottom) + Vec2{0.0f, 0.8f}, to, 8);
        harness.Step(5);
    }
};

TEST_F(FinalBurgerScenarioTest, TheWholeBurgerBuiltAndDeliveredByPointerWinsTheGame) {
    for (CardDraggable* card : CardDraggable::LiveCards()) {
        card->Owner().SetActive(false);
    }
    auto* goal = game::FinalBurgerOrderManager::Instance();
    auto* counter = game::SceneCardCounter::Instance();
    auto* flow = scene.FindObjectOfType<game::GameSceneManager>();
    ASSERT_TRUE(goal && counter && flow);
    harness.Step();
    ASSERT_FALSE(goal->IsUnlocked()) << "the table starts below the threshold";
    counter->ingredientCardLimit = goal->requiredWarehouseCapacity;
    harness.Step();
    ASSERT_TRUE(goal->IsActive());
    auto* area = scene.FindObjectOfType<game::FinalBurgerSellArea>();
    ASSERT_NE(area, nullptr);

    std::vector<CardDraggable*> piles = {&Pile({-9.0f, 1.2f}), &Pile({-6.5f, 1.2f}), &Pile({-4.0f, 1.2f})};
    std::vector<CardDraggable*> fillings;
    for (const char* kind : {"cheese", "lettuce", "tomato", "cheese", "bread_top"}) {
        fillings.push_back(&Place(kind, {-1.0f + 2.5f * static_cast<float>(fillings.size()), -5.0f}));
    }
    CardDraggable& bottomBread = Place("bread_bottom", {6.5f, -1.5f});
    harness.Step(5);

    testing_support::StackByPointer(harness, fillings, 5);
    ASSERT_EQ(testing_support::StackOf(*fillings.front()).size(), 5u);
    // The fillings onto the first pile, that onto the second, that onto the third, all onto the bread.
    CardDraggable* top = fillings.front();
    std::size_t built = 5;
    for (CardDraggable* pile : piles) {
        Carry(*top, Position(*pile->TopCard()));

        built += 10;
        ASSERT_EQ(testing_support::StackOf(*pile).size(), built);
        top = pile;
    }
    Carry(*top, Position(bottomBread));
    std::vector<CardDraggable*> burger = testing_support::StackOf(bottomBread);
    ASSERT_EQ(burger.size(), 36u);
    EXPECT_FALSE(flow->IsWinPanelShown());

    engine::Vec2 goalCentre = area->areaCollider->GetBounds().center.XY();
    Vec2 from = Position(bottomBread) + Vec2{0.0f, 0.8f};
    harness.PointerDown(from);
    for (int i = 1; i <= 20; ++i) {
        harness.PointerMove(from + (goalCentre - from) * (static_cast<float>(i) / 20.0f));
    }
    harness.PointerMove(goalCentre);
    EXPECT_EQ(bottomBread.SnappedTransactionArea(), area->Owner().GetComponent<game::TransactionAreaSnap>());
    std::vector<engine::Ref<CardDraggable>> delivered(burger.begin(), burger.end());
    harness.PointerUp(goalCentre);
    harness.Step(5);

    for (const auto& card : delivered) {
        EXPECT_FALSE(card) << "the burger left the table";
    }
    EXPECT_TRUE(goal->IsCompleted());
    EXPECT_TRUE(flow->IsWinPanelShown());
}

}  // namespace
