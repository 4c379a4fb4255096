#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiWorld.h"

namespace engine {

float Canvas::ScaleFactor() const {
    const UiScreen& screen = GetScene().Service<UiScreen>();
    if (screen.width <= 0 || screen.height <= 0 || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float playerScale = std::isfinite(screen.scale) && screen.scale > 0.0f ? screen.scale : 1.0f;
    return std::exp2(logWidth + (logHeight - logWidth) * match) * playerScale;
}

Rect Canvas::CanvasRect() const {
    const UiScreen& screen = GetScene().Service<UiScreen>();
    float scale = ScaleFactor();
    return {0.0f, 0.0f, static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
}

bool Canvas::IsRootCanvas() const {
    return RootOf(Owner()) == this;
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* outermost = nullptr;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (Canvas* canvas = t->Owner().GetComponent<Canvas>()) {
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
