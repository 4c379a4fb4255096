/*
 * Uploads a surface as a texture and frees the surface whether or not that worked, so callers must
 * not touch it afterwards.
 */
#include "platform/sdl/SurfaceTexture.h"

namespace platform {

SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace platform
