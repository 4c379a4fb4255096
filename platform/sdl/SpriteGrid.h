#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"
#include "platform/sdl/GeometryBatch.h"

namespace platform {

// The cells a sprite is drawn with, around its centre: offsets along x and y (in the units of its size)
// with the texture coordinate at each. Rows run from the bottom up, texture rows from the top down.
struct SpriteGrid {
    std::vector<float> xs, us;
    std::vector<float> ys, vs;

    // One cell over the whole texture; a flip swaps the texture's ends.
    static SpriteGrid Stretched(engine::Vec2 size, bool flipX = false, bool flipY = false);
    // Nine cells over a disc's texture: the corners are its quarters, the edges and the middle its solid
    // centre.
    static SpriteGrid Rounded(engine::Vec2 size, float radius);

    // Keeps the part between two offsets along an axis (0 = x, 1 = y), cutting the texture with it.
    // Offsets along the axis must rise; nothing is left when `to` is not beyond `from`.
    void Crop(int axis, float from, float to);
    // The grid as a quad to queue.
    GridQuad Quad(SDL_Texture* texture, engine::Vec2 center, float rotationDegrees,
                  engine::Color color) const;
};

}  // namespace platform
