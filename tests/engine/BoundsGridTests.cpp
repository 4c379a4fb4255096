#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "engine/physics/BoundsGrid.h"

namespace {

using engine::Bounds;
using engine::BoundsGrid;

bool Meet(const Bounds& a, const Bounds& b) {
    return a.Min().x <= b.Max().x && a.Max().x >= b.Min().x && a.Min().y <= b.Max().y &&
           a.Max().y >= b.Min().y;
}

// `count` boxes with centres within `reach` of the origin along each axis and half sizes from `smallest`
// to `largest`.
std::vector<Bounds> RandomBoxes(std::mt19937& random, int count, float reach, float smallest, float largest) {
    std::uniform_real_distribution<float> place(-reach, reach);
    std::uniform_real_distribution<float> half(smallest, largest);
    std::vector<Bounds> boxes;
    for (int i = 0; i < count; ++i) {
        boxes.push_back({{place(random), place(random), 0.0f}, {half(random), half(random), 0.0f}});
    }
    return boxes;
}

// The grid must find exactly what testing every pair finds, also after boxes moved: over a square and
// in a band, looked up by cells, swept, and as the boxes lie.
TEST(BoundsGridTest, FindsTheSamePairsAndHitsAsTestingEveryPair) {
    struct Layout {
        const char* name;
        float height;  // how far centres reach up and down; they reach 30 left and right
    };
    for (Layout layout : {Layout{"square", 30.0f}, Layout{"band", 3.0f}}) {
        for (BoundsGrid::PairSearch search : {BoundsGrid::PairSearch::Cells, BoundsGrid::PairSearch::Sweep,
                                              BoundsGrid::PairSearch::AsTheyLie}) {
            SCOPED_TRACE(std::string(layout.name) + ", search " + std::to_string(static_cast<int>(search)));
            BoundsGrid::pairSearch = search;
            std::mt19937 random(7);
            std::uniform_real_distribution<float> place(-30.0f, 30.0f);
            std::vector<Bounds> boxes = RandomBoxes(random, 600, 30.0f, 0.05f, 1.5f);
            for (Bounds& b : boxes) {
                b.center.y *= layout.height / 30.0f;
            }
            boxes.push_back(boxes.back());  // exactly coincident
            boxes.push_back({{20.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}});  // these two touch exactly
            boxes.push_back({{21.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}});
            boxes.push_back({{std::nanf(""), 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}});  // meets nothing
            BoundsGrid grid;
            grid.Build(boxes);
            for (int round = 0; round < 2; ++round) {
                std::vector<std::pair<int, int>> expected;
                for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
                    for (int j = i + 1; j < static_cast<int>(boxes.size()); ++j) {
                        if (Meet(boxes[static_cast<size_t>(i)], boxes[static_cast<size_t>(j)])) {
                            expected.emplace_back(i, j);
                        }
                    }
                }
                std::vector<std::pair<int, int>> found;
                grid.IntersectingPairs(found);
                std::sort(found.begin(), found.end());
                EXPECT_EQ(found, expected) << "round " << round;
                Bounds query{{place(random), place(random) * layout.height / 30.0f, 0.0f}, {4.0f, 2.0f, 0.0f}};
                std::vector<int> hits;
                for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
                    if (Meet(boxes[static_cast<size_t>(i)], query)) {
                        hits.push_back(i);
                    }
                }
                std::vector<int> queried;
                grid.Query(query, queried);
                EXPECT_EQ(queried, hits) << "round " << round;
                // Move a third of the boxes for the second round, into the same grid.
                for (size_t i = 0; i < boxes.size(); i += 3) {
                    boxes[i].center += engine::Vec3{place(random) / 10.0f, place(random) / 10.0f, 0.0f};
                }
                grid.Build(boxes);
            }
        }
    }
    BoundsGrid::pairSearch = BoundsGrid::PairSearch::AsTheyLie;
}

// An empty build leaves nothing of the last one to find.
TEST(BoundsGridTest, AnEmptyBuildFindsNothing) {
    for (BoundsGrid::PairSearch search : {BoundsGrid::PairSearch::Cells, BoundsGrid::PairSearch::Sweep}) {
        BoundsGrid::pairSearch = search;
        BoundsGrid grid;
        grid.Build({{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}}, {{0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}}});
        std::vector<std::pair<int, int>> found;
        grid.IntersectingPairs(found);
        EXPECT_EQ(found.size(), 1u);
        grid.Build({});
        grid.IntersectingPairs(found);
        EXPECT_TRUE(found.empty());
    }
    BoundsGrid::pairSearch = BoundsGrid::PairSearch::AsTheyLie;
}

// Visiting pair by pair finds the same pairs; a cell passed over takes only its own pairs with it.
TEST(BoundsGridTest, VisitingPairsPassesOverOnlyTheCellsItIsToldTo) {
    std::mt19937 random(9);
    std::vector<Bounds> boxes = RandomBoxes(random, 400, 20.0f, 0.2f, 1.0f);
    BoundsGrid grid;
    grid.Build(boxes);
    std::vector<std::pair<int, int>> all;
    grid.IntersectingPairs(all);
    std::sort(all.begin(), all.end());
    std::vector<std::pair<int, int>> visited;
    auto visit = [&](int i, int j) { visited.emplace_back(i, j); };
    grid.ForEachIntersectingPair([](const std::vector<int>&) { return false; }, visit);
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(visited, all);
    // Cells holding box 0 are passed over: no pair of box 0 is left, and no pair far from it is lost
    // (cells are no larger than the largest box, 2 units).
    visited.clear();
    grid.ForEachIntersectingPair(
        [](const std::vector<int>& cell) { return std::find(cell.begin(), cell.end(), 0) != cell.end(); }, visit);
    std::sort(visited.begin(), visited.end());
    auto far = [&](int i) { return std::abs(boxes[static_cast<size_t>(i)].center.x - boxes[0].center.x) > 8.0f; };
    size_t farPairs = 0;
    for (auto pair : all) {
        bool found = std::binary_search(visited.begin(), visited.end(), pair);
        if (pair.first == 0 || pair.second == 0) {
            EXPECT_FALSE(found) << pair.first << ", " << pair.second;
        } else if (far(pair.first) && far(pair.second)) {
            EXPECT_TRUE(found) << pair.first << ", " << pair.second;
            ++farPairs;
        }
    }
    EXPECT_GT(farPairs, 10u);
    EXPECT_TRUE(std::includes(all.begin(), all.end(), visited.begin(), visited.end()));
    EXPECT_LT(visited.size(), all.size());
}

}  // namespace
