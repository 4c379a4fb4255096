#pragma once

#include "engine/core/Math.h"

namespace engine {

// What a pointer event tells its handler. Positions are screen pixels from the bottom-left corner.
struct PointerEventData {
    int pointerId = -1;  // -1 the mouse, otherwise a finger id
    Vec2 position;
    Vec2 delta;  // movement since the last frame
    Vec2 pressPosition;
    float scrollDelta = 0.0f;  // wheel; positive scrolls up
};

}  // namespace engine
