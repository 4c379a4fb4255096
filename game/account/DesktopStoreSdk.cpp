/*
 * Answers store calls on the spot: listener and callbacks run before the triggering call returns.
 * The init listener and compliance callback must therefore be set beforehand, or their result is
 * dropped.
 */
#include "game/account/DesktopStoreSdk.h"

#include <cstdlib>

namespace game {

DesktopStoreSdk::DesktopStoreSdk() {
    account.name = SystemUserName();
    // For the user "sam" this gives "local:sam", so the id stays the same between runs under one
    // user name.
    account.openId = "local:" + account.name;
}

std::string DesktopStoreSdk::SystemUserName() {
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as missing, and the next one is tried.
        if (value && *value) {
            return value;
        }
    }
    return "player";
}

std::string DesktopStoreSdk::Initialize(const InitOptions&) {
    if (initListener) {
        initListener->OnInitSuccess();
    }
    return "";
}

void DesktopStoreSdk::GetCurrentAccount(LoginCallback done) {
    TapTapLoginResult result;
    // After a log-out the result carries no account until LoginWithScopes signs in again.
    if (signedIn) {
        result.account = account;
    }
    done(result);
}

void DesktopStoreSdk::LoginWithScopes(const std::vector<std::string>&, LoginCallback done) {
    signedIn = true;
    done(TapTapLoginResult{TapTapLoginResult::Outcome::Succeeded, account, ""});
}

std::string DesktopStoreSdk::Startup(const std::string& openId) {
    if (complianceCallback) {
        complianceCallback(openId, TapTapComplianceCode::LoginSuccess, "");
    }
    return "";
}

}  // namespace game
