/*
 * Finds drawn items hidden behind opaque ones by marking the cells of a grid laid over the view.
 * Begin sizes and clears the grid; HiddenThenCover must then be called once per item from the top
 * one down, since an item's number in that walk is what it writes into the cells it covers first.
 * ShownRuns later reads those numbers to see what a given count of top items leaves visible.
 * Rounding leans towards showing: touched cells are rounded outwards, covered cells inwards.
 */
#include "engine/render/CoverGrid.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

namespace {
// A cell index clamped to [0, count]; NaN and far-off values land on an edge.
int ClampedCell(float cells, int count) {
    // Written as a negation because comparisons with NaN are false, which sends NaN to 0.
    // Comparing with count before the cast below keeps a huge value from overflowing int.
    if (!(cells > 0.0f)) {
        return 0;
    }
    return cells >= static_cast<float>(count) ? count : static_cast<int>(cells);
}
}  // namespace

Rect Footprint::Turned(Vec2 center, float rotationDegrees, const Rect& local, float margin) {
    const float radians = rotationDegrees * 3.14159265358979f / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    const Vec2 corners[] = {local.Min(), {local.XMax(), local.y}, {local.x, local.YMax()},
                            {local.XMax(), local.YMax()}};
    for (size_t i = 0; i < std::size(corners); ++i) {
        const Vec2 c = corners[i];
        const Vec2 p{c.x * cosine - c.y * sine, c.x * sine + c.y * cosine};
        // The first corner seeds all four limits; starting from 0 would stretch the bounds to the
        // centre when the local rectangle lies wholly to one side of it.
        left = i == 0 ? p.x : std::min(left, p.x);
        right = i == 0 ? p.x : std::max(right, p.x);
        bottom = i == 0 ? p.y : std::min(bottom, p.y);
        top = i == 0 ? p.y : std::max(top, p.y);
    }
    return {center.x + left - margin, center.y + bottom - margin, right - left + 2.0f * margin,
            top - bottom + 2.0f * margin};
}

void CoverGrid::Begin(const Rect& area, float cell) {
    view = area;
    cellSize = cell > 0.0f ? cell : 1.0f;
    // Rounded up so the last partial cell counts: a width of 10 with cells of 3 gives 4 columns,
    // reaching past the view's edge.
    columns = std::max(0, static_cast<int>(std::ceil(view.width / cellSize)));
    rows = std::max(0, static_cast<int>(std::ceil(view.height / cellSize)));
    walked = 0;
    coveredBy.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
}

CoverGrid::CellSpan CoverGrid::Cells(const Rect& rect, bool inner) const {
    const float left = (rect.x - view.x) / cellSize;
    const float bottom = (rect.y - view.y) / cellSize;
    const float right = (rect.XMax() - view.x) / cellSize;
    const float top = (rect.YMax() - view.y) / cellSize;
    // With cells of 1, a side from 0.5 to 3.2 holds cells 1 up to 3 wholly but touches 0 up to 4,
    // the end being one past the last.
    if (inner) {
        return {ClampedCell(std::ceil(left), columns), ClampedCell(std::ceil(bottom), rows),
                ClampedCell(std::floor(right), columns), ClampedCell(std::floor(top), rows)};
    }
    return {ClampedCell(std::floor(left), columns), ClampedCell(std::floor(bottom), rows),
            ClampedCell(std::ceil(right), columns), ClampedCell(std::ceil(top), rows)};
}

bool CoverGrid::HiddenThenCover(const Footprint& footprint) {
    // Counted before the early returns, so hidden items also take a number and itemsAbove keeps
    // matching places in the walk.
    ++walked;
    const Rect& reach = footprint.reach;
    if (!(reach.width > 0.0f && reach.height > 0.0f) || !reach.Overlaps(view)) {
        return true;
    }
    const CellSpan touched = Cells(reach, false);
    bool hidden = true;
    for (int row = touched.bottom; row < touched.top && hidden; ++row) {
        const std::uint32_t* line = coveredBy.data() + static_cast<size_t>(row) * static_cast<size_t>(columns);
        hidden = std::all_of(line + touched.left, line + touched.right, [](std::uint32_t by) { return by != 0; });
    }
    if (hidden) {
        return true;
    }
    const CellSpan held = Cells(footprint.cover, true);
    // A rectangle lying within one cell holds none and can come out with left past right, which
    // would be an invalid range for std::replace; the Empty test stops that.
    for (int row = held.bottom; row < held.top && !held.Empty(); ++row) {
        std::uint32_t* line = coveredBy.data() + static_cast<size_t>(row) * static_cast<size_t>(columns);
        // Only zeros are replaced, so a cell keeps the smallest number that covered it. If items 2
        // and 5 both cover it, it stays 2, and CoveredAbove needs just one comparison.
        std::replace(line + held.left, line + held.right, std::uint32_t{0}, walked);
    }
    return false;
}

Rect CoverGrid::CellRect(int left, int bottom, int right, int top) const {
    return {view.x + static_cast<float>(left) * cellSize, view.y + static_cast<float>(bottom) * cellSize,
            static_cast<float>(right - left) * cellSize, static_cast<float>(top - bottom) * cellSize};
}

void CoverGrid::ShownRuns(int row, int left, int right, int itemsAbove, std::vector<int>& found) const {
    for (int column = left; column < right;) {
        if (CoveredAbove(column, row, itemsAbove)) {
            ++column;
            continue;
        }
        const int start = column;
        while (column < right && !CoveredAbove(column, row, itemsAbove)) {
            ++column;
        }
        // Runs are stored as start and one past the end: with columns 2 and 3 covered out of 0 to
        // 5, the list gets 0, 2, 4, 6.
        found.push_back(start);
        found.push_back(column);
    }
}

}  // namespace engine
