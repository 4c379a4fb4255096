/*
 * Plays scripted store answers into the shipped scene and checks what the game does when access
 * ends or is given up. The fixture first brings the gate to the start menu; a test then feeds
 * further answers or clicks, and steps the harness so the scene can react before it is checked.
 * During play a refusal stops time until access returns, while before play it only takes the start
 * menu away. The last test runs without the fixture, on a scene that has no gate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/account/TapTapSdkManager.h"
#include "game/day/GameSpeed.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/flow/GameSceneManager.h"
#include "tests/game/account/AccountTestSupport.h"
#include "tests/support/ContentSceneFixture.h"

namespace {

using game::GameSpeed;
using game::MoonYearProgressBar;
using State = game::TapTapAccessState;

const std::string Panel = "Login Canvas/Login Panel";
const std::string StartPanel = "Canvas/Start Panel";

// The shipped scene behind a scripted store, the player cleared and at the start menu.
class AccessFreezeTest : public testing_support::ContentSceneFixture {
protected:
    void SetUp() override {
        LoadContentScene();
        // The order matters: Run asserts that the store accepts each answer, and the last frame
        // lets the scene react before the start panel is checked.
        for (const char* step : {"frame", "init ok", "account ok alice", "compliance 500", "frame"}) {
            store.Run(step, harness);
        }
        ASSERT_TRUE(Find(StartPanel)->ActiveSelf());
    }
    void Run(const std::string& step) { store.Run(step, harness); }
    game::GameSceneManager& Flow() { return *scene.FindObjectOfType<game::GameSceneManager>(); }
    float TimeScale() { return scene.GetTime().TimeScale(); }

    // As a member it is built before SetUp runs, so the scripted store is in place when the scene
    // loads.
    account_tests::ScriptedStore store;
};

TEST_F(AccessFreezeTest, AccessEndingDuringPlayFreezesTheGameAndItsReturnResumesItAtThePlayersSpeed) {
    Click(StartPanel + "/New Game Button");  // reloads the scene, which keeps the gate and begins play
    harness.Step(2);
    ASSERT_TRUE(Flow().HasGameStarted());
    EXPECT_EQ(game::TapTapSdkManager::Instance()->State(), State::Ready);
    EXPECT_EQ(scene.FindObjectsOfType<game::TapTapSdkManager>().size(), 1u);
    harness.KeyDown("Tab");  // the player's speed: 2x
    harness.KeyUp("Tab");
    // The speed must differ from 1x here, or the check after the freeze could not tell the
    // player's speed from the normal one.
    ASSERT_FLOAT_EQ(TimeScale(), 2.0f);

    Run("compliance 1050");  // play time used up
    harness.Step();
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(MoonYearProgressBar::Instance()->IsStartMenuPaused());
    const float frozenAt = MoonYearProgressBar::Instance()->ElapsedSeconds();
    harness.Step(30);
    EXPECT_EQ(MoonYearProgressBar::Instance()->ElapsedSeconds(), frozenAt);
    EXPECT_TRUE(Find(Panel)->ActiveSelf());
    EXPECT_TRUE(Find(Panel + "/Switch Account Button")->ActiveSelf());
    EXPECT_FALSE(Find(StartPanel)->ActiveSelf());

    // Time already stands at 0 here. If this second refusal saved the current speed again, it
    // would save 0 and the game would stay stopped after the 500.
    Run("compliance 1030");  // refused again while frozen
    harness.Step();
    Run("compliance 500");
    harness.Step(30);
    EXPECT_FLOAT_EQ(TimeScale(), 2.0f);
    EXPECT_FALSE(MoonYearProgressBar::IsPaused());
    // At 60 frames a second, 30 / 60 * 2 = 1.0 s. The tolerance of 0.05 leaves room for one frame
    // more or less, 2 / 60 = 0.033 s.
    EXPECT_NEAR(MoonYearProgressBar::Instance()->ElapsedSeconds() - frozenAt, 1.0f, 0.05f);  // 30 frames at 2x
    EXPECT_FALSE(Find(Panel)->ActiveSelf());
    EXPECT_FALSE(Find(StartPanel)->ActiveSelf());  // play goes on; the start menu stays away
}

TEST_F(AccessFreezeTest, AccessEndingBeforePlayOnlyHidesTheStartMenu) {
    Run("compliance 1100");
    harness.Step();
    EXPECT_FALSE(Find(StartPanel)->ActiveSelf());
    EXPECT_FALSE(GameSpeed::Instance()->IsStopped());
    EXPECT_FALSE(Flow().HasTapTapAccess());
    // Called directly because the hidden start panel offers no button to click; StartGame has to
    // refuse by itself.
    Flow().StartGame();
    EXPECT_FALSE(Flow().HasGameStarted());
    EXPECT_TRUE(harness.Log().Contains(engine::LogLevel::Warning,
                                       "[GameSceneManager] TapTap 登录或合规认证尚未通过，不能进入游戏。"));
}

TEST_F(AccessFreezeTest, TheLogOutButtonAsksForANewLoginAndClosesTheStartMenu) {
    Click(StartPanel + "/Logout Button");
    harness.Step();
    EXPECT_EQ(game::TapTapSdkManager::Instance()->State(), State::LoginRequired);
    EXPECT_EQ(store->ExitCount(), 1);
    EXPECT_EQ(store->LogoutCount(), 1);
    EXPECT_FALSE(Find(StartPanel)->ActiveSelf());
    EXPECT_TRUE(Find(Panel + "/Login Button")->ActiveSelf());
    EXPECT_FALSE(Flow().HasTapTapAccess());
}

TEST(LogoutWithoutGate, IsRefusedWithAnError) {
    testing_support::SceneHarness harness;
    auto& flow = harness.MakeObject("Flow").AddComponent<game::GameSceneManager>();
    harness.Step();
    flow.LogoutAccount();
    EXPECT_TRUE(harness.Log().Contains(engine::LogLevel::Error,
                                       "[GameSceneManager] 场景中未找到 TapTapSdkManager，无法退出账号。"));
}

}  // namespace
