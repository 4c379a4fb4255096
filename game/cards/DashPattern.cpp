/*
 * Spaces dashes evenly round a padded rectangle and cuts them into straight pieces at the corners.
 * Positions are measured along the perimeter, and the phase shifts all dashes back along it, so a
 * growing phase makes them run against the edge order. Advance and Layout share Period, which
 * keeps the pattern seamless where the perimeter closes.
 */
#include "game/cards/DashPattern.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
struct Edge {
    float start;  // perimeter position of the edge's first point
    float end;
    engine::Vec2 from;
    engine::Vec2 direction;
};
}  // namespace

float DashPattern::Period(engine::Vec2 size, const DashStyle& style) {
    const float width = size.x + 2.0f * style.padding;
    const float height = size.y + 2.0f * style.padding;
    if (width <= 0.0f || height <= 0.0f) {
        return 0.0f;
    }
    const float perimeter = 2.0f * (width + height);
    const float stride = std::max(style.dashLength, 0.01f) + std::max(style.gapLength, 0.01f);
    // Rounding down stretches the period to fit: a perimeter of 5 with a stride of 0.4 gives 12
    // dashes of period 0.4167. There are at least four, however small the rectangle.
    const float count = std::max(4.0f, std::floor(perimeter / stride));
    return perimeter / count;
}

float DashPattern::Advance(float phase, float seconds, engine::Vec2 size, const DashStyle& style) {
    const float period = Period(size, style);
    if (period <= 0.0f) {
        return 0.0f;
    }
    const float moved = phase + std::max(style.rotationSpeed, 0.0f) * seconds;
    // Wraps by whole periods: 0.5 with a period of 0.4 becomes 0.1, which looks the same.
    return moved - std::floor(moved / period) * period;
}

void DashPattern::Layout(engine::Vec2 size, const DashStyle& style, float phase,
                         std::vector<DashPlacement>& out) {
    out.clear();
    const float period = Period(size, style);
    if (period <= 0.0f) {
        return;
    }
    const float w = size.x + 2.0f * style.padding;
    const float h = size.y + 2.0f * style.padding;
    const float perimeter = 2.0f * (w + h);
    const float visible = std::min(std::max(style.dashLength, 0.01f), period);
    const Edge edges[] = {
        {0.0f, w, {-w / 2, -h / 2}, {1, 0}},
        {w, w + h, {w / 2, -h / 2}, {0, 1}},
        {w + h, 2 * w + h, {w / 2, h / 2}, {-1, 0}},
        {2 * w + h, perimeter, {-w / 2, h / 2}, {0, -1}},
    };
    constexpr float Tolerance = CornerComparisonTolerance;
    for (const Edge& edge : edges) {
        // The dash starting at -phase is skipped if it ends before the perimeter begins.
        int k = visible > phase ? 0 : 1;
        // Each start is computed from k, not summed, so rounding errors do not build up round the
        // rectangle.
        for (float b = -phase + static_cast<float>(k) * period; b < perimeter;
             b = -phase + static_cast<float>(++k) * period) {
            const float pieceStart = std::max(b, edge.start);
            const float pieceEnd = std::min(b + visible, edge.end);
            if (pieceEnd - pieceStart > MinimumSegmentLength) {
                DashPlacement placement;
                placement.Start = edge.from + edge.direction * (pieceStart - edge.start);
                placement.End = edge.from + edge.direction * (pieceEnd - edge.start);
                placement.Direction = edge.direction;
                // Marks a cut only where the dash really runs on past the corner; one that starts
                // or ends right at it is left plain.
                placement.MiterStart =
                    std::abs(pieceStart - edge.start) <= Tolerance && b < edge.start - Tolerance;
                placement.MiterEnd =
                    std::abs(pieceEnd - edge.end) <= Tolerance && b + visible > edge.end + Tolerance;
                out.push_back(placement);
            }
            if (b > edge.end) {
                break;
            }
        }
    }
}

}  // namespace game
