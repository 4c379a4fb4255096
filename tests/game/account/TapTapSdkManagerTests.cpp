/*
 * Drives TapTapSdkManager through its gate of initialisation, stored login, login and compliance,
 * with a scripted store answering in place of the SDK. Each step is a short text: "frame" starts
 * the manager's work, "init ok" or "compliance 500" answers a call, "login", "retry" and "switch"
 * act for the player, and "refuse ..." arranges that a coming call fails at once. A step therefore
 * makes sense only after the ones that lead up to it. The two table-driven tests build a new store
 * and scene for each row, while the others share the fixture's pair. The checks read the manager's
 * state and message, the calls the store still has waiting, and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/account/TapTapSdkManager.h"
#include "tests/game/account/AccountTestSupport.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::LogLevel;
using game::TapTapAccessState;
using game::TapTapSdkManager;
using State = game::TapTapAccessState;

// Adds the scripted store and a configured manager to the plain scene fixture. The manager does
// nothing with the store until a frame runs, so a test can still set options or subscribe after
// MakeManager returns.
class TapTapSdkManagerTest : public testing_support::SceneFixture {
protected:
    // The client ID is padded with blanks on purpose: the SDK must receive "app-id-42", so a
    // manager that stopped trimming would be caught in the options test. The token is a parameter
    // because one test needs it blank and another needs it padded.
    TapTapSdkManager& MakeManager(const std::string& clientToken = "client-token-7f3a") {
        return harness.MakeObject("TapTapSDK").AddComponent<TapTapSdkManager>([&](TapTapSdkManager& m) {
            m.clientId = "  app-id-42 ";
            m.clientToken = clientToken;
        });
    }
    // Plays the steps strictly in order against the fixture's own scene. The table-driven tests
    // don't use it, as they run on a scene of their own.
    void Run(const std::vector<std::string>& steps) {
        for (const std::string& step : steps) {
            store.Run(step, harness);
        }
    }

    // Must exist before a manager runs its first frame, which already calls the store.
    account_tests::ScriptedStore store;
};

// One path through the gate, checked only at its end: the states passed on the way are covered by
// the row that stops there. For instance, "initialised" ends with the lookup waiting, and the next
// row adds "account ok alice" to go on from that point.
struct Transition {
    const char* name;
    // A "refuse" step stands before the step that triggers the refused call: "refuse init boom"
    // comes ahead of "frame", since the first frame calls init and gets the refusal in the same
    // moment.
    std::vector<std::string> steps;  // from a fresh manager
    State state;
    // Compared in full, so the blank at the end of some messages, as after the plain login
    // request, is part of the expected text.
    std::string message;
    // Compared as a whole list, so a call too many fails as surely as one missing. Pressing login
    // twice must leave one "login", not two. A call outlives the state that made it: switching
    // during a login goes to LoginRequired while "login" is still waiting.
    std::vector<std::string> pending;  // the store calls left waiting
};

// Every answer of the store from each state it can arrive in, as the player goes through the gate.
const Transition Transitions[] = {
    {"the first frame starts the SDK", {"frame"}, State::Initializing, "正在初始化 TapTap SDK……", {"init"}},
    {"initialisation refused at once", {"refuse init boom", "frame"}, State::Error, "TapTap SDK 初始化异常：boom", {}},
    {"initialisation fails", {"frame", "init fail 7 no network"}, State::Error,
     "TapTap SDK 初始化失败（7）：no network", {}},
    {"initialisation fails on the app's configuration", {"frame", "init fail 1001 mismatch"}, State::Error,
     "TapTap 应用配置不匹配，请检查 Client ID、Client Token、包名和签名。", {}},
    {"initialised: the stored login is looked up", {"frame", "init ok"}, State::Initializing,
     "正在检查 TapTap 登录状态……", {"account"}},
    {"a stored login goes straight to compliance", {"frame", "init ok", "account ok alice"},
     State::CheckingCompliance, "正在进行实名认证和防沉迷检查……", {"compliance alice"}},
    {"no stored login", {"frame", "init ok", "account none"}, State::LoginRequired, "请登录 TapTap 账号。 ", {}},
    {"the stored login cannot be read", {"frame", "init ok", "account fail 5 disk"}, State::LoginRequired,
     "请登录 TapTap 账号。 ", {}},
    {"login pressed", {"frame", "init ok", "account none", "login"}, State::LoggingIn, "正在登录 TapTap……",
     {"login"}},
    {"logged in", {"frame", "init ok", "account none", "login", "login ok bob"}, State::CheckingCompliance,
     "正在进行实名认证和防沉迷检查……", {"compliance bob"}},
    {"login without an account", {"frame", "init ok", "account none", "login", "login none"},
     State::LoginRequired, "没有取得有效的 TapTap 账号，请重新登录。", {}},
    {"login cancelled", {"frame", "init ok", "account none", "login", "login cancel"}, State::LoginRequired,
     "玩家取消了 TapTap 登录。 ", {}},
    {"login failed", {"frame", "init ok", "account none", "login", "login fail 503"}, State::Error,
     "TapTap 登录失败，请检查网络后重试。", {}},
    {"compliance refused at once", {"refuse compliance busy", "frame", "init ok", "account ok alice"},
     State::Error, "无法启动合规认证，请重新尝试。", {}},
    {"cleared", {"frame", "init ok", "account ok alice", "compliance 500"}, State::Ready, "登录和合规认证已通过。 ",
     {}},
    {"login expired", {"frame", "init ok", "account ok alice", "compliance 1000"}, State::LoginRequired,
     "登录状态已失效，请重新登录。 ", {}},
    {"switch asked by compliance", {"frame", "init ok", "account ok alice", "compliance 1001"},
     State::LoginRequired, "请切换并重新登录 TapTap 账号。 ", {}},
    {"outside the allowed hours", {"frame", "init ok", "account ok alice", "compliance 1030"}, State::Restricted,
     "当前时间段无法进入游戏，可以退出或切换账号。", {}},
    {"play time used up", {"frame", "init ok", "account ok alice", "compliance 1050"}, State::Restricted,
     "当前账号的可玩时长已经用完，可以退出或切换账号。", {}},
    {"too young", {"frame", "init ok", "account ok alice", "compliance 1100"}, State::Restricted,
     "当前账号未达到游戏设置的最低年龄要求。", {}},
    {"compliance request failed", {"frame", "init ok", "account ok alice", "compliance 1200"}, State::Error,
     "合规认证请求失败，请检查网络和应用配置后重试。", {}},
    {"real name not verified", {"frame", "init ok", "account ok alice", "compliance 9002"}, State::Error,
     "实名认证尚未完成，请点击重试。", {}},
    {"an unknown result", {"frame", "init ok", "account ok alice", "compliance 42"}, State::Error,
     "合规认证返回未处理结果（42），请重新尝试。", {}},
    {"play time used up during play", {"frame", "init ok", "account ok alice", "compliance 500", "compliance 1050"},
     State::Restricted, "当前账号的可玩时长已经用完，可以退出或切换账号。", {}},
    {"cleared again after a restriction",
     {"frame", "init ok", "account ok alice", "compliance 1050", "compliance 500"}, State::Ready,
     "登录和合规认证已通过。 ", {}},
    {"retry after a failed initialisation starts the SDK again", {"frame", "init fail 7 x", "retry"},
     State::Initializing, "正在初始化 TapTap SDK……", {"init"}},
    {"retry after a later error looks the stored login up", {"frame", "init ok", "account ok alice",
                                                              "compliance 1200", "retry"},
     State::Initializing, "正在检查 TapTap 登录状态……", {"account"}},
    {"login does nothing before the SDK is up", {"frame", "login"}, State::Initializing,
     "正在初始化 TapTap SDK……", {"init"}},
    {"login does nothing once cleared", {"frame", "init ok", "account ok alice", "compliance 500", "login"},
     State::Ready, "登录和合规认证已通过。 ", {}},
    {"a second login waits for the first", {"frame", "init ok", "account none", "login", "login"},
     State::LoggingIn, "正在登录 TapTap……", {"login"}},
    {"switch when cleared", {"frame", "init ok", "account ok alice", "compliance 500", "switch"},
     State::LoginRequired, "请登录 TapTap 账号。 ", {}},
    {"switch when restricted", {"frame", "init ok", "account ok alice", "compliance 1030", "switch"},
     State::LoginRequired, "请登录 TapTap 账号。 ", {}},
    {"switch during a login", {"frame", "init ok", "account none", "login", "switch"}, State::LoginRequired,
     "请登录 TapTap 账号。 ", {"login"}},
};

// Traces each row from an unused manager. For "cleared", the frame calls init, "init ok" starts
// the account lookup, "account ok alice" starts compliance for alice, and 500 ends in Ready with
// nothing waiting.
TEST_F(TapTapSdkManagerTest, EachStoreAnswerFromEachStateLeadsWhereTheGateSays) {
    for (const Transition& transition : Transitions) {
        SCOPED_TRACE(transition.name);
        // Each row gets its own store and scene, so a login or a waiting call from one row can't
        // reach the next. The fixture's store is alive at the same time but plays no part: the
        // calls checked below are those that reached this one.
        account_tests::ScriptedStore fresh;
        testing_support::SceneHarness local;
        TapTapSdkManager& manager =
            local.MakeObject("TapTapSDK").AddComponent<TapTapSdkManager>([](TapTapSdkManager& m) {
                m.clientId = "app-id";
                m.clientToken = "client-token";
            });
        for (const std::string& step : transition.steps) {
            fresh.Run(step, local);
        }
        EXPECT_EQ(manager.State(), transition.state);
        EXPECT_EQ(manager.StatusMessage(), transition.message);
        EXPECT_EQ(fresh->Pending(), transition.pending);
        // Access follows from the state alone: Ready grants it, and the other states, Restricted
        // and CheckingCompliance among them, don't.
        EXPECT_EQ(manager.IsAccessGranted(), transition.state == State::Ready);
    }
}

// A token of blanks and a tab counts as missing once trimmed. The manager has to notice this
// before it calls init.
TEST_F(TapTapSdkManagerTest, ABlankClientTokenEndsTheFirstFrameInErrorWithoutAskingTheStore) {
    TapTapSdkManager& manager = MakeManager(" \t ");
    harness.Step();
    EXPECT_EQ(manager.State(), State::Error);
    EXPECT_EQ(manager.StatusMessage(), "请在 TapTapSdkManager 中配置 Client ID 和 Client Token。");
    // The options stay empty until init is called, so this shows that the store was never asked,
    // not merely that it gave no answer.
    EXPECT_FALSE(store->LastInitOptions().has_value());
    // After a failed start Retry begins initialisation again, so it meets the same configuration
    // check and must stop there a second time.
    manager.Retry();  // the panel's login button in Error
    EXPECT_EQ(manager.State(), State::Error);
    EXPECT_FALSE(store->LastInitOptions().has_value());
    EXPECT_EQ(store->Pending(), std::vector<std::string>{});
}

// Follows the settings from the component's fields into the init call, then the scope into the
// login call.
TEST_F(TapTapSdkManagerTest, InitialisationPassesTheTrimmedClientAndTheOptions) {
    TapTapSdkManager& manager = MakeManager("  client-token-7f3a\n");
    // Changed after the component was added but before the first frame. Both values arrive below,
    // so the manager reads its fields when it starts the SDK, not when it is created.
    manager.useAgeRange = true;
    manager.enableSdkLog = false;
    harness.Step();
    ASSERT_TRUE(store->LastInitOptions().has_value());
    const auto& options = *store->LastInitOptions();
    EXPECT_EQ(options.clientId, "app-id-42");
    EXPECT_EQ(options.clientToken, "client-token-7f3a");
    // This test sets neither the orientation nor the account switch, so both values are what the
    // manager passes of its own accord.
    EXPECT_EQ(options.screenOrientation, 1);
    EXPECT_FALSE(options.enableLog);
    EXPECT_TRUE(options.showSwitchAccount);
    EXPECT_TRUE(options.useAgeRange);
    Run({"init ok", "account none", "login"});
    // The outer list has one entry for a login call and the inner one its scopes: a single login
    // was made, asking for the public profile and nothing more.
    EXPECT_EQ(store->LoginScopes(), std::vector<std::vector<std::string>>{{"public_profile"}});
}

// Initialising passes through two steps under the same state, and only the message tells them
// apart. A manager that published just changes of state would leave a panel showing the first
// message during the account lookup.
TEST_F(TapTapSdkManagerTest, EveryStateSetIsPublishedAlsoWhenTheStateStaysTheSame) {
    TapTapSdkManager& manager = MakeManager();
    std::vector<std::pair<State, std::string>> published;
    // Subscribed before the first frame, because that frame already publishes the first of the
    // four entries.
    manager.StateChanged.Subscribe(
        [&](State state, const std::string& message) { published.emplace_back(state, message); });
    Run({"frame", "init ok", "account ok alice", "compliance 500"});
    const std::vector<std::pair<State, std::string>> expected = {
        {State::Initializing, "正在初始化 TapTap SDK……"},
        {State::Initializing, "正在检查 TapTap 登录状态……"},
        {State::CheckingCompliance, "正在进行实名认证和防沉迷检查……"},
        {State::Ready, "登录和合规认证已通过。 "},
    };
    // The lists must be equal in order and length, so a state published twice fails as well.
    EXPECT_EQ(published, expected);
}

// The log keeps the code and detail that the player's message leaves out. A login failing with
// "503 timeout" tells the player only to check the network, while the log line reads "code 503:
// timeout".
TEST_F(TapTapSdkManagerTest, FailuresAndResultsAreLoggedWithTheirDetails) {
    // Two rows share the steps "frame, init ok" because a successful start writes two lines, and
    // each row looks for one.
    struct Case {
        std::vector<std::string> steps;
        LogLevel level;
        std::string line;
    };
    const Case cases[] = {
        {{"frame", "init ok"}, LogLevel::Information, "[TapTapSdkManager] TapTap SDK 初始化成功。"},
        {{"frame", "init ok"}, LogLevel::Information, "[TapTapSdkManager] 合规认证回调已注册。"},
        {{"frame", "init fail 7 no network"}, LogLevel::Error,
         "[TapTapSdkManager] TapTap SDK 初始化失败（7）：no network"},
        {{"frame", "init ok", "account fail 5 disk"}, LogLevel::Warning,
         "[TapTapSdkManager] 无法取得本地登录状态：code 5: disk"},
        {{"frame", "init ok", "account none", "login", "login fail 503 timeout"}, LogLevel::Error,
         "[TapTapSdkManager] TapTap 登录失败：code 503: timeout"},
        {{"refuse compliance busy", "frame", "init ok", "account ok alice"}, LogLevel::Error,
         "[TapTapSdkManager] 启动合规认证失败：busy"},
        {{"frame", "init ok", "account ok alice", "compliance 1050 used up"}, LogLevel::Information,
         "[TapTapSdkManager] 合规认证回调：1050，used up"},
        {{"frame", "init ok", "account ok alice", "compliance 42"}, LogLevel::Warning,
         "[TapTapSdkManager] 未处理的合规认证回调：42"},
        {{"frame", "init ok", "account ok alice", "refuse exit stuck", "switch"}, LogLevel::Warning,
         "[TapTapSdkManager] 重置合规状态时出现异常：stuck"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        account_tests::ScriptedStore fresh;
        testing_support::SceneHarness local;
        local.MakeObject("TapTapSDK").AddComponent<TapTapSdkManager>([](TapTapSdkManager& m) {
            m.clientId = "app-id";
            m.clientToken = "client-token";
        });
        for (const std::string& step : c.steps) {
            fresh.Run(step, local);
        }
        // Exactly one line at exactly this level: reporting a failure twice, or a warning as an
        // error, fails the row.
        EXPECT_EQ(local.Log().Count(c.level, c.line), 1);
    }
}

// A compliance call can't be taken back once made, so its answer may arrive after the player has
// switched accounts. The manager must tell whose answer it is, or alice's clearance would let bob
// in.
TEST_F(TapTapSdkManagerTest, AResultForTheAccountBeforeASwitchDoesNotClearTheNextAccount) {
    TapTapSdkManager& manager = MakeManager();
    Run({"frame", "init ok", "account ok alice", "switch", "login", "login ok bob"});
    // The rest of the test depends on this order. The store answers the oldest call first, so the
    // next "compliance" step is for alice and the one after it for bob.
    ASSERT_EQ(store->Pending(), (std::vector<std::string>{"compliance alice", "compliance bob"}));
    Run({"compliance 500"});  // alice's late answer
    EXPECT_EQ(manager.State(), State::CheckingCompliance);
    Run({"compliance 1050"});  // bob's own
    EXPECT_EQ(manager.State(), State::Restricted);

    // Nor may it decide for nobody: after a log-out a late result leaves the login asked for.
    Run({"switch", "compliance 500"});
    // The store can deliver a result with no new call, as it does when play time runs out during
    // play. With nobody logged in, even 500 must change nothing.
    EXPECT_EQ(manager.State(), State::LoginRequired);
    // Each of the two switches leaves compliance and logs out once, and the ignored late results
    // add nothing to either count.
    EXPECT_EQ(store->ExitCount(), 2);
    EXPECT_EQ(store->LogoutCount(), 2);
}

// The store may report success and still hand over an account with no usable ID. Both ways of
// getting an account must reject it, each with its own message: the lookup asks for a login as if
// nothing were stored, while the login says that no valid account came back.
TEST_F(TapTapSdkManagerTest, AnAccountWithABlankOpenIdIsNoAccount) {
    TapTapSdkManager& manager = MakeManager();
    // The outcome is Succeeded, so the blank ID is the only thing that can turn this account away.
    const game::TapTapLoginResult blank{game::TapTapLoginResult::Outcome::Succeeded, game::TapTapAccount{" \t", "x"},
                                        ""};
    Run({"frame", "init ok"});
    // Answers the store directly, because the result is built by hand here instead of coming from
    // a text step.
    ASSERT_TRUE(store->AnswerAccountLookup(blank));
    EXPECT_EQ(manager.State(), State::LoginRequired);
    EXPECT_EQ(manager.StatusMessage(), "请登录 TapTap 账号。 ");
    Run({"login"});
    ASSERT_TRUE(store->AnswerLogin(blank));
    EXPECT_EQ(manager.State(), State::LoginRequired);
    EXPECT_EQ(manager.StatusMessage(), "没有取得有效的 TapTap 账号，请重新登录。");
    // No compliance call may go out for a blank ID.
    EXPECT_EQ(store->Pending(), std::vector<std::string>{});
}

// Result 1000 must end the login in the store too. If the stored login stayed, the next lookup
// could find the expired account again.
TEST_F(TapTapSdkManagerTest, LoginExpiryLogsOutOfTheStore) {
    TapTapSdkManager& manager = MakeManager();
    Run({"frame", "init ok", "account ok alice", "compliance 500"});
    // Reaching Ready takes no log-out, so the one counted below comes from the expiry.
    EXPECT_EQ(store->LogoutCount(), 0);
    Run({"compliance 1000"});
    EXPECT_EQ(store->LogoutCount(), 1);
    EXPECT_EQ(manager.State(), State::LoginRequired);
}

// Once one manager holds the instance, a newcomer takes its whole object out of the scene, not
// just its component.
TEST_F(TapTapSdkManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsState) {
    TapTapSdkManager& first = MakeManager();
    Run({"frame", "init ok", "account ok alice", "compliance 500"});
    engine::GameObject& second = harness.MakeObject("TapTapSDK");
    second.AddComponent<TapTapSdkManager>();
    // Gives the second manager frames in which to start and be removed. The reference to its
    // object must not be used after this.
    harness.Step(2);
    EXPECT_EQ(TapTapSdkManager::Instance(), &first);
    EXPECT_EQ(first.State(), State::Ready);
    EXPECT_EQ(scene.Objects().size(), 1u);
    // The second manager made no init call before it went.
    EXPECT_EQ(store->Pending(), std::vector<std::string>{});
}

// The cleared login must survive a reload, or the player would have to pass the gate again.
TEST_F(TapTapSdkManagerTest, TheManagerOutlivesASceneReload) {
    TapTapSdkManager& manager = MakeManager();
    Run({"frame", "init ok", "account ok alice", "compliance 500"});
    harness.MakeObject("Table");
    // This only requests the reload, which takes place during the step that follows.
    scene.RequestReload();
    harness.Step();
    EXPECT_EQ(TapTapSdkManager::Instance(), &manager);
    EXPECT_EQ(manager.State(), State::Ready);
    // The ordinary object is gone, which proves that the scene really was reloaded. Without it the
    // checks above would pass even if nothing had happened.
    EXPECT_EQ(scene.Find("Table"), nullptr);
}

}  // namespace
