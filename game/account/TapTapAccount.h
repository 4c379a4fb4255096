#pragma once

#include <optional>
#include <string>

namespace game {

// A store account as the login SDK hands it over. The access token is a secret: it is never logged,
// saved or reported.
struct TapTapAccount {
    std::string openId;  // identifies the player
    std::string name;
    std::string accessToken;
};

// How a look-up of the stored login or an interactive login ended.
struct TapTapLoginResult {
    enum class Outcome { Succeeded, Cancelled, Failed };
    Outcome outcome = Outcome::Succeeded;
    std::optional<TapTapAccount> account;  // Succeeded: the account, or none
    std::string failure;                   // Failed: the failure's full text
};

}  // namespace game
