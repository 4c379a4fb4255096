#pragma once

#include <SDL.h>

namespace platform {

// A smoothly scaled, alpha-blended texture made from a surface, which it frees; none when it fails.
SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace platform
