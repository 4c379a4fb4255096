#pragma once

#include <functional>
#include <string>

#include "game/account/TapTapComplianceCode.h"

namespace game {

// What the game asks of the store's compliance SDK (real-name check, play time and age limits).
class TapTapComplianceSdk {
public:
    // A result (code, message) for the account with this open id; it may come long after the start,
    // also during play.
    using Callback = std::function<void(const std::string& openId, int code, const std::string& message)>;

    virtual ~TapTapComplianceSdk() = default;

    // Sets where results go.
    virtual void RegisterCallback(Callback callback) = 0;
    // Starts the check for an account; a refusal at once is answered with its message.
    virtual std::string Startup(const std::string& openId) = 0;
    // Resets the compliance state; a refusal is answered with its message.
    virtual std::string Exit() = 0;
};

}  // namespace game
