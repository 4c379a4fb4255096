#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

// A rotated rectangle in world space: a centre, two unit axes and a half size along each.
struct OrientedBox2D {
    Vec2 center;
    std::array<Vec2, 2> axes{Vec2{1.0f, 0.0f}, Vec2{0.0f, 1.0f}};
    std::array<float, 2> halfSizes{0.0f, 0.0f};

    // Corners counter-clockwise in the box's own frame, starting at (-x, -y).
    std::array<Vec2, 4> Corners() const;
    // Half the box's extent along a unit direction.
    float Radius(Vec2 direction) const;
    // The point of the box (inside or on its boundary) nearest to a world point.
    Vec2 ClosestPoint(Vec2 point) const;
    // Whether a world point is inside; points on the boundary, within Tolerance(), count as inside.
    bool Contains(Vec2 point) const;
    // Slack for float rounding, relative to the size and distance from the origin.
    float Tolerance() const;
    // Whether the box lies along the world axes, unturned.
    bool IsUnturned() const { return axes[0] == Vec2{1.0f, 0.0f} && axes[1] == Vec2{0.0f, 1.0f}; }

private:
    // A world point in box coordinates, relative to the centre.
    Vec2 ToLocal(Vec2 point) const;
};

}  // namespace engine
