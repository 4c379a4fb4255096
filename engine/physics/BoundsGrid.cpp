/*
 * Finds boxes that overlap in x and y, through hashed grid cells or a sweep along x. Build only
 * stores the boxes; the first search that needs cells has BuildCells choose a cell size and chain
 * each box into the cells it covers. Searches then walk those chains, test the rectangles, and use
 * the stored spans to report a result once. The working lists are members, so a visitor must not
 * start another pair search on the same grid.
 */
#include "engine/physics/BoundsGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Distinct from -1, which ends a member chain. The key cannot mark a free slot, because 0 is also
// the key of cell (0, 0).
constexpr int FreeSlot = -2;

// Folds the high bits into the low ones: a table mask keeps only low bits, while a key holds its x
// index in the upper half.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return x;
}
}  // namespace

void BoundsGrid::Build(const std::vector<Bounds>& newBoxes) {
    boxes = newBoxes;
    rects.resize(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        rects[i] = Rect::Of(boxes[i]);
    }
    // Cells are left stale rather than rebuilt here, so a grid that is only swept never pays for
    // them.
    cellsBuilt = false;
}

void BoundsGrid::BuildCells() {
    if (cellsBuilt) {
        return;
    }
    cellsBuilt = true;
    spans.resize(boxes.size());
    members.clear();
    usedSlots = 0;
    // Starts at 16 and only doubles, because the probing masks need a power of two. 100 boxes ask
    // for 400 slots and get 512; a table that is already larger keeps its size.
    size_t capacity = std::max<size_t>(slotKeys.size(), 16);
    while (capacity < boxes.size() * 4) {
        capacity *= 2;
    }
    slotKeys.assign(capacity, 0);
    slotHeads.assign(capacity, FreeSlot);
    if (boxes.empty()) {
        return;
    }
    float largest = 0.0f;
    Vec2 lo = boxes.front().Min().XY();
    sizes.clear();
    for (const Bounds& b : boxes) {
        float size = std::max(b.Size().x, b.Size().y);
        sizes.push_back(size);
        largest = std::max(largest, size);
        lo.x = std::min(lo.x, b.Min().x);
        lo.y = std::min(lo.y, b.Min().y);
    }
    // Cells as large as the middle box: a few long stacks must not make every cell crowded, and the
    // longest box still spans no more than a few cells each way.
    auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
    std::nth_element(sizes.begin(), middle, sizes.end());
    // Sizes 1, 1, 2 and 40 have the middle value 2, but 40 / 8 raises the cell size to 5. The last
    // term keeps the divisor above zero when all boxes are points.
    cellSize = std::max({*middle, largest / MaximumCellsPerBoxSide, minimumCellSize, 0.001f});
    origin = lo;
    members.reserve(boxes.size() * 4);
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        spans[static_cast<size_t>(i)] = SpanOf(boxes[static_cast<size_t>(i)]);
        Place(i, spans[static_cast<size_t>(i)]);
    }
}

BoundsGrid::CellSpan BoundsGrid::SpanOf(const Bounds& b) const {
    CellSpan span;
    CellRange(b, span.x0, span.y0, span.x1, span.y1);
    return span;
}

void BoundsGrid::Place(int index, const CellSpan& span) {
    for (int cx = span.x0; cx <= span.x1; ++cx) {
        for (int cy = span.y0; cy <= span.y1; ++cy) {
            auto slot = static_cast<size_t>(Slot(Key(cx, cy)));
            // The new member goes in front of the chain and links to the former head, so a chain
            // runs from the last box placed to the first.
            members.push_back({index, slotHeads[slot]});
            slotHeads[slot] = static_cast<int>(members.size()) - 1;
        }
    }
}

// Probes linearly from the key's hashed position and returns -1 at the first free slot. The loop
// can only end because Slot keeps at least half of the table free.
int BoundsGrid::FindSlot(CellKey key) const {
    size_t mask = slotKeys.size() - 1;
    for (size_t s = Mix(static_cast<std::uint64_t>(key)) & mask;; s = (s + 1) & mask) {
        if (slotHeads[s] == FreeSlot) {
            return -1;
        }
        if (slotKeys[s] == key) {
            return static_cast<int>(s);
        }
    }
}

int BoundsGrid::Slot(CellKey key) {
    int found = FindSlot(key);
    if (found >= 0) {
        return found;
    }
    // With 16 slots, the ninth cell triggers the growth. The mask must be taken afterwards, as
    // Grow changes the table's size.
    if ((usedSlots + 1) * 2 > slotKeys.size()) {
        Grow();
    }
    size_t mask = slotKeys.size() - 1;
    size_t s = Mix(static_cast<std::uint64_t>(key)) & mask;
    while (slotHeads[s] != FreeSlot) {
        s = (s + 1) & mask;
    }
    slotKeys[s] = key;
    // Marks the slot as taken with an empty chain; Place then puts the first member in.
    slotHeads[s] = -1;
    ++usedSlots;
    return static_cast<int>(s);
}

// Doubles the table and probes each key again, since its position depends on the mask. Heads are
// indices into `members`, so the chains move over unchanged.
void BoundsGrid::Grow() {
    std::vector<CellKey> oldKeys = std::move(slotKeys);
    std::vector<int> oldHeads = std::move(slotHeads);
    slotKeys.assign(oldKeys.size() * 2, 0);
    slotHeads.assign(oldKeys.size() * 2, FreeSlot);
    size_t mask = slotKeys.size() - 1;
    for (size_t i = 0; i < oldKeys.size(); ++i) {
        if (oldHeads[i] == FreeSlot) {
            continue;
        }
        size_t s = Mix(static_cast<std::uint64_t>(oldKeys[i])) & mask;
        while (slotHeads[s] != FreeSlot) {
            s = (s + 1) & mask;
        }
        slotKeys[s] = oldKeys[i];
        slotHeads[s] = oldHeads[i];
    }
}

