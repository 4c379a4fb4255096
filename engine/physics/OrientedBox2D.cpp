/*
 * Answers questions about a rotated rectangle by projecting onto its two axes: ToLocal turns a
 * world point into distances along them, which ClosestPoint clamps to the half sizes and Contains
 * compares with them. This holds only while the axes are perpendicular and of unit length.
 */
#include "engine/physics/OrientedBox2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float RelativeTolerance = 1e-6f;
}  // namespace

std::array<Vec2, 4> OrientedBox2D::Corners() const {
    Vec2 x = axes[0] * halfSizes[0];
    Vec2 y = axes[1] * halfSizes[1];
    return {center - x - y, center + x - y, center + x + y, center - x + y};
}

float OrientedBox2D::Radius(Vec2 direction) const {
    return halfSizes[0] * std::abs(axes[0].Dot(direction)) + halfSizes[1] * std::abs(axes[1].Dot(direction));
}

Vec2 OrientedBox2D::ClosestPoint(Vec2 point) const {
    Vec2 local = ToLocal(point);
    // A point inside passes through the clamps unchanged, so it is its own closest point, up to
    // rounding.
    float x = std::clamp(local.x, -halfSizes[0], halfSizes[0]);
    float y = std::clamp(local.y, -halfSizes[1], halfSizes[1]);
    return center + axes[0] * x + axes[1] * y;
}

bool OrientedBox2D::Contains(Vec2 point) const {
    Vec2 local = ToLocal(point);
    float slack = Tolerance();
    return std::abs(local.x) <= halfSizes[0] + slack && std::abs(local.y) <= halfSizes[1] + slack;
}

float OrientedBox2D::Tolerance() const {
    float reach = std::max(std::abs(center.x), std::abs(center.y)) + halfSizes[0] + halfSizes[1];
    // The added 1 keeps some slack for a tiny box at the origin; half sizes of 1 centred at (1000,
    // 0) give about 0.001.
    return RelativeTolerance * (1.0f + reach);
}

Vec2 OrientedBox2D::ToLocal(Vec2 point) const {
    Vec2 d = point - center;
    return {d.Dot(axes[0]), d.Dot(axes[1])};
}

}  // namespace engine
