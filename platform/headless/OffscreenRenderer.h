#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "platform/sdl/DrawListRenderer.h"

namespace platform {

// Draws the scene with SDL's software renderer into memory, for screenshots without a display.
// The same scene always gives the same pixels.
class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height, const std::string& contentFolder, const std::string& fontPath);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False when SDL could not make the drawing surface; `Error` says why.
    bool Ok() const { return drawer != nullptr; }
    const std::string& Error() const { return error; }

    // Draws the scene's current draw lists, after giving the main camera and the UI its size.
    void Render(engine::Scene& scene);
    // Draws the scene and writes the picture to a PNG; answers why it failed, or nothing.
    std::string SaveScreenshot(engine::Scene& scene, const std::string& path);

    DrawListRenderer& Drawer() { return *drawer; }

private:
    int width;
    int height;
    std::string error;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<DrawListRenderer> drawer;
};

}  // namespace platform
