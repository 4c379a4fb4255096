#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

// What a drawn item does to the screen, in world units: the upright rectangle it may paint, and the
// upright rectangle it paints over wholly with opaque colour (zero size when it lets anything through).
struct Footprint {
    Rect reach;
    Rect cover;

    // The upright bounds of `local` (offsets from the centre, before turning) turned by
    // `rotationDegrees` about `center`, grown by `margin` on every side.
    static Rect Turned(Vec2 center, float rotationDegrees, const Rect& local, float margin);
};

// Finds the items of a draw list that would not show, walking it from the top down: an item is hidden
// when it reaches nothing of the view, or only cells of the view that items drawn after it cover wholly.
// The view is cut into square cells; a cell counts as covered once a single opaque item covers all of
// it, so the test never hides what shows, and costs each item the cells it touches. After the walk the
// grid still knows which item covered each cell first, so the part of an item that shows can be drawn
// alone.
class CoverGrid {
public:
    // Starts a walk over `view` with cells `cellSize` wide; nothing is covered yet.
    void Begin(const Rect& view, float cellSize);
    // Whether the item, the next one down the list, is hidden; when it shows, the cells inside its
    // cover are covered for every item below it.
    bool HiddenThenCover(const Footprint& footprint);

    // Calls `shown(rect)` with upright rectangles of whole cells, none overlapping another, that hold
    // every point of `area` inside the view not wholly painted over by the top `itemsAbove` items of
    // the walk (the items drawn after the one asking). Rows of cells that show alike come as one rectangle.
    template <typename Shown>
    void ForEachShownPart(const Rect& area, int itemsAbove, Shown shown);

private:
    // The cells a rectangle touches (`inner` false) or holds wholly (true), clamped to the grid: the
    // first column and row and one past the last.
    struct CellSpan {
        int left = 0, bottom = 0, right = 0, top = 0;
        bool Empty() const { return left >= right || bottom >= top; }
    };
    CellSpan Cells(const Rect& rect, bool inner) const;
    // Whether the cell is painted over by one of the top `itemsAbove` items of the walk.
    bool CoveredAbove(int column, int row, int itemsAbove) const {
        const std::uint32_t by = coveredBy[static_cast<size_t>(row) * static_cast<size_t>(columns) + column];
        return by != 0 && by <= static_cast<std::uint32_t>(itemsAbove);
    }
    // The world rectangle of cells [left, right) by [bottom, top).
    Rect CellRect(int left, int bottom, int right, int top) const;
    // Finds the runs of shown cells of `row` between columns `left` and `right` into `runs`.
    void ShownRuns(int row, int left, int right, int itemsAbove, std::vector<int>& runs) const;

    Rect view;
    float cellSize = 1.0f;
    int columns = 0;
    int rows = 0;
    std::uint32_t walked = 0;  // items asked about since Begin
    // Row by row, the number (from 1, counted down the walk) of the item that covered the cell first;
    // 0 where nothing covers it.
    std::vector<std::uint32_t> coveredBy;
    std::vector<int> runs;          // this row's shown runs, as column pairs
    std::vector<int> previousRuns;  // the row below's, still growing upwards
};

template <typename Shown>
void CoverGrid::ForEachShownPart(const Rect& area, int itemsAbove, Shown shown) {
    if (!(area.width > 0.0f && area.height > 0.0f) || !area.Overlaps(view)) {
        return;
    }
    const CellSpan touched = Cells(area, false);
    previousRuns.clear();
    int runsFrom = touched.bottom;  // the first row of the runs still growing
    for (int row = touched.bottom; row <= touched.top; ++row) {
        runs.clear();
        if (row < touched.top) {
            ShownRuns(row, touched.left, touched.right, itemsAbove, runs);
        }
        if (row < touched.top && runs == previousRuns) {
            continue;
        }
        for (size_t i = 0; i + 1 < previousRuns.size(); i += 2) {
            shown(CellRect(previousRuns[i], runsFrom, previousRuns[i + 1], row));
        }
        previousRuns.swap(runs);
        runsFrom = row;
    }
}

}  // namespace engine
