#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Broad phase over axis-aligned boxes: a uniform grid in x and y that lists every pair of boxes whose
// rectangles intersect (touching counts), the same pairs a test of all pairs would find. Cells live in
// one flat hash table with their members chained through one array; a grid kept between frames keeps
// its tables, and answers go into the caller's buffers, so a steady frame allocates nothing.
class BoundsGrid {
public:
    // Replaces the boxes; the cell size follows the middle box, and the largest spans a few cells at most.
    void Build(const std::vector<Bounds>& boxes);
    // Pairs (i, j), i < j, of intersecting boxes, each once, in no particular order, into `pairs`.
    void IntersectingPairs(std::vector<std::pair<int, int>>& pairs);
    // Indices of boxes whose rectangle intersects `query`, ascending, into `found`.
    void Query(const Bounds& query, std::vector<int>& found) const;
    // Moves box `index` to new bounds of the same size (larger boxes would make the cells too small).
    void Update(int index, const Bounds& bounds);
    const Bounds& Box(int index) const { return boxes[static_cast<size_t>(index)]; }

    // Smallest cell size any grid uses. A huge value puts every box in one cell, which turns the grid
    // into the plain all-pairs test: tests compare the two that way.
    static inline float minimumCellSize = 0.0f;

private:
    using CellKey = std::int64_t;
    static constexpr float MaximumCellsPerBoxSide = 8.0f;
    struct CellSpan {
        int x0, y0, x1, y1;
        bool operator==(const CellSpan&) const = default;
    };
    struct Member {
        int box;
        int next;  // the cell's next member, -1 at the end
    };

    static CellKey Key(int cx, int cy);
    void CellRange(const Bounds& b, int& x0, int& y0, int& x1, int& y1) const;
    CellSpan SpanOf(const Bounds& b) const;
    // Adds (or removes) `index` to every cell of its span.
    void Place(int index, const CellSpan& span, bool add);
    // The table slot of a cell: a new one when `create`, else -1 when the cell is empty.
    int Slot(CellKey key, bool create);
    int FindSlot(CellKey key) const;
    void Grow();

    std::vector<Bounds> boxes;
    std::vector<CellSpan> spans;  // the cells each box lies in
    std::vector<CellKey> slotKeys;
    std::vector<int> slotHeads;  // first member of each slot's cell; -2 marks a free slot
    std::vector<Member> members;
    std::vector<int> cell;      // working list of one cell's boxes
    std::vector<float> sizes;  // working list of the boxes' longer sides
    size_t usedSlots = 0;
    float cellSize = 1.0f;
    Vec2 origin;
};

}  // namespace engine
