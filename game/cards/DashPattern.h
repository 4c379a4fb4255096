#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace game {

// One drawn piece of a dash, in the outlined collider's local space.
struct DashPlacement {
    engine::Vec2 Start;
    engine::Vec2 End;
    engine::Vec2 Direction;   // unit vector along its edge
    bool MiterStart = false;  // the dash continues round the corner at its start
    bool MiterEnd = false;    // ... or at its end
};

// How an outline's dashes look and move.
struct DashStyle {
    float dashLength = 0.05f;
    float gapLength = 0.35f;
    float padding = 0.03f;
    float rotationSpeed = 0.5f;
};

// Lays a whole number of dashes round a rectangle, counter-clockwise from its bottom-left corner.
class DashPattern {
public:
    static constexpr float MinimumSegmentLength = 0.001f;
    static constexpr float CornerComparisonTolerance = 0.0001f;

    // The length of one dash and its gap, so that a whole number of them fits round the rectangle of
    // `size` grown by the style's padding; 0 when that rectangle is empty.
    static float Period(engine::Vec2 size, const DashStyle& style);
    // The phase after `seconds` more of movement, kept within 0 to the period.
    static float Advance(float phase, float seconds, engine::Vec2 size, const DashStyle& style);
    // The dash pieces for the phase, centred on the origin; none when the rectangle is empty.
    static void Layout(engine::Vec2 size, const DashStyle& style, float phase,
                       std::vector<DashPlacement>& out);
};

}  // namespace game
