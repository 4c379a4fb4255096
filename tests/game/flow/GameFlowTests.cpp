/*
 * Drives the whole game scene through its menus by clicks and key presses, and checks which panels
 * show, whether the clock runs and what the reported state says. Each test begins at the start
 * menu; those about play call BeginPlay first. Starting a game or returning to the menu can
 * replace scene objects, so the manager and the clock are looked up afresh instead of being kept
 * across such a change. Time passes only through harness.Step, which makes elapsed seconds a
 * matter of counting frames.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "game/cards/CardDraggable.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/day/SceneCardCounter.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameSceneManager.h"
#include "game/packs/ShopArea.h"
#include "game/packs/StackedCardPackMarker.h"
#include "tests/support/ContentSceneFixture.h"
#include "tests/support/TutorialSkip.h"

namespace {

using game::MoonYearProgressBar;

class GameFlowTest : public testing_support::ContentSceneFixture {
protected:
    void SetUp() override {
        LoadContentScene();
        harness.Step();
    }
    // Sends key down and key up with no frame between them. Several tests read the result straight
    // afterwards, so the keys have to take effect on the event itself and not on the next update.
    void Press(const std::string& key) {
        harness.KeyDown(key);
        harness.KeyUp(key);
    }
    // Leaves the start menu by its button, then steps two frames so that the new game is in place
    // before a test goes on.
    void BeginPlay() {
        Click("Canvas/Start Panel/New Game Button");
        harness.Step(2);
    }
    // Searches the scene on every call, so the result stays valid after a reload; a manager must
    // exist, as the pointer is dereferenced unchecked.
    game::GameSceneManager& Manager() { return *scene.FindObjectOfType<game::GameSceneManager>(); }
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
    // Read again after the click, and checked for null, because the instance seen at the menu may
    // not have survived the start of the game.
    MoonYearProgressBar* clock = MoonYearProgressBar::Instance();
    ASSERT_NE(clock, nullptr);
    EXPECT_FALSE(MoonYearProgressBar::IsPaused());
    EXPECT_FALSE(Find("Canvas/Start Panel")->ActiveSelf());
    // Sixty frames at sixty a second are one second. The tolerance of 0.05 allows for about three
    // frames spent on starting up.
    EXPECT_NEAR(clock->ElapsedSeconds(), 1.0f, 0.05f);
    EXPECT_EQ(scene.GetTime().TargetFrameRate(), 60);
    EXPECT_EQ(scene.GetTime().VSyncCount(), 0);
    // The flag is static and so outlives any one scene; it must be back to false once the new game
    // runs.
    EXPECT_FALSE(game::GameSceneManager::startFreshGameAfterSceneReload);

    Click("Canvas/Clock/Pause");
    EXPECT_TRUE(clock->IsManuallyPaused());
    float held = clock->ElapsedSeconds();
    // Space releases the pause that the button set, so the clock must have moved on from the held
    // value after half a second.
    harness.KeyDown("Space");
    harness.KeyUp("Space");
    harness.Step(30);
    EXPECT_GT(clock->ElapsedSeconds(), held);
}

TEST_F(GameFlowTest, EscapeHoldsTheTableInAPauseMenuOnlyDuringPlay) {
    Press("Escape");
    EXPECT_FALSE(Find("Canvas/Pause Menu/Panel")->ActiveSelf());  // the start menu is no game to pause

    BeginPlay();
    Press("Tab");  // ×2
    Press("Escape");
    EXPECT_TRUE(Find("Canvas/Pause Menu/Panel")->ActiveSelf());
    MoonYearProgressBar* clock = MoonYearProgressBar::Instance();
    float held = clock->ElapsedSeconds();
    Press("Tab");  // the speed key still picks a speed, but cannot release the table
    harness.Step(30);
    // Exact equality is meant: with the time scale at zero the clock may not gain even a fraction
    // of a frame.
    EXPECT_EQ(clock->ElapsedSeconds(), held);
    EXPECT_EQ(scene.GetTime().TimeScale(), 0.0f);

    Click("Canvas/Pause Menu/Panel/Box/Resume Button");
    EXPECT_FALSE(Find("Canvas/Pause Menu/Panel")->ActiveSelf());
    // The first Tab took the speed from ×1 to ×2 and the one pressed under the menu from ×2 to ×3.
    // Resuming applies the speed picked last, not the one in force when the menu opened.
    EXPECT_EQ(scene.GetTime().TimeScale(), 3.0f);
    harness.Step(20);
    EXPECT_NEAR(clock->ElapsedSeconds() - held, 1.0f, 0.06f);  // a third of a second at ×3

    Press("Escape");
    Click("Canvas/Pause Menu/Panel/Box/Quit Button");
    EXPECT_TRUE(scene.QuitRequested());
}

TEST_F(GameFlowTest, BackToTheStartMenuFromThePauseMenuReloadsToTheMenu) {
    BeginPlay();
    harness.Step(60);
    Press("Escape");
    Click("Canvas/Pause Menu/Panel/Box/Start Menu Button");
    harness.Step();
    EXPECT_TRUE(Find("Canvas/Start Panel")->ActiveSelf());
    EXPECT_FALSE(Manager().HasGameStarted());
    // A second of play had passed, so a zero here shows that the clock was reset and not merely
    // stopped. The time scale below must likewise be back at 1, although the pause menu had held
    // it at 0.
    EXPECT_EQ(MoonYearProgressBar::Instance()->ElapsedSeconds(), 0.0f);
    EXPECT_EQ(scene.GetTime().TimeScale(), 1.0f);
}

TEST_F(GameFlowTest, AWinShowsItsPanelOnceAndKeepingOnPlayingLeavesTheGameWon) {
    BeginPlay();
    EXPECT_FALSE(Find("Canvas/Game Win Panel")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Game Over Panel")->ActiveSelf());
    Manager().ShowGameWin();
    EXPECT_TRUE(Find("Canvas/Game Win Panel")->ActiveSelf());
    Click("Canvas/Game Win Panel/Box/Continue Game Button");
    EXPECT_FALSE(Find("Canvas/Game Win Panel")->ActiveSelf());
    Manager().ShowGameWin();  // once only
    EXPECT_FALSE(Find("Canvas/Game Win Panel")->ActiveSelf());
    EXPECT_TRUE(Manager().IsGameWon());
    EXPECT_FALSE(MoonYearProgressBar::IsPaused());  // the table goes on
}

TEST_F(GameFlowTest, TheProtocolStateNamesThePhaseTheDayAndTheWarehouse) {
    // Builds a new json object on every call, so each check sees the state of that moment with
    // nothing left over from an earlier one.
    auto state = [&] {
        nlohmann::json json;
        game::GameContent::WriteState(scene, json);
        return json;
    };
    EXPECT_EQ(state()["phase"], "menu");
    // The paused entry lists the reasons that hold the clock; an empty array means that it runs.
    EXPECT_EQ(state()["day"]["paused"], nlohmann::json::array({"start menu"}));
    BeginPlay();
    testing_support::CompleteTutorial();  // the day end runs only past the tutorial's first day
    EXPECT_EQ(state()["phase"], "playing");
    EXPECT_EQ(state()["day"]["number"], 1);
    EXPECT_EQ(state()["day"]["paused"], nlohmann::json::array());
    Press("Escape");
    EXPECT_EQ(state()["phase"], "paused");
    EXPECT_EQ(state()["day"]["paused"], nlohmann::json::array({"pause menu"}));
    EXPECT_EQ(state()["day"]["timeScale"], 0.0f);
    Press("Escape");
    MoonYearProgressBar* clock = MoonYearProgressBar::Instance();
    // Puts the clock a thousandth of a second before the end of the day, so that the single frame
    // below, about 0.0167 seconds, crosses it.
    clock->SetElapsedSeconds(clock->DurationSeconds() - 0.001f);
    harness.Step();
    nlohmann::json dayEnd = state();
    EXPECT_EQ(dayEnd["phase"], "day end");
    // The frame runs past the end of the day, yet progress must read exactly 1, with no overshoot.
    EXPECT_EQ(dayEnd["day"]["progress"], 1.0f);
    EXPECT_EQ(dayEnd["day"]["paused"], nlohmann::json::array({"day end"}));
    const game::SceneCardCounter* counter = game::SceneCardCounter::Instance();
    EXPECT_EQ(dayEnd["warehouse"]["ingredients"], counter->IngredientCount());
    EXPECT_EQ(dayEnd["warehouse"]["capacity"], 10);
    Manager().ShowGameWin();
    // The day end has not been dismissed, so this also shows that a win takes precedence over it
    // in the reported phase.
    EXPECT_EQ(state()["phase"], "won");
}

TEST_F(GameFlowTest, AnEmptyTableLosesTheGameAndRestartReturnsToTheStartMenu) {
    BeginPlay();
    harness.Step(30);
    EXPECT_FALSE(Find("Canvas/Game Over Panel")->ActiveSelf());  // the starting pack is still to open
    // The unopened pack and the cards on the table would each be able to keep the game going, so
    // both are cleared. The step below completes the destruction before the price is read.
    for (game::StackedCardPackMarker* pack : scene.FindObjectsOfType<game::StackedCardPackMarker>()) {
        scene.Destroy(pack->Owner());
    }
    for (game::CardDraggable* card : game::CardDraggable::LiveCards()) {
        scene.Destroy(card->Owner());
    }
    harness.Step();
    // The tutorial still hides the first shop; the test reads its price all the same.
    ASSERT_GT(Manager().gameOverCheckShop->RemainingPrice(), 0);
    harness.Step(15);  // the test runs every quarter of a second
    EXPECT_TRUE(Find("Canvas/Game Over Panel")->ActiveSelf());
    EXPECT_TRUE(Manager().IsGameOver());

    // Restart leads to the start menu and not straight into another game.
    Click("Canvas/Game Over Panel/Box/Restart Button");
    harness.Step();
    EXPECT_TRUE(Find("Canvas/Start Panel")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Game Over Panel")->ActiveSelf());
    EXPECT_FALSE(Manager().IsGameOver());
}

TEST_F(GameFlowTest, TheOverlayShowsTheFrameRate) {
    harness.Step();
    EXPECT_EQ(
        Find("Game Scene Manager/FPS Debug Overlay/Debug Text")->GetComponent<engine::Text>()->GetText(),
        "FPS:60");
    // One frame at the new length is enough to change the reading, so the figure cannot be an
    // average that still includes the earlier, shorter frames.
    harness.frameTime = 1.0f / 30.0f;
    harness.Step();
    EXPECT_EQ(
        Find("Game Scene Manager/FPS Debug Overlay/Debug Text")->GetComponent<engine::Text>()->GetText(),
        "FPS:30");
}

}  // namespace
