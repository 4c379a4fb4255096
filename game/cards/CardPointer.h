#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace game {

// The one pointer the table listens to: the mouse when no finger is down, the finger when exactly one is,
// and nothing (no down, held or up) while two or more fingers are on the screen.
struct CardPointer {
    bool down = false;
    bool held = false;
    bool up = false;
    int touchCount = 0;
    // Over a UI element (false when the scene has no UI event system).
    bool overUi = false;
    engine::Vec2 screenPosition;

    // This frame's pointer, read once per frame.
    static CardPointer Read(engine::Scene& scene);

private:
    static CardPointer Measure(engine::Scene& scene);
};

}  // namespace game