void BoundsGrid::IntersectingPairs(std::vector<std::pair<int, int>>& pairs) {
    pairs.clear();
    ForEachPair([&](int i, int j) { pairs.emplace_back(i, j); });
}

// Compares the height of the whole band with the mean box height: boxes 1 tall are swept when they
// lie within a band of 8, and go to the cells when it is 9. With no boxes the band is not finite,
// so the answer is false.
bool BoundsGrid::Sweeps() const {
    if (pairSearch != PairSearch::AsTheyLie) {
        return pairSearch == PairSearch::Sweep;
    }
    float low = std::numeric_limits<float>::infinity();
    float high = -low;
    double heights = 0.0;
    for (const Rect& r : rects) {
        low = std::min(low, r.lo.y);
        high = std::max(high, r.hi.y);
        heights += static_cast<double>(r.hi.y - r.lo.y);
    }
    double meanHeight = heights / static_cast<double>(std::max<size_t>(rects.size(), 1));
    return std::isfinite(high - low) && high - low <= SweptBandHeight * meanHeight;
}

void BoundsGrid::SortForSweep() {
    swept.clear();
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        const Rect& r = rects[static_cast<size_t>(i)];
        // A box with an undefined edge meets nothing; leaving it out keeps the sort well defined.
        if (!std::isnan(r.lo.x) && !std::isnan(r.hi.x) && !std::isnan(r.lo.y) && !std::isnan(r.hi.y)) {
            swept.push_back({r, i});
        }
    }
    // Equal left edges fall back to the box index, which gives the sweep one fixed order.
    std::sort(swept.begin(), swept.end(), [](const SweptBox& a, const SweptBox& b) {
        return a.rect.lo.x < b.rect.lo.x || (a.rect.lo.x == b.rect.lo.x && a.box < b.box);
    });
}

bool BoundsGrid::GatherCell(size_t slot) {
    if (slotHeads[slot] < 0) {
        return false;
    }
    cell.clear();
    cellRects.clear();
    // Copies the rectangles next to each other, so the pair loop need not look each one up by box
    // index.
    for (int m = slotHeads[slot]; m >= 0; m = members[static_cast<size_t>(m)].next) {
        cell.push_back(members[static_cast<size_t>(m)].box);
        cellRects.push_back(rects[static_cast<size_t>(cell.back())]);
    }
    return true;
}

void BoundsGrid::Query(const Bounds& query, std::vector<int>& found) {
    found.clear();
    if (boxes.empty()) {
        return;
    }
    BuildCells();
    int x0, y0, x1, y1;
    CellRange(query, x0, y0, x1, y1);
    Rect area = Rect::Of(query);
    // A query wider than the table is cheaper as a plain scan.
    if (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) >
        static_cast<double>(boxes.size())) {
        // Scanning by index gives ascending results without a sort. The cell count above is taken
        // in doubles because clamped indices allow about two million cells a side, whose product
        // overflows an int.
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            if (rects[static_cast<size_t>(i)].Meets(area)) {
                found.push_back(i);
            }
        }
        return;
    }
    for (int cx = x0; cx <= x1; ++cx) {
        for (int cy = y0; cy <= y1; ++cy) {
            // FindSlot rather than Slot, so looking at an empty cell does not add it to the table.
            int slot = FindSlot(Key(cx, cy));
            for (int m = slot < 0 ? -1 : slotHeads[static_cast<size_t>(slot)]; m >= 0;
                 m = members[static_cast<size_t>(m)].next) {
                int i = members[static_cast<size_t>(m)].box;
                const CellSpan& span = spans[static_cast<size_t>(i)];
                // A box met in several cells of the query counts in the first of them only.
                if (std::max(span.x0, x0) == cx && std::max(span.y0, y0) == cy &&
                    rects[static_cast<size_t>(i)].Meets(area)) {
                    // A box over columns 2 to 4, met by a query over columns 3 to 6, is added at
                    // column 3 only.
                    found.push_back(i);
                }
            }
        }
    }
    std::sort(found.begin(), found.end());
}

BoundsGrid::CellKey BoundsGrid::Key(int cx, int cy) {
    // The y index passes through an unsigned 32-bit value so that a negative one does not spread
    // its sign bits over the x half.
    return (static_cast<CellKey>(cx) << 32) ^ static_cast<CellKey>(static_cast<std::uint32_t>(cy));
}

void BoundsGrid::CellRange(const Bounds& b, int& x0, int& y0, int& x1, int& y1) const {
    // Clamped, and non-finite values put in cell 0, so a broken position cannot overflow a cell index.
    auto cell = [&](float v, float o) {
        float c = std::floor((v - o) / cellSize);
        return std::isfinite(c) ? static_cast<int>(std::clamp(c, -1.0e6f, 1.0e6f)) : 0;
    };
    x0 = cell(b.Min().x, origin.x);
    y0 = cell(b.Min().y, origin.y);
    // A non-finite far edge falls in cell 0, possibly below the near edge's cell; the maximum
    // keeps the range at least one cell wide.
    x1 = std::max(cell(b.Max().x, origin.x), x0);
    y1 = std::max(cell(b.Max().y, origin.y), y0);
}


}  // namespace engine
