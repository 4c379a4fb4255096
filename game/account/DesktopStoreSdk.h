#pragma once

#include <string>

#include "game/account/TapTapComplianceSdk.h"
#include "game/account/TapTapLoginSdk.h"

namespace game {

// The desktop's stand-in for the store: an offline local account named after the system user, which
// is signed in from the start, signs in again at once after a log-out, and is always cleared.
class DesktopStoreSdk : public TapTapLoginSdk, public TapTapComplianceSdk {
public:
    DesktopStoreSdk();

    void SetInitListener(InitListener* listener) override { initListener = listener; }
    std::string Initialize(const InitOptions& options) override;
    void GetCurrentAccount(LoginCallback done) override;
    void LoginWithScopes(const std::vector<std::string>& scopes, LoginCallback done) override;
    void Logout() override { signedIn = false; }

    void RegisterCallback(Callback callback) override { complianceCallback = std::move(callback); }
    std::string Startup(const std::string& openId) override;
    std::string Exit() override { return ""; }

    // The system user's name from the environment, or "player" when it names none.
    static std::string SystemUserName();

private:
    TapTapAccount account;
    bool signedIn = true;
    InitListener* initListener = nullptr;
    Callback complianceCallback;
};

}  // namespace game
