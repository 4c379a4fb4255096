#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/account/ScriptedStoreSdk.h"
#include "game/account/TapTapComplianceSdk.h"
#include "game/account/TapTapLoginSdk.h"

namespace game {

// The store SDKs the account gate talks to, chosen once for the process before the game scene is
// built. Without a choice the desktop's offline account is used.
class StorePlatform {
public:
    // Goes back to the desktop's offline account.
    static void UseDesktop();
    // Uses a scripted store from now on, and hands it out to be answered.
    static std::shared_ptr<ScriptedStoreSdk> UseScripted();

    static std::shared_ptr<TapTapLoginSdk> Login();
    static std::shared_ptr<TapTapComplianceSdk> Compliance();
    // "desktop" or "scripted".
    static const char* Name();
    // The scripted store in use, or nullptr.
    static ScriptedStoreSdk* Scripted();
    // Runs the control protocol's `store` command; an error for the client, or "" when done.
    static std::string Answer(const std::vector<std::string>& words);
};

}  // namespace game
