/*
 * Runs the day clock frame by frame through its start, its pauses, the day's end and the next day.
 * Time stands still while a pause reason holds, and a finished day holds it as well until the
 * clock is told to continue. Each test calls MakeClock and then Begin, because a new clock waits
 * for the start menu.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/day/MoonYearProgressBar.h"
#include "tests/support/SceneFixture.h"

namespace {

using game::MoonYearProgressBar;

class MoonYearClockTest : public testing_support::SceneFixture {
protected:
    MoonYearProgressBar& MakeClock(float duration = 120.0f) {
        auto& fill = harness.MakeObject("Fill").AddComponent<engine::Image>();
        auto& day = harness.MakeObject("Day").AddComponent<engine::Text>();
        clock = &harness.MakeObject("Clock").AddComponent<MoonYearProgressBar>([&](MoonYearProgressBar& c) {
            c.durationSeconds = duration;
            c.progressFill = &fill;
            c.moonYearText = &day;
        });
        return *clock;
    }
    // Lifts the start menu and runs the day, as the game flow does when play begins.
    void Begin() {
        clock->SetStartMenuPaused(false);
        clock->StartTimer();
    }
    MoonYearProgressBar* clock = nullptr;
};

TEST_F(MoonYearClockTest, AFreshClockWaitsForTheStartMenuAndNamesTheFirstDay) {
    MakeClock();
    EXPECT_TRUE(MoonYearProgressBar::IsPaused());
    EXPECT_EQ(clock->moonYearText->GetText(), "1月亮天");
    harness.Step(60);
    EXPECT_EQ(clock->ElapsedSeconds(), 0.0f);
    Begin();
    harness.Step(60);
    EXPECT_NEAR(clock->ElapsedSeconds(), 1.0f, 1e-3f);
    EXPECT_NEAR(clock->progressFill->fillAmount, 1.0f / 120.0f, 1e-4f);
}

TEST_F(MoonYearClockTest, EveryPauseReasonHoldsTheClock) {
    MakeClock();
    Begin();
    struct Reason {
        const char* name;
        std::function<void(bool)> set;
    };
    std::vector<Reason> reasons{
        {"manual", [&](bool on) { on ? clock->PauseGame() : clock->ResumeGame(); }},
        {"technology screen", [&](bool on) { clock->SetTechnologyPanelPaused(on); }},
        {"start menu", [&](bool on) { clock->SetStartMenuPaused(on); }},
    };
    // Each reason is set and lifted on its own. One that failed to lift would keep the clock
    // still, and the last check of its round would catch it.
    for (const Reason& reason : reasons) {
        reason.set(true);
        float before = clock->ElapsedSeconds();
        harness.Step(30);
        EXPECT_TRUE(MoonYearProgressBar::IsPaused()) << reason.name;
        EXPECT_EQ(clock->ElapsedSeconds(), before) << reason.name;
        reason.set(false);
        harness.Step(30);
        EXPECT_GT(clock->ElapsedSeconds(), before) << reason.name;
    }
}

TEST_F(MoonYearClockTest, TheDayEndsOnceWaitsAndTheNextStartsFromZero) {
    MakeClock(1.0f);
    Begin();
    std::vector<int> finished;
    // The event is static and outlives this test, while the handler writes to a local vector, so
    // it has to be unsubscribed before the test returns.
    auto handle = MoonYearProgressBar::MoonYearCompleted.Subscribe([&](int day) { finished.push_back(day); });
    harness.frameTime = 0.7f;  // the second frame overshoots the day
    // Elapsed time goes to 0.7 and then to 1.4, which is cut to 1.0. The last two frames pass
    // while the day waits and must not raise the event again.
    harness.Step(4);
    EXPECT_EQ(finished, (std::vector<int>{1}));
    EXPECT_EQ(clock->ElapsedSeconds(), 1.0f);
    EXPECT_TRUE(clock->IsWaitingForContinue());
    EXPECT_TRUE(MoonYearProgressBar::IsPaused());
    harness.KeyDown("Space");  // the pause key does nothing while the day waits
    EXPECT_FALSE(clock->IsManuallyPaused());
    harness.KeyUp("Space");
    clock->ContinueToNextMoonYear();
    EXPECT_EQ(clock->ElapsedSeconds(), 0.0f);
    EXPECT_EQ(clock->moonYearText->GetText(), "2月亮天");
    // At 0.7 a frame the new day would be over within two frames and Space would be ignored again;
    // 0.1 keeps it running.
    harness.frameTime = 0.1f;
    harness.KeyDown("Space");
    EXPECT_TRUE(clock->IsManuallyPaused());
    MoonYearProgressBar::MoonYearCompleted.Unsubscribe(handle);
}

TEST_F(MoonYearClockTest, ADayOfZeroLengthEndsAtTheFirstHundredth) {
    MakeClock(0.0f);
    Begin();
    // Before any frame has run, a length of zero already counts as full progress.
    EXPECT_EQ(clock->Progress(), 1.0f);
    harness.Step();
    EXPECT_TRUE(clock->IsWaitingForContinue());
    // The day is treated as 0.01 seconds long, so one frame of a sixtieth of a second overshoots
    // it and is cut back to that.
    EXPECT_NEAR(clock->ElapsedSeconds(), 0.01f, 1e-6f);
}

}  // namespace
