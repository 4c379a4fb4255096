#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/areas/GarbageArea.h"
#include "game/cards/CardDefinition.h"
#include "game/day/DayEndManager.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/day/SceneCardCounter.h"
#include "game/flow/GameSceneManager.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/packs/CardPackInteraction.h"
#include "game/packs/ShopArea.h"
#include "tests/support/PointerGameFixture.h"
#include "tests/support/StartingTable.h"
#include "tests/support/TutorialSkip.h"

namespace {

using engine::Vec2;
using game::CardDraggable;

// A new game past the tutorial on the shipped content, played with the pointer alone from the starting
// pack to day 2.
class FirstDayScenarioTest : public testing_support::PointerGameFixture {
protected:
    void SetUp() override {
        LoadNewGame();
        testing_support::SkipTutorial();  // random customers from the start; the tutorial plays its own day
        harness.Step();
    }
};

TEST_F(FirstDayScenarioTest, FromTheStartingPackThroughTheFirstDayEndIntoDayTwo) {
    auto* clock = game::MoonYearProgressBar::Instance();
    auto* counter = game::SceneCardCounter::Instance();
    auto* dayEnd = scene.FindObjectOfType<game::DayEndManager>();
    auto* flow = scene.FindObjectOfType<game::GameSceneManager>();
    auto* shop = scene.Find("First Shop")->GetComponent<game::ShopArea>();
    ASSERT_TRUE(clock && counter && dayEnd && flow && shop);
    ASSERT_TRUE(flow->HasGameStarted());
    ASSERT_TRUE(CardDraggable::LiveCards().empty()) << "the table starts with the starting pack alone";

    testing_support::OpenEveryPack(harness);
    const std::map<std::string, int> starting{{"炉灶", 1}, {"平底锅", 1}, {"牛肉(生)", 2}, {"面包(上)", 1},
                                              {"面包(下)", 1}};
    ASSERT_EQ(KindsOnTheTable(), starting);

    CardDraggable* stove = Single("stove");
    ASSERT_NE(stove, nullptr);
    testing_support::StackByPointer(harness, {stove, Single("frying_pan")});
    // Each order pays for the next pack, whose six ingredients more than make up for the three the burger
    // took: after the third the warehouse overflows.
    for (int order = 1; order <= 3; ++order) {
        SCOPED_TRACE(order);
        EXPECT_GE(ServeABurger(*stove), shop->RemainingPrice()) << "the order pays for a pack";
        BuyAndOpenAPack(*shop);
    }
    harness.Step(10);
    const int capacity = counter->IngredientCardLimit();
    ASSERT_GT(counter->IngredientCount(), capacity);
    ASSERT_FALSE(flow->IsGameOver());

    harness.KeyDown("Tab");  // the day's rest at the highest speed
    harness.KeyUp("Tab");
    harness.KeyDown("Tab");
    harness.KeyUp("Tab");
    for (int frame = 0; frame < 120 * 60 && !clock->IsWaitingForContinue(); ++frame) {
        harness.Step();
    }
    ASSERT_TRUE(clock->IsWaitingForContinue());
    ASSERT_TRUE(dayEnd->IsWaitingForDiscard());
    EXPECT_TRUE(Find("Canvas/Day End/Discard Panel")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Day End/Go On Panel")->ActiveSelf());

    DiscardDownToCapacity();
    EXPECT_EQ(counter->IngredientCount(), capacity);
    EXPECT_FALSE(dayEnd->IsWaitingForDiscard());
    ASSERT_TRUE(Find("Canvas/Day End/Go On Panel")->ActiveSelf());

    Click("Canvas/Day End/Go On Panel/Continue Button");
    harness.Step(60);
    EXPECT_FALSE(dayEnd->IsDayEndActive());
    EXPECT_EQ(clock->CurrentMoonYear(), 2);
    EXPECT_FALSE(game::MoonYearProgressBar::IsPaused());
    EXPECT_GT(clock->ElapsedSeconds(), 0.0f) << "day 2 runs";
    EXPECT_FALSE(flow->IsGameOver());
}

}  // namespace
