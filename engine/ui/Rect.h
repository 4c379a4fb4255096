#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle by its bottom-left corner and size (UI space: y grows upwards).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Size() const { return {width, height}; }

    // Left and bottom edges are inside, right and top edges outside, so neighbours never share a point.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
    }
    // The common part of two rectangles; empty (zero size) when they do not overlap.
    Rect Intersection(const Rect& o) const {
        float left = std::max(x, o.x), bottom = std::max(y, o.y);
        float right = std::min(XMax(), o.XMax()), top = std::min(YMax(), o.YMax());
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    constexpr Rect Scaled(float factor) const {
        return {x * factor, y * factor, width * factor, height * factor};
    }
    constexpr bool operator==(const Rect&) const = default;
};

// The x (axis 0) or y (axis 1) component of a vector, as layout code walks both axes with one loop.
inline float AxisOf(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
inline float& AxisOf(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace engine
