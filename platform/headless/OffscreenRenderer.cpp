/*
 * Owns an SDL surface in memory, a software renderer that draws into it and the drawer that uses
 * that renderer. If either SDL object cannot be made, `drawer` stays null, `Ok` is false and
 * `error` keeps the reason for later screenshots.
 */
#include "platform/headless/OffscreenRenderer.h"

#include "platform/sdl/FontLocator.h"
#include "platform/sdl/ScreenSpace.h"
#include "platform/sdl/Screenshot.h"

namespace platform {

OffscreenRenderer::OffscreenRenderer(int width, int height, const std::string& contentFolder,
                                     const std::string& fontPath)
    : width(width), height(height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        error = std::string("no software renderer: ") + SDL_GetError();
        return;
    }
    drawer = std::make_unique<DrawListRenderer>(renderer, contentFolder,
                                                FontLocator::Locate(fontPath, contentFolder));
}

OffscreenRenderer::~OffscreenRenderer() {
    // Taken down in reverse order of creation: the drawer uses the renderer, and the renderer
    // draws into the surface.
    drawer.reset();
    if (renderer) {
        SDL_DestroyRenderer(renderer);
    }
    if (surface) {
        SDL_FreeSurface(surface);
    }
}

void OffscreenRenderer::Render(engine::Scene& scene) {
    ScreenSpace::SetScreenSize(scene, width, height);
    drawer->Render(scene);
}

std::string OffscreenRenderer::SaveScreenshot(engine::Scene& scene, const std::string& path) {
    // `Render` uses `drawer` without a test, so this check must come first.
    if (!Ok()) {
        return error;
    }
    Render(scene);
    std::string failure;
    Screenshot::Write(renderer, path, failure);
    return failure;
}

}  // namespace platform
