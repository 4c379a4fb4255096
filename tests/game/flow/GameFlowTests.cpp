#include <gtest/gtest.h>

#include "game/day/MoonYearProgressBar.h"
#include "game/flow/GameSceneManager.h"
#include "tests/support/ContentSceneFixture.h"

namespace {

using game::MoonYearProgressBar;

class GameFlowTest : public testing_support::ContentSceneFixture {
protected:
    void SetUp() override {
        LoadContentScene();
        harness.Step();
    }
};

TEST_F(GameFlowTest, TheSceneOpensOnTheStartMenuAndANewGameStartsTheClock) {
    ASSERT_NE(MoonYearProgressBar::Instance(), nullptr);
    EXPECT_TRUE(MoonYearProgressBar::Instance()->IsStartMenuPaused());
    EXPECT_TRUE(Find("Canvas/Start Panel")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Start Panel/Continue Button")->ActiveSelf());  // nothing saved to continue
    harness.Step(30);
    EXPECT_EQ(MoonYearProgressBar::Instance()->ElapsedSeconds(), 0.0f);

    Click("Canvas/Start Panel/New Game Button");
    harness.Step(60);
    MoonYearProgressBar* clock = MoonYearProgressBar::Instance();
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(MoonYearProgressBar::IsPaused());
    EXPECT_FALSE(Find("Canvas/Start Panel")->ActiveSelf());
    EXPECT_NEAR(clock->ElapsedSeconds(), 1.0f, 0.05f);
    EXPECT_EQ(scene.GetTime().TargetFrameRate(), 60);
    EXPECT_EQ(scene.GetTime().VSyncCount(), 0);
    EXPECT_FALSE(game::GameSceneManager::startFreshGameAfterSceneReload);

    Click("Canvas/Clock/Pause");
    EXPECT_TRUE(clock->IsManuallyPaused());
    float held = clock->ElapsedSeconds();
    harness.KeyDown("Space");
    harness.KeyUp("Space");
    harness.Step(30);
    EXPECT_GT(clock->ElapsedSeconds(), held);
}

}  // namespace
