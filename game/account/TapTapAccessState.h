#pragma once

#include <cstdint>

namespace game {

// Where the player stands with the store account gate; only Ready lets the player into the game.
enum class TapTapAccessState : std::int32_t {
    NotInitialized = 0,
    Initializing = 1,
    LoginRequired = 2,
    LoggingIn = 3,
    CheckingCompliance = 4,
    Ready = 5,
    Restricted = 6,
    Error = 7,
};

// True while the gate waits on the store: Initializing, LoggingIn, CheckingCompliance.
bool IsBusyAccessState(TapTapAccessState state);

// The state's name as the code spells it ("LoginRequired").
const char* TapTapAccessStateName(TapTapAccessState state);

}  // namespace game
