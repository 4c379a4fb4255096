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
// it, so the test never hides what shows, and costs each item the cells it touches.
class CoverGrid {
public:
    // Starts a walk over `view` with cells `cellSize` wide; nothing is covered yet.
    void Begin(const Rect& view, float cellSize);
    // Whether the item, the next one down the list, is hidden; when it shows, the cells inside its
    // cover are covered for every item below it.
    bool HiddenThenCover(const Footprint& footprint);

private:
    // The cells a rectangle touches (`inner` false) or holds wholly (true), clamped to the grid: the
    // first column and row and one past the last.
    struct CellSpan {
        int left = 0, bottom = 0, right = 0, top = 0;
        bool Empty() const { return left >= right || bottom >= top; }
    };
    CellSpan Cells(const Rect& rect, bool inner) const;

    Rect view;
    float cellSize = 1.0f;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> covered;  // row by row, 1 where covered
};

}  // namespace engine
