/*
 * Checks the parts of the written game state that report progress: the final goal, fryers at work,
 * customers being counted down and cards held over an area. Each test brings the shipped scene
 * into a known situation, calls State and compares the entries with the objects themselves or with
 * known numbers.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/Prefab.h"
#include "game/day/FinalBurgerOrderManager.h"
#include "game/day/SceneCardCounter.h"
#include "game/flow/GameContent.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using engine::Vec2;
using game::CardDraggable;

class PlayProgressStateTest : public testing_support::GameSceneFixture {
protected:
    // Writes the whole state anew on each call; a json value taken earlier does not follow later
    // changes.
    nlohmann::json State() {
        nlohmann::json state;
        game::GameContent::WriteState(scene, state);
        return state;
    }
};

TEST_F(PlayProgressStateTest, TheGoalReportsItsLinesAndShowsItsAreaOnceUnlocked) {
    nlohmann::json goal = State()["finalGoal"];
    EXPECT_EQ(goal["unlocked"], false);
    EXPECT_EQ(goal["threshold"], 40);
    EXPECT_EQ(goal["area"], nullptr) << "hidden while locked";
    ASSERT_EQ(goal["lines"].size(), 7u);
    // Expected kinds and amounts share one index. Cheese stands at positions 2 and 5, so the lines
    // form an ordered list and cannot be looked up by kind.
    const char* kinds[] = {"bread_bottom", "steak", "cheese", "lettuce", "tomato", "cheese", "bread_top"};
    int amounts[] = {1, 30, 1, 1, 1, 1, 1};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(goal["lines"][i]["kind"], kinds[i]);
        EXPECT_EQ(goal["lines"][i]["amount"], amounts[i]);
        EXPECT_EQ(goal["lines"][i]["delivered"], 0);
    }

    // Raises the limit to exactly the threshold of 40, which shows that reaching it is enough. The
    // step that follows lets the goal notice the change.
    game::SceneCardCounter::Instance()->ingredientCardLimit = 40;
    harness.Step();
    goal = State()["finalGoal"];
    EXPECT_EQ(goal["unlocked"], true);
    EXPECT_EQ(goal["title"], "至尊牛肉皇堡");
    // The area is 3.6 by 2.6, centred at (0, -3).
    EXPECT_NEAR(goal["area"]["x"].get<float>(), -1.8f, 1e-4f);
    // The position reported is the corner with the smallest coordinates, not the centre: 0 - 3.6 /
    // 2 = -1.8 across and -3 - 2.6 / 2 = -4.3 up.
    EXPECT_NEAR(goal["area"]["y"].get<float>(), -4.3f, 1e-4f);
    EXPECT_NEAR(goal["area"]["width"].get<float>(), 3.6f, 1e-4f);
    EXPECT_NEAR(goal["area"]["height"].get<float>(), 2.6f, 1e-4f);
}

TEST_F(PlayProgressStateTest, AFryerReportsTheCardItFriesAndHowFarItIs) {
    const auto* fryerTemplate = assets.Find<engine::Prefab>("card_fryer");
    const auto* legTemplate = assets.Find<engine::Prefab>("card_raw_chicken_leg");
    ASSERT_TRUE(fryerTemplate && legTemplate);
    auto* fryer = fryerTemplate->Instantiate(scene, {8.0f, -5.0f, 0.0f}, {}).GetComponent<CardDraggable>();
    auto* leg = legTemplate->Instantiate(scene, {8.0f, -5.0f, 0.0f}, {}).GetComponent<CardDraggable>();
    // Puts the leg on the fryer directly, without a pointer drag; the frying then starts by itself
    // as frames are stepped.
    leg->RestoreStackConnection(fryer);
    harness.Step(61);  // the frame it starts, then one second of the ten a chicken leg fries
    nlohmann::json fryers = State()["fryers"];
    ASSERT_EQ(fryers.size(), 1u);
    EXPECT_EQ(fryers[0]["id"], fryer->Owner().InstanceId());
    EXPECT_EQ(fryers[0]["double"], false);
    ASSERT_EQ(fryers[0]["jobs"].size(), 1u);
    EXPECT_EQ(fryers[0]["jobs"][0]["raw"], leg->Owner().InstanceId());
    EXPECT_EQ(fryers[0]["jobs"][0]["recipe"], "炸鸡腿（生）");
    // One second out of ten is 0.1. The tolerance of 0.005 stands for 0.05 seconds, or three
    // frames.
    EXPECT_NEAR(fryers[0]["jobs"][0]["progress"].get<float>(), 0.1f, 0.005f);
}

TEST_F(PlayProgressStateTest, ACarriedStackOverTheBinAndACountdownAreReported) {
    auto* manager = scene.FindObjectOfType<game::CustomerOrderPanelManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->StartRandomOrderMode(2));
    manager->SetDelayedReplacementMode(true);  // three customers are wanted: the third is counted down
    // No frame has been stepped since the countdown began, so the full delay remains and progress
    // is exactly zero.
    nlohmann::json waiting = State()["waitingAreas"];
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0]["slot"], manager->PendingReplacementSlot());
    EXPECT_EQ(waiting[0]["remaining"], manager->replacementOrderDelay);
    EXPECT_EQ(waiting[0]["progress"], 0.0f);

    CardDraggable* cheese = LooseCard(assets.Find<game::CardDefinition>("cheese"));
    ASSERT_NE(cheese, nullptr);
    Vec2 from = Position(*cheese);
    Vec2 bin{9.6f, 3.1f};
    harness.PointerDown(from);
    // Carries the card to the bin in thirty equal moves, the last landing exactly on it as 30 / 30
    // = 1. The pointer is never released, which is why the snap must report releasing as false.
    for (int i = 1; i <= 30; ++i) {
        harness.PointerMove(from + (bin - from) * (static_cast<float>(i) / 30.0f));
    }
    nlohmann::json snaps = State()["snaps"];
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0]["card"], cheese->Owner().InstanceId());
    EXPECT_EQ(snaps[0]["areaName"], "Garbage Bin");
    EXPECT_EQ(snaps[0]["releasing"], false);
}

}  // namespace
