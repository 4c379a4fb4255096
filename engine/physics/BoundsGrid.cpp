#include "engine/physics/BoundsGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BoundsGrid::Build(const std::vector<Bounds>& newBoxes) {
    boxes = newBoxes;
    cells.clear();
    if (boxes.empty()) {
        return;
    }
    float largest = 0.0f;
    Vec2 lo = boxes.front().Min().XY();
    for (const Bounds& b : boxes) {
        largest = std::max({largest, b.Size().x, b.Size().y});
        lo.x = std::min(lo.x, b.Min().x);
        lo.y = std::min(lo.y, b.Min().y);
    }
    cellSize = std::max({largest, minimumCellSize, 0.001f});
    origin = lo;
    cells.reserve(boxes.size() * 2);
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        Place(i, boxes[static_cast<size_t>(i)], true);
    }
}

void BoundsGrid::Update(int index, const Bounds& bounds) {
    Place(index, boxes[static_cast<size_t>(index)], false);
    boxes[static_cast<size_t>(index)] = bounds;
    Place(index, bounds, true);
}

void BoundsGrid::Place(int index, const Bounds& b, bool add) {
    int x0, y0, x1, y1;
    CellRange(b, x0, y0, x1, y1);
    for (int cx = x0; cx <= x1; ++cx) {
        for (int cy = y0; cy <= y1; ++cy) {
            std::vector<int>& members = cells[Key(cx, cy)];
            if (add) {
                members.push_back(index);
            } else {
                std::erase(members, index);
            }
        }
    }
}

std::vector<std::pair<int, int>> BoundsGrid::IntersectingPairs() const {
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [key, members] : cells) {
        for (size_t a = 0; a < members.size(); ++a) {
            for (size_t b = a + 1; b < members.size(); ++b) {
                int i = members[a], j = members[b];
                if (Intersects2D(boxes[static_cast<size_t>(i)], boxes[static_cast<size_t>(j)])) {
                    pairs.emplace_back(std::min(i, j), std::max(i, j));
                }
            }
        }
    }
    // A pair sharing several cells is found once per cell.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

std::vector<int> BoundsGrid::Query(const Bounds& query) const {
    std::vector<int> found;
    if (boxes.empty()) {
        return found;
    }
    int x0, y0, x1, y1;
    CellRange(query, x0, y0, x1, y1);
    // A query wider than the table is cheaper as a plain scan.
    if (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) >
        static_cast<double>(boxes.size())) {
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            if (Intersects2D(boxes[static_cast<size_t>(i)], query)) {
                found.push_back(i);
            }
        }
        return found;
    }
    for (int cx = x0; cx <= x1; ++cx) {
        for (int cy = y0; cy <= y1; ++cy) {
            auto it = cells.find(Key(cx, cy));
            if (it == cells.end()) {
                continue;
            }
            for (int i : it->second) {
                if (Intersects2D(boxes[static_cast<size_t>(i)], query)) {
                    found.push_back(i);
                }
            }
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

BoundsGrid::CellKey BoundsGrid::Key(int cx, int cy) const {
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
    x1 = std::max(cell(b.Max().x, origin.x), x0);
    y1 = std::max(cell(b.Max().y, origin.y), y0);
}

bool BoundsGrid::Intersects2D(const Bounds& a, const Bounds& b) {
    Vec3 alo = a.Min(), ahi = a.Max(), blo = b.Min(), bhi = b.Max();
    return alo.x <= bhi.x && ahi.x >= blo.x && alo.y <= bhi.y && ahi.y >= blo.y;
}

}  // namespace engine
