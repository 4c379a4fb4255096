/*
 * Describes a sprite as a grid of offsets from its centre, each paired with a texture coordinate.
 * A grid is built stretched or rounded, may then be cropped along either axis, and is finally
 * handed on as a quad. Cropping reads the texture coordinate at each cut by linear interpolation,
 * so what remains of the picture keeps its place and scale.
 */
#include "platform/sdl/SpriteGrid.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The texture coordinate at an offset, read off the segment of the grid that holds it.
float CoordinateAt(const std::vector<float>& offsets, const std::vector<float>& coordinates, float offset) {
    // The search stops at the last segment, so an offset equal to the final one still has a
    // segment to be read from.
    size_t end = 1;
    while (end + 1 < offsets.size() && offset > offsets[end]) {
        ++end;
    }
    const float span = offsets[end] - offsets[end - 1];
    // A segment of no length, such as the middle of a grid whose radius is half its side, would
    // divide by zero. Otherwise, offset 0.5 between -1 and 1 gives a share of 0.75.
    const float share = span > 0.0f ? (offset - offsets[end - 1]) / span : 0.0f;
    return coordinates[end - 1] + (coordinates[end] - coordinates[end - 1]) * share;
}
}  // namespace

// Unflipped, v goes from 1 to 0 because the first row is the bottom one and texture rows start at
// the top.
SpriteGrid SpriteGrid::Stretched(engine::Vec2 size, bool flipX, bool flipY) {
    const float halfWidth = size.x * 0.5f;
    const float halfHeight = size.y * 0.5f;
    return {{-halfWidth, halfWidth},
            {flipX ? 1.0f : 0.0f, flipX ? 0.0f : 1.0f},
            {-halfHeight, halfHeight},
            {flipY ? 0.0f : 1.0f, flipY ? 1.0f : 0.0f}};
}

// The repeated 0.5 makes the middle cells sample just the disc's centre line while the corners
// keep their shape. The radius must not exceed half the shorter side, or the offsets would stop
// rising.
SpriteGrid SpriteGrid::Rounded(engine::Vec2 size, float radius) {
    const float halfWidth = std::abs(size.x) * 0.5f;
    const float halfHeight = std::abs(size.y) * 0.5f;
    return {{-halfWidth, -halfWidth + radius, halfWidth - radius, halfWidth},
            {0.0f, 0.5f, 0.5f, 1.0f},
            {-halfHeight, -halfHeight + radius, halfHeight - radius, halfHeight},
            {1.0f, 0.5f, 0.5f, 0.0f}};
}

void SpriteGrid::Crop(int axis, float from, float to) {
    std::vector<float>& offsets = axis == 0 ? xs : ys;
    std::vector<float>& coordinates = axis == 0 ? us : vs;
    // The axis must not be empty, as front() and back() need an element; an axis emptied by an
    // earlier crop cannot be cropped again.
    from = std::clamp(from, offsets.front(), offsets.back());
    to = std::clamp(to, offsets.front(), offsets.back());
    if (to <= from) {
        offsets.clear();
        coordinates.clear();
        return;
    }
    std::vector<float> keptOffsets{from};
    std::vector<float> keptCoordinates{CoordinateAt(offsets, coordinates, from)};
    for (size_t i = 0; i < offsets.size(); ++i) {
        // Both comparisons are strict, so a cut that falls on an existing offset does not add it
        // twice.
        if (offsets[i] > from && offsets[i] < to) {
            keptOffsets.push_back(offsets[i]);
            keptCoordinates.push_back(coordinates[i]);
        }
    }
    keptOffsets.push_back(to);
    // The end is read from the old arrays, so they may be replaced only after this.
    keptCoordinates.push_back(CoordinateAt(offsets, coordinates, to));
    offsets = std::move(keptOffsets);
    coordinates = std::move(keptCoordinates);
}

GridQuad SpriteGrid::Quad(SDL_Texture* texture, engine::Vec2 center, float rotationDegrees,
                          engine::Color color) const {
    return {texture, center, rotationDegrees, xs, us, ys, vs, color};
}

}  // namespace platform
