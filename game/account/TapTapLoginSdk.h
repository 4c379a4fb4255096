#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/account/TapTapLoginResult.h"

namespace game {

// What the game asks of the store's login SDK. Every answer arrives on the main thread, now or later.
class TapTapLoginSdk {
public:
    // What initialisation passes. The client token is a secret: implementations never log or report it.
    struct InitOptions {
        std::string clientId;
        std::string clientToken;
        std::string region = "CN";
        int screenOrientation = 1;
        bool enableLog = true;
        bool showSwitchAccount = true;  // the compliance option block
        bool useAgeRange = false;
    };

    // Told exactly once per initialisation whether it succeeded.
    class InitListener {
    public:
        virtual void OnInitSuccess() = 0;
        virtual void OnInitFail(int errorCode, const std::string& errorMessage) = 0;

    protected:
        ~InitListener() = default;
    };

    using LoginCallback = std::function<void(const TapTapLoginResult&)>;

    virtual ~TapTapLoginSdk() = default;

    // Registers the initialisation listener; nullptr removes it.
    virtual void SetInitListener(InitListener* listener) = 0;
    // Starts initialisation; a refusal at once is answered with its message, else the listener is told.
    virtual std::string Initialize(const InitOptions& options) = 0;
    // Looks up the account already logged in on this device.
    virtual void GetCurrentAccount(LoginCallback done) = 0;
    // Starts an interactive login asking for the scopes.
    virtual void LoginWithScopes(const std::vector<std::string>& scopes, LoginCallback done) = 0;
    // Forgets the stored login.
    virtual void Logout() = 0;
};

}  // namespace game
