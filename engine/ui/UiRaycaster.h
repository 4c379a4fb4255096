#pragma once

#include "engine/core/Math.h"

namespace engine {

class Graphic;
class Scene;

// Finds what the pointer is over in the UI.
class UiRaycaster {
public:
    // The topmost graphic under a screen point that takes hits: raycastTarget on, no canvas group above it
    // blocking raycasts, and the point inside its clip. The one drawn last is on top.
    static const Graphic* Raycast(Scene& scene, Vec2 screenPoint);
};

}  // namespace engine
