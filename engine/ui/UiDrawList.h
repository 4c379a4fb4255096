#pragma once

#include <vector>

#include "engine/ui/UiDrawItem.h"

namespace engine {

class Scene;

// Builds one frame's UI draw list, after raising willRenderCanvases and laying out the canvases.
class UiDrawList {
public:
    // Every visible image and text of the scene's canvases, in drawing order (later on top). Hidden are
    // those with nothing to see: zero alpha, or clipped away entirely.
    static std::vector<UiDrawItem> Build(Scene& scene);
};

}  // namespace engine
