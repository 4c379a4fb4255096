#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/presentation/TableViewFraming.h"

namespace {

using engine::Rect;

struct FreeRectCase {
    const char* name;
    std::vector<Rect> panels;
    float contentAspect;
    Rect expected;
};

void PrintTo(const FreeRectCase& c, std::ostream* out) { *out << c.name; }

// A 1000 x 500 screen, origin at the bottom-left.
const Rect Screen{0.0f, 0.0f, 1000.0f, 500.0f};

class FreeRectTest : public ::testing::TestWithParam<FreeRectCase> {};

TEST_P(FreeRectTest, CutsEachPanelOffAlongTheSideThatLeavesTheLargestFit) {
    const FreeRectCase& c = GetParam();
    EXPECT_EQ(game::TableViewFraming::FreeRect(Screen, c.panels, c.contentAspect), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Panels, FreeRectTest,
    ::testing::Values(
        FreeRectCase{"no panel leaves the whole screen", {}, 2.0f, Screen},
        FreeRectCase{"a band along the top is cut off above", {{0, 400, 300, 100}}, 2.0f, {0, 0, 1000, 400}},
        // Cutting the column off leaves 700 x 500 (fits 350 high at aspect 2); below it 1000 x 100.
        FreeRectCase{"a column on the right is cut off at its left edge", {{700, 100, 300, 400}}, 2.0f,
                     {0, 0, 700, 500}},
        // Top-left 300 x 100 and right column 250 wide: below the first, left of the second.
        FreeRectCase{"a corner panel and a column", {{0, 400, 300, 100}, {750, 0, 250, 500}}, 2.0f,
                     {0, 0, 750, 400}},
        // Tall content fits best beside a wide, low panel on the left rather than above it.
        FreeRectCase{"tall content keeps the height", {{0, 0, 400, 300}}, 0.5f, {400, 0, 600, 500}},
        FreeRectCase{"a panel off the screen changes nothing", {{1200, 0, 100, 100}}, 2.0f, Screen}),
    [](const ::testing::TestParamInfo<FreeRectCase>& info) { return std::to_string(info.index); });

}  // namespace
