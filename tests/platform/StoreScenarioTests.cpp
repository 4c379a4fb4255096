/*
 * Plays the store login over the content scene by sending text commands to a control protocol and
 * reading its JSON answers. A `store` line supplies the reply that the store would give to a
 * pending request, and `step` lets the game run frames in between. The scripted store is chosen
 * before the scene is loaded, and the desktop one is put back afterwards because the choice is
 * static and outlives a test. All answers are also collected as text, so that one test can search
 * them for the token.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/account/StorePlatform.h"
#include "game/account/TapTapSdkManager.h"
#include "game/flow/GameContent.h"
#include "platform/headless/ControlProtocol.h"
#include "tests/support/ContentSceneFixture.h"

namespace {

using nlohmann::json;

constexpr const char* ClientToken = "client-secret-7f3a";

// The shipped scene driven headless through the control protocol, its store answered by `store` lines.
class StoreScenarioTest : public testing_support::ContentSceneFixture {
protected:
    void SetUp() override {
        game::StorePlatform::UseScripted();
        LoadContentScene();
        // Instance() is used without a null check, so loading the scene must already have created
        // the manager, before any frame is stepped.
        game::TapTapSdkManager::Instance()->clientToken = ClientToken;
    }
    void TearDown() override { game::StorePlatform::UseDesktop(); }

    // The raw answer is stored before it is parsed, so the token search covers the text exactly as
    // it was sent.
    json Send(const std::string& line) {
        const std::string answer = protocol.Handle(line);
        answers += answer + "\n";
        return json::parse(answer);
    }
    // Compares the whole object, so an answer with any further key fails as well as a refusal.
    void Expect(const std::string& line) { EXPECT_EQ(Send(line), json({{"ok", true}})) << line; }
    // The named UI entry of a state answer, or null.
    static json Entry(const json& state, const std::string& name) {
        // The state is const, so a missing `ui` key is not created here and must be present. If
        // two entries share a name, the first one is returned.
        for (const json& entry : state["ui"]) {
            if (entry["name"] == name) {
                return entry;
            }
        }
        return nullptr;
    }
    // Presses and releases the left button at the middle of a UI entry, as a player's click.
    void ClickEntry(const json& entry) {
        // A failed ASSERT leaves only this helper; the test that called it goes on, and its later
        // checks will fail too.
        ASSERT_FALSE(entry.is_null());
        const auto& r = entry["rect"];
        // The rect holds x, y, width and height: [100, 40, 60, 20] is clicked at 130 50. The
        // `pointer-screen` command takes the same screen coordinates that the state reports.
        const std::string at = std::to_string(r[0].get<double>() + r[2].get<double>() / 2) + " " +
                               std::to_string(r[1].get<double>() + r[3].get<double>() / 2);
        Expect("pointer-screen down " + at);
        // The press gets a frame of its own before the release is sent.
        Expect("step 1");
        Expect("pointer-screen up " + at);
        Expect("step 1");
    }

    std::string answers;
    // The last argument maps a command word to its handler, which is how `store` lines reach
    // StorePlatform::Answer.
    platform::ControlProtocol protocol{scene, platform::RunSettings{}, &game::GameContent::WriteState, nullptr, {},
                                       {{"store", &game::StorePlatform::Answer}}};
};

TEST_F(StoreScenarioTest, ThePlayerCancelsALoginThenLogsInAndReachesTheStartMenu) {
    // The store's init request is pending only after a frame has run, so this step must come
    // before the first `store` line.
    Expect("step 1");
    Expect("store init ok");
    Expect("store account none");
    Expect("step 1");
    json state = Send("state");
    EXPECT_EQ(state["store"]["state"], "LoginRequired");
    EXPECT_EQ(state["store"]["sdk"], "scripted");
    EXPECT_EQ(state["store"]["panel"]["login"], json({{"shown", true}, {"interactable", true}}));
    EXPECT_TRUE(Entry(state, "Start Panel").is_null());

    ClickEntry(Entry(state, "Login Button"));
    state = Send("state");
    EXPECT_EQ(state["store"]["state"], "LoggingIn");
    EXPECT_EQ(state["store"]["pending"], json::array({"login"}));
    EXPECT_EQ(state["store"]["panel"]["exit"], json({{"shown", true}, {"interactable", false}}));

    Expect("store login cancel");
    Expect("step 1");
    state = Send("state");
    EXPECT_EQ(state["store"]["state"], "LoginRequired");
    EXPECT_EQ(state["store"]["message"], "玩家取消了 TapTap 登录。 ");

    ClickEntry(Entry(state, "Login Button"));
    Expect("store login ok");
    // No step comes between the login answer and this state, so the answer must take effect at
    // once and have the compliance check already pending.
    state = Send("state");
    EXPECT_EQ(state["store"]["state"], "CheckingCompliance");
    EXPECT_EQ(state["store"]["pending"], json::array({"compliance player"}));

    Expect("store compliance ok");
    Expect("step 1");
    state = Send("state");
    EXPECT_EQ(state["store"]["state"], "Ready");
    EXPECT_EQ(state["store"]["panel"]["shown"], false);
    // The list holds only visible entries, so a missing name means that the panel is hidden.
    EXPECT_TRUE(Entry(state, "Login Panel").is_null());
    EXPECT_FALSE(Entry(state, "Start Panel").is_null());
    EXPECT_EQ(Entry(state, "New Game Button")["interactable"], true);

    // The application's token reached neither the log nor the state.
    EXPECT_EQ(answers.find(ClientToken), std::string::npos);
}

TEST_F(StoreScenarioTest, StoreLinesThatCannotBeAnsweredAreRefused) {
    // `store login ok` and `store compliance ok` are well formed but come too early; the others
    // are incomplete or unknown. `init fail` is refused because it lacks the code and message that
    // the exit test gives.
    const std::pair<const char*, const char*> cases[] = {
        {"store", "unknown store answer \"\""},
        {"store login ok", "no login is waiting for an answer"},
        {"store init fail", "unknown store answer \"init fail\""},
        {"store compliance ok", "no compliance check was ever started"},
        {"store compliance great", "unknown store answer \"compliance great\""},
        {"store account cancel", "unknown store answer \"account cancel\""},
    };
    Expect("step 1");
    for (const auto& [line, error] : cases) {
        const json answer = Send(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_NE(answer["error"].get<std::string>().find(error), std::string::npos) << line << ": " << answer;
    }
    // The refused lines must leave the store as it was, with the first request still waiting.
    EXPECT_EQ(Send("state")["store"]["pending"], json::array({"init"}));
    // With the desktop store even a well-formed answer is refused, and the error names the option
    // that selects the scripted one.
    game::StorePlatform::UseDesktop();
    EXPECT_NE(Send("store init ok")["error"].get<std::string>().find("--store scripted"), std::string::npos);
}

TEST_F(StoreScenarioTest, TheExitButtonEndsTheHeadlessGame) {
    Expect("step 1");
    Expect("store init fail 7 offline");
    Expect("step 1");
    ClickEntry(Entry(Send("state"), "Exit Button"));
    EXPECT_TRUE(protocol.QuitRequested());
    // After a quit, `step` still answers ok but runs no frame, so the counter must stand still.
    const int frame = scene.GetTime().FrameCount();
    Expect("step 5");
    EXPECT_EQ(scene.GetTime().FrameCount(), frame);
}

}  // namespace
