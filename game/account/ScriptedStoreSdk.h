#pragma once

#include <deque>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/account/TapTapComplianceSdk.h"
#include "game/account/TapTapLoginSdk.h"

namespace game {

// A store whose every answer is given from outside, by a test or through the control protocol's `store`
// command: calls wait until answered, and the next call of a kind can be made to refuse at once.
class ScriptedStoreSdk : public TapTapLoginSdk, public TapTapComplianceSdk {
public:
    // The kinds of call that can be made to refuse at once.
    enum class Call { Init, Compliance, Exit };
    // The calls by the names the `store` command knows them by, in the order of Call.
    static constexpr const char* CallNames[] = {"init", "compliance", "exit"};

    void SetInitListener(InitListener* listener) override { initListener = listener; }
    std::string Initialize(const InitOptions& options) override;
    void GetCurrentAccount(LoginCallback done) override { accountLookups.push_back(std::move(done)); }
    void LoginWithScopes(const std::vector<std::string>& scopes, LoginCallback done) override;
    void Logout() override { ++logoutCount; }

    void RegisterCallback(Callback callback) override { complianceCallback = std::move(callback); }
    std::string Startup(const std::string& openId) override;
    std::string Exit() override;

    // Answers the waiting initialisation; false when none waits.
    bool AnswerInit(bool succeeded, int errorCode = 0, const std::string& errorMessage = "");
    // Answers the oldest waiting look-up of the stored login; false when none waits.
    bool AnswerAccountLookup(const TapTapLoginResult& result);
    // Answers the oldest waiting interactive login; false when none waits.
    bool AnswerLogin(const TapTapLoginResult& result);
    // Answers the oldest waiting compliance check, or without one sends a result for the account checked
    // last (access changing during play); false when no check was ever started.
    bool AnswerCompliance(int code, const std::string& message = "");
    // Makes the next call of this kind refuse at once with the message.
    void RefuseNext(Call call, const std::string& message) { refusals[static_cast<int>(call)] = message; }

    // Runs a `store` command's words (e.g. "login cancel"); an error for the client, or "" when done.
    std::string Answer(const std::vector<std::string>& words);

    // A logged-in account as the scripted store makes it.
    static TapTapAccount AccountFor(const std::string& openId);

    // The calls that wait for an answer, in the order they are answered: "init", "account", "login",
    // "compliance <openId>".
    std::vector<std::string> Pending() const;
    const std::optional<InitOptions>& LastInitOptions() const { return lastInitOptions; }
    const std::vector<std::vector<std::string>>& LoginScopes() const { return loginScopes; }
    int LogoutCount() const { return logoutCount; }
    int ExitCount() const { return exitCount; }

private:
    // Takes the refusal set for a call, if any.
    std::optional<std::string> TakeRefusal(Call call);
    // Answers the oldest of the waiting calls; false when none waits.
    static bool AnswerOldest(std::deque<LoginCallback>& waiting, const TapTapLoginResult& result);
    // Runs a login-like answer ("ok ID", "none", "cancel", "fail ...") on a waiting call.
    std::string AnswerLoginWords(const std::vector<std::string>& words, bool interactive);

    InitListener* initListener = nullptr;
    Callback complianceCallback;
    bool initWaiting = false;
    std::optional<InitOptions> lastInitOptions;
    std::deque<LoginCallback> accountLookups;
    std::deque<LoginCallback> logins;
    std::deque<std::string> complianceChecks;
    std::string lastCheckedOpenId;
    std::optional<std::string> refusals[std::size(CallNames)];
    std::vector<std::vector<std::string>> loginScopes;
    int logoutCount = 0;
    int exitCount = 0;
};

}  // namespace game
