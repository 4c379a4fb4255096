/*
 * Classifies access states and names them for the panel and the state report.
 */
#include "game/account/TapTapAccessState.h"

namespace game {

// The login panel uses this to block its exit button while an answer is outstanding.
bool IsBusyAccessState(TapTapAccessState state) {
    return state == TapTapAccessState::Initializing || state == TapTapAccessState::LoggingIn ||
           state == TapTapAccessState::CheckingCompliance;
}

const char* TapTapAccessStateName(TapTapAccessState state) {
    // Leaving out a default case lets compilers warn when a new state has no name here.
    switch (state) {
        case TapTapAccessState::NotInitialized:
            return "NotInitialized";
        case TapTapAccessState::Initializing:
            return "Initializing";
        case TapTapAccessState::LoginRequired:
            return "LoginRequired";
        case TapTapAccessState::LoggingIn:
            return "LoggingIn";
        case TapTapAccessState::CheckingCompliance:
            return "CheckingCompliance";
        case TapTapAccessState::Ready:
            return "Ready";
        case TapTapAccessState::Restricted:
            return "Restricted";
        case TapTapAccessState::Error:
            return "Error";
    }
    // Reached only by values outside the enumerators, such as a cast from 8.
    return "Unknown";
}

}  // namespace game
