#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Broad phase over axis-aligned boxes: a uniform grid in x and y that lists every pair of boxes whose
// rectangles intersect (touching counts), the same pairs a test of all pairs would find; boxes lying in a
// low band are swept along x instead. Cells live in one flat hash table with their members chained
// through one array; a grid kept between frames keeps its tables, and answers go into the caller's
// buffers, so a steady frame allocates nothing.
class BoundsGrid {
public:
    // Replaces the boxes. The cells are cut when first needed: their size follows the middle box, and the
    // largest box spans a few cells at most.
    void Build(const std::vector<Bounds>& boxes);
    // Calls `visit(i, j)`, i < j, for each pair of intersecting boxes once, in no particular order. Boxes
    // crowded into a band a few boxes tall are swept along x instead of looked up cell by cell: sorted by
    // their left edges, a box is tested only against those that start before it ends, which in a band
    // tests fewer pairs than the cells do, and in order.
    template <typename Visit>
    void ForEachPair(Visit visit);
    // Calls `visit(i, j)`, i < j, for each pair of intersecting boxes once, cell by cell, in no particular
    // order; a cell for which `skipCell(its boxes)` is true is passed over with its pairs, for a caller to
    // whom those pairs can no longer matter.
    template <typename SkipCell, typename Visit>
    void ForEachIntersectingPair(SkipCell skipCell, Visit visit);
    // Indices of boxes whose rectangle intersects `query`, ascending, into `found`.
    void Query(const Bounds& query, std::vector<int>& found);
    const Bounds& Box(int index) const { return boxes[static_cast<size_t>(index)]; }

    // Smallest cell size any grid uses. A huge value puts every box in one cell, which turns the grid
    // into the plain all-pairs test: tests compare the two that way.
    static inline float minimumCellSize = 0.0f;
    // How ForEachPair searches: as the boxes lie, or always one way, which tests compare.
    enum class PairSearch { AsTheyLie, Cells, Sweep };
    static inline PairSearch pairSearch = PairSearch::AsTheyLie;

private:
    using CellKey = std::int64_t;
    static constexpr float MaximumCellsPerBoxSide = 8.0f;
    // A band at most this many mean box heights tall is swept rather than cut into cells.
    static constexpr float SweptBandHeight = 8.0f;
    struct CellSpan {
        int x0, y0, x1, y1;
    };
    // A box's rectangle in x and y, as the tests between boxes read it.
    struct Rect {
        Vec2 lo, hi;
        bool Meets(const Rect& o) const { return lo.x <= o.hi.x && hi.x >= o.lo.x && lo.y <= o.hi.y && hi.y >= o.lo.y; }
        // The same answer with every side tested, for a loop that must not branch on it.
        bool MeetsEvenly(const Rect& o) const {
            return (lo.x <= o.hi.x) & (hi.x >= o.lo.x) & (lo.y <= o.hi.y) & (hi.y >= o.lo.y);
        }
        static Rect Of(const Bounds& b) { return {b.Min().XY(), b.Max().XY()}; }
    };
    struct Member {
        int box;
        int next;  // the cell's next member, -1 at the end
    };

    static CellKey Key(int cx, int cy);
    // Cuts the cells and places the boxes in them, once per build.
    void BuildCells();
    // Whether ForEachPair sweeps: the boxes lie in a band low enough, or tests ask for it.
    bool Sweeps() const;
    // Lists the boxes that can meet anything in `swept`, by left edge.
    void SortForSweep();
    // The boxes of one table slot's cell into `cell` and `cellRects`; false when the slot has none.
    bool GatherCell(size_t slot);
    void CellRange(const Bounds& b, int& x0, int& y0, int& x1, int& y1) const;
    CellSpan SpanOf(const Bounds& b) const;
    // Adds `index` to every cell of its span.
    void Place(int index, const CellSpan& span);
    // The table slot of a cell, made when the cell has none yet.
    int Slot(CellKey key);
    int FindSlot(CellKey key) const;
    void Grow();

    std::vector<Bounds> boxes;
    std::vector<Rect> rects;
    std::vector<CellSpan> spans;  // the cells each box lies in
    std::vector<CellKey> slotKeys;
    std::vector<int> slotHeads;  // first member of each slot's cell; -2 marks a free slot
    std::vector<Member> members;
    std::vector<int> cell;      // working list of one cell's boxes
    std::vector<Rect> cellRects;  // and their rectangles
    std::vector<float> sizes;  // working list of the boxes' longer sides
    struct SweptBox {
        Rect rect;
        int box;
    };
    std::vector<SweptBox> swept;  // the boxes that can meet anything, by left edge
    std::vector<int> met;         // working list of a sweep: the boxes met by the one it stands at
    size_t usedSlots = 0;
    bool cellsBuilt = false;
    float cellSize = 1.0f;
    Vec2 origin;
};

template <typename Visit>
void BoundsGrid::ForEachPair(Visit visit) {
    if (!Sweeps()) {
        ForEachIntersectingPair([](const std::vector<int>&) { return false; }, visit);
        return;
    }
    SortForSweep();
    met.resize(swept.size());
    // Read through locals: whatever the visit writes cannot move them, so they stay in registers.
    const SweptBox* sorted = swept.data();
    const size_t size = swept.size();
    int* listed = met.data();
    for (size_t a = 0; a < size; ++a) {
        const Rect first = sorted[a].rect;
        // Every later box starts at or right of this one's left edge; once one starts past its right
        // edge, so do all after it. In a crowd a box that starts in reach meets this one about as often
        // as not: each is listed, and kept only when it meets, without a branch on the answer.
        size_t count = 0;
        for (size_t b = a + 1; b < size && sorted[b].rect.lo.x <= first.hi.x; ++b) {
            listed[count] = static_cast<int>(b);
            count += first.MeetsEvenly(sorted[b].rect) ? 1 : 0;
        }
        int box = sorted[a].box;
        for (size_t k = 0; k < count; ++k) {
            int other = sorted[static_cast<size_t>(listed[k])].box;
            visit(box < other ? box : other, box < other ? other : box);
        }
    }
}

template <typename SkipCell, typename Visit>
void BoundsGrid::ForEachIntersectingPair(SkipCell skipCell, Visit visit) {
    BuildCells();
    for (size_t s = 0; s < slotHeads.size(); ++s) {
        if (!GatherCell(s) || skipCell(static_cast<const std::vector<int>&>(cell))) {
            continue;
        }
        for (size_t a = 0; a < cell.size(); ++a) {
            const Rect first = cellRects[a];
            const CellSpan& firstSpan = spans[static_cast<size_t>(cell[a])];
            for (size_t b = a + 1; b < cell.size(); ++b) {
                if (!first.Meets(cellRects[b])) {
                    continue;
                }
                // Two boxes share every cell of their overlap: report them only in the overlap's
                // lowest cell, so each pair comes once.
                const CellSpan& secondSpan = spans[static_cast<size_t>(cell[b])];
                if (Key(std::max(firstSpan.x0, secondSpan.x0), std::max(firstSpan.y0, secondSpan.y0)) ==
                    slotKeys[s]) {
                    visit(std::min(cell[a], cell[b]), std::max(cell[a], cell[b]));
                }
            }
        }
    }
}

}  // namespace engine
