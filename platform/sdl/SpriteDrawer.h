#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/render/CoverGrid.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/SpriteGrid.h"
#include "platform/sdl/SpriteTextures.h"

namespace platform {

class GeometryBatch;
class ScreenSpace;

// Draws sprite items as rotated, tinted quads: "" a plain rectangle, "rounded" a rectangle with
// antialiased corners, "circle" an ellipse filling the quad, any other id a PNG from the content.
class SpriteDrawer {
public:
    // What a sprite is drawn with: a texture (none: plain colour) and the grid laid over it.
    struct Picture {
        SDL_Texture* texture = nullptr;
        SpriteGrid grid;
    };

    SpriteDrawer(SDL_Renderer* renderer, std::string contentFolder);

    // Queues one sprite item; `now` (seconds) keeps its textures alive.
    void Draw(const engine::DrawItem& item, const ScreenSpace& space, GeometryBatch& batch, double now);
    // What a sprite item paints at `pixelsPerUnit`: its quad, and the part that is opaque for sure —
    // only plain and "rounded" pictures in full colour, upright or at a quarter turn, less a pixel and a
    // half of antialiased edge (and of rounded corner).
    static engine::Footprint FootprintOf(const engine::DrawItem& item, float pixelsPerUnit);
    // The picture of a sprite of a size, made for `pixelsPerUnit` screen pixels per unit of that size.
    Picture PictureFor(const std::string& sprite, engine::Vec2 size, float pixelsPerUnit, bool flipX,
                       bool flipY, double now);
    // The width-to-height ratio of a sprite's own picture; none for those that take any shape.
    std::optional<float> Aspect(const std::string& sprite);
    // Lets go of built-in textures that have not been drawn for a few seconds.
    void EvictUnused(double now) { textures.EvictUnused(now); }

    SpriteTextures& Textures() { return textures; }

    // The corner radius of "rounded" as a share of the shorter side.
    static constexpr float CornerShare = 0.12f;

private:
    SpriteTextures textures;
};

}  // namespace platform
