#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

// What the program running the scene tells the game about itself: where the player's own data is kept
// between runs, and when it loses the player's attention or ends. The platform fills it in.
class Application : public SceneService {
public:
    // The folder for the player's files; empty when nothing is to be kept.
    std::string persistentDataPath;
    // Raised with true when the program goes to the background or loses focus, false when it returns.
    Event<bool> pauseChanged;
    // Raised once, before the program ends.
    Event<> quitting;
    // Whether the game wants the whole screen: the game sets it, the platform's window follows it, and
    // a change the window makes itself (the F11 key) is written back here.
    bool fullscreen = false;
};

}  // namespace engine
