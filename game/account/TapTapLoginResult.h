#pragma once

#include <optional>
#include <string>

#include "game/account/TapTapAccount.h"

namespace game {

// How a look-up of the stored login or an interactive login ended.
struct TapTapLoginResult {
    enum class Outcome { Succeeded, Cancelled, Failed };
    Outcome outcome = Outcome::Succeeded;
    std::optional<TapTapAccount> account;  // Succeeded: the account, or none
    std::string failure;                   // Failed: the failure's full text
};

}  // namespace game
