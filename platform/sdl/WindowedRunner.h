#pragma once

#include "engine/core/Scene.h"
#include "platform/sdl/RunSettings.h"

namespace platform {

// Plays the scene in a window: OS events in, one scene step per frame, the draw list out.
class WindowedRunner {
public:
    // Runs until the window closes, or for the screenshot frames when a screenshot is asked for;
    // answers the process exit code.
    static int Run(engine::Scene& scene, const RunSettings& settings);
};

}  // namespace platform
