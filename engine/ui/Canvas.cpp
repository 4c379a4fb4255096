/*
 * Sizes a canvas to the screen: the scale factor blends the width and height ratios to a reference
 * resolution, and CanvasRect is the screen size divided by it. The factor is cached with the
 * inputs it came from, and the screen service is looked up once and kept. Enabled canvases are
 * listed in the scene's UiWorld.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiWorld.h"

namespace engine {

float Canvas::ScaleFactor() const {
    const UiScreen& ui = Screen();
    ScaleInputs inputs{ui.width, ui.height, ui.scale, referenceResolution, matchWidthOrHeight};
    if (inputs != scaleInputs) {
        scaleInputs = inputs;
        scaleFactor = WorkOutScaleFactor(inputs);
    }
    return scaleFactor;
}

float Canvas::WorkOutScaleFactor(const ScaleInputs& inputs) {
    if (inputs.width <= 0 || inputs.height <= 0 || inputs.referenceResolution.x <= 0.0f ||
        inputs.referenceResolution.y <= 0.0f) {
        // Without this, a zero width or height would have no finite logarithm, and CanvasRect
        // could divide by zero.
        return 1.0f;
    }
    float logWidth = std::log2(static_cast<float>(inputs.width) / inputs.referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(inputs.height) / inputs.referenceResolution.y);
    float match = std::clamp(inputs.matchWidthOrHeight, 0.0f, 1.0f);
    float playerScale =
        std::isfinite(inputs.playerScale) && inputs.playerScale > 0.0f ? inputs.playerScale : 1.0f;
    // Blending logarithms lets opposite ratios cancel: at twice the reference width and half its
    // height, the logs are 1 and -1, so a match of 0.5 gives a factor of 1, where averaging the
    // ratios would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match) * playerScale;
}

Rect Canvas::CanvasRect() const {
    const UiScreen& ui = Screen();
    float scale = ScaleFactor();
    return {0.0f, 0.0f, static_cast<float>(ui.width) / scale, static_cast<float>(ui.height) / scale};
}

const UiScreen& Canvas::Screen() const {
    if (!screen) {
        screen = &GetScene().Service<UiScreen>();
    }
    return *screen;
}

bool Canvas::IsRootCanvas() const {
    return RootOf(Owner()) == this;
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* outermost = nullptr;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (Canvas* canvas = t->Owner().GetComponent<Canvas>()) {
            // The walk goes on to the top, so the last canvas found is the outermost.
            outermost = canvas;
        }
    }
    return outermost;
}

float Canvas::ScaleFactorOf(const GameObject& object) {
    const Canvas* canvas = RootOf(object);
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

void Canvas::OnEnable() {
    GetScene().Service<UiWorld>().canvases.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(GetScene().Service<UiWorld>().canvases, this);
}

}  // namespace engine
