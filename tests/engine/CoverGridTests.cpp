/*
 * Feeds walks of items, topmost first, to a grid of cells and checks which items count as hidden
 * and which parts of an area still show. Begin opens a walk with the view and the cell size;
 * HiddenThenCover then takes one footprint at a time, so the order of the calls stands for depth;
 * ForEachShownPart reads the result for an asker with a given number of walked items above it. The
 * two tables reuse one grid for all their cases, so they also lean on Begin clearing what the case
 * before left.
 */
#include <gtest/gtest.h>

#include <set>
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
    // Footprints read as {bounds, cover}. The cover from 0.5 to 3.5 holds cells 1 and 2 wholly, so
    // an item from 0.6 to 1.6 still shows through cell 0, while one from 1 to 3 is hidden. The
    // cover of the hidden item would reach from 1 to 9 and hide cell 6,6 if it counted. Of the
    // items partly outside, the one ending at x = 3 lies under the cover of 4, and the one ending
    // at x = 5 sticks out by column 4.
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
            // The call answers and then lays the item's cover, so it has to run once per item and
            // in walk order. EXPECT lets the walk go on after a mismatch.
            EXPECT_EQ(grid.HiddenThenCover(c.walk[i].footprint), c.walk[i].hidden);
        }
    }
}

TEST(CoverGridTest, BeginForgetsTheLastWalk) {
    CoverGrid grid;
    grid.Begin({0, 0, 10, 10}, 1.0f);
    EXPECT_FALSE(grid.HiddenThenCover({{0, 0, 10, 10}, {0, 0, 10, 10}}));
    EXPECT_TRUE(grid.HiddenThenCover({{2, 2, 2, 2}, {}}));
    // The view and the cell size stay the same, so the item can show again only because the old
    // cover is gone.
    grid.Begin({0, 0, 10, 10}, 1.0f);
    EXPECT_FALSE(grid.HiddenThenCover({{2, 2, 2, 2}, {}}));
}

// The cells of `rect` (whole cells of 1 unit) as "column,row" names, added to `cells`; false when one
// was there already.
bool AddCells(const Rect& rect, std::set<std::string>& cells) {
    bool fresh = true;
    for (int row = static_cast<int>(rect.y); row < static_cast<int>(rect.YMax()); ++row) {
        for (int column = static_cast<int>(rect.x); column < static_cast<int>(rect.XMax()); ++column) {
            // The insert stands left of && so that it still runs once `fresh` is false; the other
            // way round, cells after the first repeat would be left out of the set.
            fresh = cells.insert(std::to_string(column) + "," + std::to_string(row)).second && fresh;
        }
    }
    return fresh;
}

// A 10 by 10 view of 1-unit cells: after a walk, the part of an area that shows is every cell it
// touches that no item above the asker covered.
TEST(CoverGridTest, ShownPartsLeaveOutOnlyWhatItemsAboveCover) {
    struct Case {
        const char* rule;
        std::vector<Footprint> walk;  // from the top item down
        Rect area;
        // How many items from the start of `walk` count as above the asker. With the two halves
        // walked and an area over columns 3 to 6, a value of 1 leaves columns 5 and 6 showing, and
        // 2 leaves none.
        int itemsAbove;
        std::vector<Rect> expectedCells;  // the union of these, in whole cells
    };
    const Rect none{};
    const Footprint whole{{0, 0, 10, 10}, {0, 0, 10, 10}};
    const Footprint leftHalf{{0, 0, 5, 10}, {0, 0, 5, 10}};
    const Footprint rightHalf{{5, 0, 5, 10}, {5, 0, 5, 10}};
    const Case cases[] = {
        {"nothing walked: all of it shows", {}, {2, 2, 3, 3}, 0, {{2, 2, 3, 3}}},
        {"wholly under a cover above: nothing shows", {whole}, {2, 2, 3, 3}, 1, {}},
        {"the asker's own cover hides none of it", {whole}, {2, 2, 3, 3}, 0, {{2, 2, 3, 3}}},
        {"a cover above hides its side", {{{0, 0, 3, 10}, {0, 0, 3, 10}}}, {2, 2, 3, 3}, 1, {{3, 2, 2, 3}}},
        {"a cover below the asker hides nothing", {leftHalf, rightHalf}, {3, 3, 4, 1}, 1, {{5, 3, 2, 1}}},
        {"covers above side by side hide it all", {leftHalf, rightHalf}, {3, 3, 4, 1}, 2, {}},
        {"an item without a cover hides nothing", {{{0, 0, 10, 10}, none}}, {1, 1, 2, 2}, 1, {{1, 1, 2, 2}}},
        {"a part of a cell counts as the cell", {}, {2.5f, 2.5f, 1, 1}, 0, {{2, 2, 2, 2}}},
        {"only the cells held wholly are covered", {{{0, 0, 10, 10}, {0.5f, 0, 9.5f, 10}}}, {0, 0, 2, 1}, 1,
         {{0, 0, 1, 1}}},
        {"outside the view nothing shows", {}, {20, 20, 2, 2}, 0, {}},
        {"only the part inside the view", {}, {-2, -2, 4, 4}, 0, {{0, 0, 2, 2}}},
        {"a ring of cover leaves the middle showing", {{{2, 2, 6, 6}, {2, 2, 6, 2}}, {{2, 6, 6, 2}, {2, 6, 6, 2}},
          {{2, 4, 2, 2}, {2, 4, 2, 2}}, {{6, 4, 2, 2}, {6, 4, 2, 2}}}, {2, 2, 6, 6}, 4, {{4, 4, 2, 2}}},
        {"an empty area shows nothing", {}, {2, 2, 0, 3}, 0, {}},
    };
    CoverGrid grid;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        grid.Begin({0, 0, 10, 10}, 1.0f);
        for (const Footprint& footprint : c.walk) {
            grid.HiddenThenCover(footprint);
        }
        std::set<std::string> shown;
        // Parts are compared as sets of cells, so the grid may cut the shown area into rectangles
        // as it likes, as long as no cell comes twice.
        grid.ForEachShownPart(c.area, c.itemsAbove, [&](const Rect& part) {
            EXPECT_TRUE(AddCells(part, shown)) << "parts overlap";
        });
        std::set<std::string> expected;
        for (const Rect& cells : c.expectedCells) {
            AddCells(cells, expected);
        }
        EXPECT_EQ(shown, expected);
    }
}

TEST(CoverGridTest, ShownRowsAlikeComeAsOneRectangle) {
    CoverGrid grid;
    grid.Begin({0, 0, 10, 10}, 1.0f);
    grid.HiddenThenCover({{0, 0, 5, 5}, {0, 0, 5, 5}});
    std::vector<Rect> parts;
    grid.ForEachShownPart({0, 0, 10, 10}, 1, [&](const Rect& part) { parts.push_back(part); });
    // Rows 0 to 4 show columns 5 to 9 and rows 5 to 9 show all ten, so two rectangles are due, the
    // one for rows 0 to 4 first.
    const std::vector<Rect> expected{{5, 0, 5, 5}, {0, 5, 10, 5}};
    EXPECT_EQ(parts, expected);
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
        // The rectangle is given relative to the point it turns about, and the last argument
        // widens each side: unturned, x starts at 10 - 2 - 0.5 = 7.5 and the width is 4 + 2 * 0.5
        // = 5.
        Rect turned = Footprint::Turned({10.0f, 20.0f}, c.degrees, {-2.0f, -1.0f, 4.0f, 2.0f}, 0.5f);
        EXPECT_NEAR(turned.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(turned.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(turned.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(turned.height, c.expected.height, 1e-3f);
    }
}

}  // namespace
