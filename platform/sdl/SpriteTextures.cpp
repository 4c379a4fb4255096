/*
 * Supplies sprite textures from two stores with different lifetimes. Discs are computed in memory,
 * cached by diameter and evicted when idle, while pictures from disk stay until this object is
 * destroyed. Both stores remember failures as null textures, which spares a repeated attempt on
 * each frame.
 */
#include "platform/sdl/SpriteTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "platform/sdl/SurfaceTexture.h"

namespace platform {

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, std::string contentFolder)
    : renderer(renderer), contentFolder(std::move(contentFolder)) {}

// Only file textures are released here, as the disc cache destroys its own. Both need the renderer
// to be still alive.
SpriteTextures::~SpriteTextures() {
    for (auto& [id, texture] : files) {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
    }
}

SDL_Texture* SpriteTextures::Disc(int diameter, double now) {
    // Clamping before the lookup lets all oversized requests share one entry: 1500 and 3000 both
    // find the disc of 1024.
    diameter = std::clamp(diameter, 2, MaxDiscDiameter);
    if (const auto* entry = discs.Find(diameter, now)) {
        return entry->texture;
    }
    return discs.Insert(diameter, MakeDisc(diameter), now).texture;
}

SDL_Texture* SpriteTextures::MakeDisc(int diameter) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, diameter, diameter, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    // Coverage of each texel by the disc, estimated from the distance of its centre to the edge.
    const float radius = static_cast<float>(diameter) * 0.5f;
    for (int y = 0; y < diameter; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond four bytes per texel.
        auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < diameter; ++x) {
            float dx = static_cast<float>(x) + 0.5f - radius;
            float dy = static_cast<float>(y) + 0.5f - radius;
            // The half added at the end centres a one-texel ramp on the edge. With diameter 4, the
            // corner texel lies 2.12 from the centre, so its coverage is 2 - 2.12 + 0.5 = 0.38 and
            // its alpha 97.
            float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            Uint8* texel = row + x * 4;
            // Transparent texels are white too, so linear filtering does not bleed a dark rim into
            // the edge, and the item's colour can tint the disc.
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = static_cast<Uint8>(std::lround(coverage * 255.0f));
        }
    }
    return TextureFromSurface(renderer, surface);
}

SDL_Texture* SpriteTextures::File(const std::string& id) {
    // A null stored for a failed load is returned here as well, which is why the warning appears
    // once per id.
    if (auto it = files.find(id); it != files.end()) {
        return it->second;
    }
    // A name with an extension is a file of the content folder ("art/cheese.svg"); a bare name a PNG
    // of its sprites folder.
    const bool isFile = id.find('.') != std::string::npos;
    const std::string path = contentFolder + (isFile ? "/" + id : "/sprites/" + id + ".png");
    SDL_Texture* texture = IMG_LoadTexture(renderer, path.c_str());
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    } else {
        engine::Log::Warning("Sprite \"" + id + "\" could not be loaded from " + path + " (" +
                             IMG_GetError() + "); it is drawn as a plain rectangle");
    }
    files.emplace(id, texture);
    return texture;
}

// Pictures from files are not touched, so pointers to them stay valid across evictions.
void SpriteTextures::EvictUnused(double now) {
    discs.EvictIdle(now, IdleSeconds);
}

}  // namespace platform
