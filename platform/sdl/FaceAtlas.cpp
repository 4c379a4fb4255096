/*
 * Hands out rectangles of one shared render-target texture by key, filling it left to right in
 * shelves from the top down. Find looks a picture up, and Reserve assigns space without drawing or
 * clearing anything. A rectangle is valid only while Generation stays the same.
 */
#include "platform/sdl/FaceAtlas.h"

#include <algorithm>

namespace platform {

FaceAtlas::FaceAtlas(SDL_Renderer* renderer) : renderer(renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
        return;
    }
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Side, Side);
    // The result is source plus destination times (1 - source alpha). Half-transparent white is
    // stored as 0.5 and gives 0.5 over black; ordinary blending would apply alpha twice and give
    // 0.25.
    const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (texture && SDL_SetTextureBlendMode(texture, premultiplied) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
}

FaceAtlas::~FaceAtlas() {
    if (texture) {
        SDL_DestroyTexture(texture);
    }
}

std::optional<SDL_Rect> FaceAtlas::Find(const std::string& key) const {
    auto it = slots.find(key);
    return it == slots.end() ? std::nullopt : std::optional(it->second);
}

std::optional<SDL_Rect> FaceAtlas::Reserve(const std::string& key, int width, int height, bool mayGiveUp) {
    if (!texture || width <= 0 || height <= 0 || width > Side || height > Side) {
        return std::nullopt;
    }
    // A slot 100 wide does not fit at x 2000 of 2048, so a new shelf starts below the tallest slot
    // of this one.
    if (shelfX + width > Side) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + height > Side) {
        if (!mayGiveUp) {
            return std::nullopt;
        }
        // This resets the shelf to the top left corner, where the size check above guarantees a
        // fit.
        GiveUpAll();
    }
    const SDL_Rect slot{shelfX, shelfY, width, height};
    shelfX += width;
    shelfHeight = std::max(shelfHeight, height);
    slots[key] = slot;
    return slot;
}

void FaceAtlas::GiveUpAll() {
    slots.clear();
    shelfX = shelfY = shelfHeight = 0;
    ++generation;
}

}  // namespace platform
