#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/physics/BoundsGrid.h"

namespace {

using engine::Bounds;
using engine::BoundsGrid;

bool Meet(const Bounds& a, const Bounds& b) {
    return a.Min().x <= b.Max().x && a.Max().x >= b.Min().x && a.Min().y <= b.Max().y &&
           a.Max().y >= b.Min().y;
}

// The grid must find exactly what testing every pair finds, also after boxes moved.
TEST(BoundsGridTest, FindsTheSamePairsAndHitsAsTestingEveryPair) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-30.0f, 30.0f);
    std::uniform_real_distribution<float> half(0.05f, 1.5f);
    std::vector<Bounds> boxes;
    for (int i = 0; i < 600; ++i) {
        boxes.push_back({{place(random), place(random), 0.0f}, {half(random), half(random), 0.0f}});
    }
    boxes.push_back(boxes.back());  // exactly coincident
    boxes.push_back({boxes[0].center + engine::Vec3{boxes[0].extents.x * 2.0f, 0.0f, 0.0f},
                     boxes[0].extents});  // touching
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
        Bounds query{{place(random), place(random), 0.0f}, {4.0f, 2.0f, 0.0f}};
        std::vector<int> hits;
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            if (Meet(boxes[static_cast<size_t>(i)], query)) {
                hits.push_back(i);
            }
        }
        std::vector<int> queried;
        grid.Query(query, queried);
        EXPECT_EQ(queried, hits) << "round " << round;
        // Move a third of the boxes for the second round.
        for (size_t i = 0; i < boxes.size(); i += 3) {
            boxes[i].center += engine::Vec3{place(random) / 10.0f, place(random) / 10.0f, 0.0f};
            grid.Update(static_cast<int>(i), boxes[i]);
        }
    }
}

}  // namespace
