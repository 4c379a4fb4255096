#pragma once

#include <string>

namespace game {

// A store account as the login SDK hands it over: who the player is, and nothing secret. The store's
// access tokens stay inside the SDK; the game never receives them.
struct TapTapAccount {
    std::string openId;  // identifies the player
    std::string name;
};

}  // namespace game
