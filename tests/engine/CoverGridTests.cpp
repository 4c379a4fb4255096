#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/CoverGrid.h"

namespace {

using engine::CoverGrid;
using engine::Footprint;
using engine::Rect;

// A 10 by 10 view of 1-unit cells, walked from the top item down.
TEST(CoverGridTest, HidesOnlyWhatOpaqueItemsAboveCoverWholly) {
    struct Step {
        Footprint footprint;
        bool hidden;
    };
    struct Case {
        const char* rule;
        std::vector<Step> walk;
    };
    const Rect none{};
    const Case cases[] = {
        {"the top item shows", {{{{2, 2, 2, 2}, none}, false}}},
        {"an item wholly under an opaque one above it is hidden",
         {{{{0, 0, 9, 9}, {1, 1, 5, 5}}, false}, {{{2, 2, 2, 2}, none}, true}}},
        {"an item sticking out of the cover shows",
         {{{{0, 0, 9, 9}, {1, 1, 5, 5}}, false}, {{{5, 2, 2, 2}, none}, false}}},
        {"a cover counts only the cells it holds wholly",
         {{{{0, 0, 9, 9}, {0.5f, 0.5f, 3, 3}}, false},
          {{{0.6f, 1, 1, 1}, none}, false},
          {{{1, 1, 2, 2}, none}, true}}},
        {"two covers side by side hide what lies across them",
         {{{{0, 0, 3, 10}, {0, 0, 3, 10}}, false},
          {{{3, 0, 3, 10}, {3, 0, 3, 10}}, false},
          {{{2, 2, 2, 2}, none}, true}}},
        {"an item without a cover hides nothing below it",
         {{{{1, 1, 5, 5}, none}, false}, {{{2, 2, 1, 1}, none}, false}}},
        {"an item below does not hide the one above",
         {{{{2, 2, 2, 2}, none}, false}, {{{0, 0, 9, 9}, {0, 0, 9, 9}}, false}, {{{2, 2, 2, 2}, none}, true}}},
        {"a hidden item covers nothing",
         {{{{0, 0, 9, 9}, {0, 0, 5, 5}}, false}, {{{1, 1, 3, 3}, {1, 1, 8, 8}}, true}, {{{6, 6, 1, 1}, none}, false}}},
        {"an item outside the view is hidden", {{{{20, 20, 1, 1}, none}, true}, {{{-3, 0, 2, 2}, none}, true}}},
        {"an item partly outside is judged by its part inside",
         {{{{0, 0, 4, 4}, {0, 0, 4, 4}}, false}, {{{-5, -5, 8, 8}, none}, true}, {{{-5, -5, 10, 8}, none}, false}}},
        {"an item that reaches nothing is hidden", {{{{3, 3, 0, 2}, none}, true}}},
    };
    CoverGrid grid;
    for (const Case& c : cases) {
        grid.Begin({0, 0, 10, 10}, 1.0f);
        for (size_t i = 0; i < c.walk.size(); ++i) {
            SCOPED_TRACE(std::string(c.rule) + ", item " + std::to_string(i));
            EXPECT_EQ(grid.HiddenThenCover(c.walk[i].footprint), c.walk[i].hidden);
        }
    }
}

TEST(CoverGridTest, BeginForgetsTheLastWalk) {
    CoverGrid grid;
    grid.Begin({0, 0, 10, 10}, 1.0f);
    EXPECT_FALSE(grid.HiddenThenCover({{0, 0, 10, 10}, {0, 0, 10, 10}}));
    EXPECT_TRUE(grid.HiddenThenCover({{2, 2, 2, 2}, {}}));
    grid.Begin({0, 0, 10, 10}, 1.0f);
    EXPECT_FALSE(grid.HiddenThenCover({{2, 2, 2, 2}, {}}));
}

TEST(CoverGridTest, TurnedBoundsHoldTheTurnedRectangle) {
    struct Case {
        float degrees;
        Rect expected;
    };
    // A 4 by 2 rectangle centred on (10, 20), grown by 0.5.
    const Case cases[] = {
        {0.0f, {7.5f, 18.5f, 5.0f, 3.0f}},
        {90.0f, {8.5f, 17.5f, 3.0f, 5.0f}},
        {180.0f, {7.5f, 18.5f, 5.0f, 3.0f}},
        // At 45 degrees each half-axis adds (2 + 1) / sqrt 2 to each side.
        {45.0f, {10.0f - 2.1213f - 0.5f, 20.0f - 2.1213f - 0.5f, 2 * 2.1213f + 1, 2 * 2.1213f + 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        Rect turned = Footprint::Turned({10.0f, 20.0f}, c.degrees, {-2.0f, -1.0f, 4.0f, 2.0f}, 0.5f);
        EXPECT_NEAR(turned.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(turned.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(turned.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(turned.height, c.expected.height, 1e-3f);
    }
}

}  // namespace
