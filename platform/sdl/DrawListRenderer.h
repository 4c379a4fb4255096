#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Scene.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/SpriteDrawer.h"
#include "platform/sdl/TextDrawer.h"
#include "platform/sdl/UiDrawer.h"

namespace platform {

// Turns a scene's draw list into pixels on an SDL renderer, seen through the main camera, and draws
// the UI on top of it.
class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, std::string contentFolder, const FontChoice& font);

    // Clears to the main camera's background colour (black without one), draws every item of the
    // world's draw list in order through it, then the UI's draw list on top.
    void Render(engine::Scene& scene);

    SpriteDrawer& Sprites() { return sprites; }
    TextDrawer& Texts() { return texts; }

private:
    SDL_Renderer* renderer;
    GeometryBatch batch;
    SpriteDrawer sprites;
    TextDrawer texts;
    UiDrawer ui;
};

}  // namespace platform
