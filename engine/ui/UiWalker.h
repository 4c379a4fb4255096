#pragma once

#include <functional>

#include "engine/ui/Rect.h"

namespace engine {

class Button;
class Graphic;
class Scene;

// One graphic met on a walk through the UI, with what its ancestors make of it.
struct UiElement {
    const Graphic* graphic = nullptr;
    Rect rect;           // canvas units
    float scale = 1.0f;  // the canvas' scale factor
    float alpha = 1.0f;  // the canvas groups' alpha multiplied
    bool blocksRaycasts = true;
    bool clipped = false;            // inside a RectMask2D: only clipRect shows and takes hits
    Rect clipRect;                   // screen pixels
    const Button* button = nullptr;  // the nearest enabled Button on the object or above
    float rotationDegrees = 0.0f;    // the object's own turn, counter-clockwise about `pivot`
    Vec2 pivot;                      // canvas units

    Rect ScreenRect() const { return rect.Scaled(scale); }
};

// Walks the UI in drawing order.
class UiWalker {
public:
    using Visitor = std::function<void(const UiElement&)>;

    // Every active and enabled graphic under the enabled root canvases: canvases in ascending sortingOrder,
    // each depth first with parents before children and earlier siblings first, so later ones are on top.
    static void Walk(Scene& scene, const Visitor& visit);
};

}  // namespace engine
