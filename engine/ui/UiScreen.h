#pragma once

#include "engine/core/Scene.h"

namespace engine {

// The size in pixels of the screen the canvases draw to; the platform keeps it current.
class UiScreen : public SceneService {
public:
    int width = 1280;
    int height = 720;
    // The player's size for the whole UI, on top of what each canvas' scaler gives (1: as laid out).
    float scale = 1.0f;
};

}  // namespace engine
