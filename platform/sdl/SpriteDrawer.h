#pragma once

#include <SDL.h>

#include <string>

#include "engine/render/DrawList.h"
#include "platform/sdl/SpriteTextures.h"

namespace platform {

class GeometryBatch;
class ScreenSpace;

// Draws sprite items as rotated, tinted quads: "" a plain rectangle, "rounded" a rectangle with
// antialiased corners, "circle" an ellipse filling the quad, any other id a PNG from the content.
class SpriteDrawer {
public:
    SpriteDrawer(SDL_Renderer* renderer, std::string contentFolder);

    // Queues one sprite item; `now` (seconds) keeps its textures alive.
    void Draw(const engine::DrawItem& item, const ScreenSpace& space, GeometryBatch& batch, double now);
    // Lets go of built-in textures that have not been drawn for a few seconds.
    void EvictUnused(double now) { textures.EvictUnused(now); }

    SpriteTextures& Textures() { return textures; }

    // The corner radius of "rounded" as a share of the shorter side.
    static constexpr float CornerShare = 0.12f;

private:
    void DrawRounded(const engine::DrawItem& item, const ScreenSpace& space, GeometryBatch& batch,
                     double now);
    void DrawStretched(const engine::DrawItem& item, SDL_Texture* texture, const ScreenSpace& space,
                       GeometryBatch& batch);

    SpriteTextures textures;
};

}  // namespace platform
