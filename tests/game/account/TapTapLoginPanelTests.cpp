/*
 * Checks that the login panel, the start menu and the flow manager follow the state of the store
 * gate. A table of scripts brings the manager to one state per row and compares what is shown and
 * clickable; further tests click the buttons and read the manager's state, the store's counters or
 * the quit request. With the scripted store, requests wait until Run answers them, whereas the
 * desktop tests need no script to reach Ready. One test wires the panel controller by hand in a
 * scene without a manager.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "game/account/StorePlatform.h"
#include "game/account/TapTapLoginPanelController.h"
#include "game/account/TapTapSdkManager.h"
#include "game/flow/GameSceneManager.h"
#include "tests/game/account/AccountTestSupport.h"
#include "tests/support/ContentSceneFixture.h"

namespace {

using State = game::TapTapAccessState;
using Offer = std::pair<bool, bool>;  // shown, clickable

const std::string Panel = "Login Canvas/Login Panel";
const std::string LoginButton = Panel + "/Login Button";
const std::string SwitchButton = Panel + "/Switch Account Button";
const std::string ExitButton = Panel + "/Exit Button";
const std::string StartPanel = "Canvas/Start Panel";

// The shipped scene behind a scripted store.
class TapTapLoginPanelTest : public testing_support::ContentSceneFixture {
protected:
    void SetUp() override { LoadContentScene(); }

    // A refused answer fails the test but does not stop this loop: the assertion inside the
    // store's Run leaves only that function, so the remaining steps still run.
    void Run(const std::vector<std::string>& steps) {
        for (const std::string& step : steps) {
            store.Run(step, harness);
        }
    }
    // Shown is read through the hierarchy, so a button under a hidden panel counts as not shown
    // even if it is active itself. The path must name an object with a Button, as both lookups are
    // used directly.
    Offer Offered(const std::string& path) {
        const engine::GameObject* object = Find(path);
        return {object->ActiveInHierarchy(), object->GetComponent<engine::Button>()->IsInteractable()};
    }
    game::TapTapSdkManager& Manager() { return *game::TapTapSdkManager::Instance(); }
    game::GameSceneManager& Flow() { return *scene.FindObjectOfType<game::GameSceneManager>(); }

    account_tests::ScriptedStore store;
};

// One row: the steps that lead to a state, and what the panel must then offer. The name has two
// uses, as the expected state name and as the suffix of the test name, so it must match the former
// exactly.
struct PanelCase {
    const char* name;
    std::vector<std::string> steps;
    bool panel;
    Offer login, switchAccount, exit;
};

// GoogleTest finds this overload by argument type and prints the row's name in messages in place
// of its raw bytes.
void PrintTo(const PanelCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr Offer Hidden{false, false};
constexpr Offer Clickable{true, true};
// The exit button's offer in the three states that wait for the store: Initializing, LoggingIn and
// CheckingCompliance.
constexpr Offer ShownOnly{true, false};

// Each row runs in a scene of its own, so its steps start from the beginning and build on one
// another. Restricted, for example, needs the init and account answers before "compliance 1030"
// can be given.
const PanelCase PanelCases[] = {
    {"Initializing", {"frame"}, true, Hidden, Hidden, ShownOnly},
    {"LoginRequired", {"frame", "init ok", "account none"}, true, Clickable, Hidden, Clickable},
    {"LoggingIn", {"frame", "init ok", "account none", "login"}, true, Hidden, Hidden, ShownOnly},
    {"CheckingCompliance", {"frame", "init ok", "account ok alice"}, true, Hidden, Hidden, ShownOnly},
    {"Restricted", {"frame", "init ok", "account ok alice", "compliance 1030"}, true, Hidden, Clickable, Clickable},
    {"Error", {"frame", "init fail 7 x"}, true, Clickable, Hidden, Clickable},
    {"Ready", {"frame", "init ok", "account ok alice", "compliance 500"}, false, Hidden, Hidden, Hidden},
};

class TapTapLoginPanelStateTest : public TapTapLoginPanelTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(TapTapLoginPanelStateTest, ThePanelOffersWhatTheStateAllowsAndTheStartMenuWaitsForReady) {
    const PanelCase& c = GetParam();
    Run(c.steps);
    // Gives the panel a frame to take up the state that the last answer set.
    harness.Step();
    // Proves that the script reached the state the row is named after, so the offers below are not
    // checked against another one.
    EXPECT_STREQ(game::TapTapAccessStateName(Manager().State()), c.name);
    EXPECT_EQ(Find(Panel)->ActiveInHierarchy(), c.panel);
    // A hidden panel shows no button, whatever their last offer was.
    for (const auto& [path, offer] : {std::pair{LoginButton, c.login}, std::pair{SwitchButton, c.switchAccount},
                                      std::pair{ExitButton, c.exit}}) {
        // In the Ready row a button that was left interactable reads {false, true}; it is compared
        // as {false, false}, which equals Hidden.
        const Offer seen = c.panel ? Offered(path) : Offer(Offered(path).first, false);
        EXPECT_EQ(seen, offer) << path;
    }
    // The start menu and the flow's access are the exact opposite of the panel: both are expected
    // in the Ready row alone.
    EXPECT_EQ(Find(StartPanel)->ActiveSelf(), !c.panel);
    EXPECT_EQ(Flow().HasTapTapAccess(), !c.panel);
}

// GoogleTest builds test names from these strings, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(EachState, TapTapLoginPanelStateTest, testing::ValuesIn(PanelCases),
                         [](const testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

TEST_F(TapTapLoginPanelTest, TheLoginButtonLogsInAndRetriesAfterAnError) {
    Run({"frame", "init ok", "account none"});
    Click(LoginButton);
    EXPECT_EQ(Manager().State(), State::LoggingIn);
    Run({"login fail 503"});
    ASSERT_EQ(Manager().State(), State::Error);
    Click(LoginButton);
    // The SDK is up, so the retry looks the stored login up again rather than starting the SDK.
    EXPECT_EQ(Manager().State(), State::Initializing);
    // Comparing the whole list also shows that the failed login left no request behind.
    EXPECT_EQ(store->Pending(), std::vector<std::string>{"account"});
}

TEST_F(TapTapLoginPanelTest, TheSwitchButtonAsksForAnotherAccount) {
    // A refusal is needed first, since the switch button is on offer only in the Restricted state;
    // the step below lets the panel show it.
    Run({"frame", "init ok", "account ok alice", "compliance 1100"});
    harness.Step();
    Click(SwitchButton);
    EXPECT_EQ(Manager().State(), State::LoginRequired);
    EXPECT_EQ(store->LogoutCount(), 1);
    // This exit is a call to the store's SDK, not the end of the program, which is why no quit may
    // have been requested.
    EXPECT_EQ(store->ExitCount(), 1);
    EXPECT_FALSE(scene.QuitRequested());
}

TEST_F(TapTapLoginPanelTest, TheExitButtonQuitsButNotWhileTheStoreIsBusy) {
    // Leaves the login unanswered, so the first click meets an exit button that is shown but not
    // clickable. The cancel ends the wait, and after one more frame the same click quits.
    Run({"frame", "init ok", "account none", "login"});
    harness.Step();
    Click(ExitButton);
    EXPECT_FALSE(scene.QuitRequested());
    Run({"login cancel"});
    harness.Step();
    Click(ExitButton);
    EXPECT_TRUE(scene.QuitRequested());
}

TEST_F(TapTapLoginPanelTest, AfterLoadingTheGateShowsTheStatusOfTheState) {
    Run({"frame", "init ok", "account none", "login", "login cancel"});
    harness.Step();
    const auto* status = Find(Panel + "/Status")->GetComponent<engine::Text>();
    // The comparison is exact and the expected text ends in a space.
    EXPECT_EQ(status->GetText(), "玩家取消了 TapTap 登录。 ");
}

// Without the store gate the panel can only offer to quit.
TEST(TapTapLoginPanelWithoutManager, ShowsTheConfigurationErrorWithOnlyTheExitButton) {
    testing_support::SceneHarness harness;
    auto button = [&](const char* name) { return &harness.MakeObject(name).AddComponent<engine::Button>(); };
    engine::Button* login = button("Login");
    engine::Button* switchAccount = button("Switch");
    engine::Button* exit = button("Exit");
    engine::GameObject& panel = harness.MakeObject("Panel");
    // Starts hidden, so finding it active later proves that the controller opened it.
    panel.SetActive(false);
    harness.MakeObject("Gate").AddComponent<game::TapTapLoginPanelController>(
        [&](game::TapTapLoginPanelController& c) {
            c.panelRoot = &panel;
            c.tapTapLoginButton = login;
            c.switchAccountButton = switchAccount;
            c.exitButton = exit;
        });
    harness.Step();
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_FALSE(login->Owner().ActiveSelf());
    EXPECT_FALSE(switchAccount->Owner().ActiveSelf());
    EXPECT_TRUE(exit->Owner().ActiveSelf());
    EXPECT_TRUE(exit->interactable);
    EXPECT_TRUE(harness.Log().Contains(
        engine::LogLevel::Error,
        "[TapTapLoginPanelController] 场景中未找到 TapTapSdkManager，请检查 TapTapSDK 物体。"));
}

// The desktop's offline account passes the gate on the first frame: the panel is never drawn.
class DesktopGateTest : public testing_support::ContentSceneFixture {
protected:
    // A fresh desktop account, signed in, for the tests that follow.
    void TearDown() override { game::StorePlatform::UseDesktop(); }
};

// This fixture holds no scripted store, so the desktop's account answers, and a single frame has
// to be enough to reach Ready.
TEST_F(DesktopGateTest, ThePlayerSeesTheStartMenuOnTheFirstFrame) {
    LoadContentScene();
    harness.Step();
    EXPECT_EQ(game::TapTapSdkManager::Instance()->State(), State::Ready);
    EXPECT_FALSE(Find(Panel)->ActiveSelf());
    EXPECT_TRUE(Find(StartPanel)->ActiveSelf());
    EXPECT_TRUE(scene.FindObjectOfType<game::GameSceneManager>()->HasTapTapAccess());
}

TEST_F(DesktopGateTest, AfterALogOutTheLoginButtonSignsTheSystemUserInAgainAtOnce) {
    LoadContentScene();
    harness.Step();
    Click(StartPanel + "/Logout Button");
    harness.Step();
    EXPECT_EQ(game::TapTapSdkManager::Instance()->State(), State::LoginRequired);
    EXPECT_TRUE(Find(Panel)->ActiveSelf());
    EXPECT_FALSE(Find(StartPanel)->ActiveSelf());
    // One click and one frame must lead from LoginRequired to Ready, with no answer supplied by
    // the test.
    Click(LoginButton);
    harness.Step();
    EXPECT_EQ(game::TapTapSdkManager::Instance()->State(), State::Ready);
    EXPECT_FALSE(Find(Panel)->ActiveSelf());
    EXPECT_TRUE(Find(StartPanel)->ActiveSelf());
}

}  // namespace
