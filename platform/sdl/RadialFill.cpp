/*
 * Cuts a sprite's grid down to the wedge that a radial fill shows. The wedge is split into slices
 * of at most half a turn, and each grid cell is clipped against the two edges of each slice.
 * Corners and texture coordinates are cut at the same share, so the image stays in place while the
 * fill changes.
 */
#include "platform/sdl/RadialFill.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float Pi = 3.14159265358979f;

// The direction of the middle of the origin side, seen from the centre, in radians.
float StartAngle(engine::FillOrigin origin) {
    switch (origin) {
        case engine::FillOrigin::Right:
            return 0.0f;
        case engine::FillOrigin::Top:
            return Pi * 0.5f;
        case engine::FillOrigin::Left:
            return Pi;
        case engine::FillOrigin::Bottom:
            break;
    }
    return Pi * 1.5f;
}

// Positive when b points to the left of a, zero when they lie on one line.
float Cross(engine::Vec2 a, engine::Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The part of a piece to the left of a line through the centre along `direction`.
RadialFill::Piece KeepLeftOf(const RadialFill::Piece& piece, engine::Vec2 direction) {
    RadialFill::Piece kept;
    const size_t count = piece.points.size();
    for (size_t i = 0; i < count; ++i) {
        const size_t next = (i + 1) % count;
        const float here = Cross(direction, piece.points[i]);
        const float there = Cross(direction, piece.points[next]);
        // Corners exactly on the line are kept.
        if (here >= 0.0f) {
            kept.points.push_back(piece.points[i]);
            kept.uvs.push_back(piece.uvs[i]);
        }
        if ((here >= 0.0f) != (there >= 0.0f)) {
            // The signs differ here, so the divisor is never zero. With 1 here and -3 there, the
            // line crosses at a quarter of the edge.
            const float share = here / (here - there);
            kept.points.push_back(piece.points[i] + (piece.points[next] - piece.points[i]) * share);
            kept.uvs.push_back(piece.uvs[i] + (piece.uvs[next] - piece.uvs[i]) * share);
        }
    }
    return kept;
}

engine::Vec2 Direction(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

std::vector<RadialFill::Piece> RadialFill::Cut(const SpriteGrid& grid, float fillAmount, bool clockwise,
                                               engine::FillOrigin origin) {
    std::vector<Piece> pieces;
    const float sweep = std::clamp(fillAmount, 0.0f, 1.0f) * 2.0f * Pi;
    const float start = StartAngle(origin);
    const float turn = clockwise ? -1.0f : 1.0f;
    // Slices of at most half a turn, so that each is the meeting of two half-planes.
    for (int half = 0; static_cast<float>(half) * Pi < sweep; ++half) {
        const float from = start + turn * static_cast<float>(half) * Pi;
        const float to = start + turn * std::min(static_cast<float>(half + 1) * Pi, sweep);
        // Ordering the angles makes the slice run counter-clockwise from first to last, whichever
        // way the fill turns.
        const engine::Vec2 first = Direction(std::min(from, to));
        const engine::Vec2 last = Direction(std::max(from, to));
        for (size_t row = 0; row + 1 < grid.ys.size(); ++row) {
            for (size_t column = 0; column + 1 < grid.xs.size(); ++column) {
                const float left = grid.xs[column], right = grid.xs[column + 1];
                const float bottom = grid.ys[row], top = grid.ys[row + 1];
                const float uLeft = grid.us[column], uRight = grid.us[column + 1];
                const float vBottom = grid.vs[row], vTop = grid.vs[row + 1];
                Piece cell{{{left, bottom}, {right, bottom}, {right, top}, {left, top}},
                           {{uLeft, vBottom}, {uRight, vBottom}, {uRight, vTop}, {uLeft, vTop}}};
                // Keeps what is left of the first edge and, by reversing the direction, right of
                // the last.
                Piece inside = KeepLeftOf(KeepLeftOf(cell, first), -last);
                // Fewer than three corners means that the cell lies outside the slice or only
                // touches it.
                if (inside.points.size() >= 3) {
                    pieces.push_back(std::move(inside));
                }
            }
        }
    }
    return pieces;
}

}  // namespace platform
