/*
 * Copies the renderer's output into a temporary surface and encodes that as a PNG, going on to
 * each step only when the one before it succeeded.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL_image.h>

namespace platform {

bool Screenshot::Write(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        error = std::string("the screen size is unknown: ") + SDL_GetError();
        return false;
    }
    // The surface has the same pixel format as the read below asks for, so the pixels land in it
    // without a mismatch.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("no memory for the picture: ") + SDL_GetError();
        return false;
    }
    // From here on failures set the error without returning, so that the surface is freed on every
    // path.
    bool written = false;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) !=
        0) {
        error = std::string("the screen could not be read: ") + SDL_GetError();
    } else if (IMG_SavePNG(surface, path.c_str()) != 0) {
        error = "could not write " + path + ": " + IMG_GetError();
    } else {
        written = true;
    }
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace platform
