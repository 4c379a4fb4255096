#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Scene.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/SpriteDrawer.h"
#include "platform/sdl/TextDrawer.h"

namespace platform {

// Turns a scene's draw list into pixels on an SDL renderer, seen through the main camera.
class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, std::string contentFolder, const FontChoice& font);

    // Clears to the main camera's background colour and draws every item of the draw list in
    // order; without a main camera the screen is just cleared to black.
    void Render(engine::Scene& scene);

    SpriteDrawer& Sprites() { return sprites; }
    TextDrawer& Texts() { return texts; }

private:
    SDL_Renderer* renderer;
    GeometryBatch batch;
    SpriteDrawer sprites;
    TextDrawer texts;
};

}  // namespace platform
