#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/ImageFill.h"
#include "platform/sdl/SpriteGrid.h"

namespace platform {

// The part of a sprite that a radial fill shows: fillAmount of a full turn around its centre, starting
// at the middle of the origin side and turning clockwise or counter-clockwise.
class RadialFill {
public:
    // A convex part of one cell of the grid, with the texture coordinate at each corner.
    struct Piece {
        std::vector<engine::Vec2> points;
        std::vector<engine::Vec2> uvs;
    };

    // The pieces of the grid's cells (offsets around the centre) inside the fill.
    static std::vector<Piece> Cut(const SpriteGrid& grid, float fillAmount, bool clockwise,
                                  engine::FillOrigin origin);
};

}  // namespace platform
