/*
 * Checks how the player's chosen speed, the reasons to stop and the day clock get along over the
 * scene's time scale. The speed key picks 1, 2 and 3 in turn. While at least one stop reason is
 * set the scale is 0, and the latest choice returns when the last reason is lifted. The clock's
 * own pause is separate and leaves the scale alone.
 */
#include <gtest/gtest.h>

#include "game/day/GameSpeed.h"
#include "game/day/MoonYearProgressBar.h"
#include "tests/support/SceneFixture.h"

namespace {

using game::GameSpeed;
using game::TimeStopReason;

class GameSpeedTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        auto& label = harness.MakeObject("Speed").AddComponent<engine::Text>();
        speed = &harness.MakeObject("Game Speed").AddComponent<GameSpeed>([&](GameSpeed& s) {
            s.speedText = &label;
        });
    }
    void PressTab() {
        harness.KeyDown("Tab");
        harness.KeyUp("Tab");
    }
    GameSpeed* speed = nullptr;
};

TEST_F(GameSpeedTest, TheSpeedKeyCyclesTheSpeedsAndTheLabelFollows) {
    EXPECT_EQ(scene.GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(speed->speedText->GetText(), "×1");
    struct Step {
        float scale;
        const char* label;
    };
    // Four presses for three speeds, so the way from 3 back to 1 and the start of a second round
    // are both covered.
    for (Step expected : {Step{2.0f, "×2"}, Step{3.0f, "×3"}, Step{1.0f, "×1"}, Step{2.0f, "×2"}}) {
        PressTab();
        EXPECT_EQ(scene.GetTime().TimeScale(), expected.scale);
        EXPECT_EQ(speed->speedText->GetText(), expected.label);
    }
}

TEST_F(GameSpeedTest, StopsFreezeTimeAndTheSpeedKeyCannotUndoThem) {
    PressTab();  // ×2
    speed->SetStopped(TimeStopReason::PauseMenu, true);
    EXPECT_EQ(scene.GetTime().TimeScale(), 0.0f);
    PressTab();  // the player may still choose: ×3, but the stop holds
    EXPECT_EQ(scene.GetTime().TimeScale(), 0.0f);
    EXPECT_EQ(speed->speedText->GetText(), "×3");

    // The second stop is set before the first is lifted, so the two overlap. With one flag shared
    // by all reasons, lifting the first would let time run again.
    speed->SetStopped(TimeStopReason::AccountGate, true);
    speed->SetStopped(TimeStopReason::PauseMenu, false);
    EXPECT_EQ(scene.GetTime().TimeScale(), 0.0f);  // the other stop still holds
    EXPECT_TRUE(speed->IsStopped(TimeStopReason::AccountGate));
    EXPECT_FALSE(speed->IsStopped(TimeStopReason::PauseMenu));

    speed->SetStopped(TimeStopReason::AccountGate, false);
    EXPECT_EQ(scene.GetTime().TimeScale(), 3.0f);  // back to the player's choice
}

TEST_F(GameSpeedTest, TheClockRunsAtTheChosenSpeedAndItsPauseLeavesTheSpeedAlone) {
    auto& clock = harness.MakeObject("Clock").AddComponent<game::MoonYearProgressBar>();
    clock.SetStartMenuPaused(false);
    clock.StartTimer();
    PressTab();
    clock.PauseGame();
    EXPECT_EQ(scene.GetTime().TimeScale(), 2.0f);
    clock.ResumeGame();
    float before = clock.ElapsedSeconds();
    harness.Step(30);
    EXPECT_NEAR(clock.ElapsedSeconds() - before, 1.0f, 1e-3f);  // half a second of real time, twice as fast
}

}  // namespace
