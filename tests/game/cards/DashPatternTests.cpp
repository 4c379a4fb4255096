/*
 * Checks the geometry of a dashed outline without a scene: how many dashes fit, where they start,
 * how the phase shifts them and how a dash is split at a corner. The layout starts at the bottom
 * left corner and runs along the bottom edge first, so distances along the perimeter translate
 * directly into coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/cards/DashPattern.h"

namespace {

using game::DashPattern;
using game::DashPlacement;
using game::DashStyle;

float Length(const DashPlacement& p) {
    return std::hypot(p.End.x - p.Start.x, p.End.y - p.Start.y);
}

TEST(DashPattern, ACardOutlineFitsTwelveDashesEvenlyRoundItsPerimeter) {
    // 1 x 1.4 with 0.03 padding: 1.06 x 1.46, perimeter 5.04; 5.04 / 0.4 gives 12 dashes, 0.42 apart.
    const DashStyle style;
    // 5.04 / 0.4 is 12.6, which is rounded down to 12, so the gaps widen slightly and no partial
    // dash is left over.
    EXPECT_NEAR(DashPattern::Period({1.0f, 1.4f}, style), 0.42f, 1e-5f);
    std::vector<DashPlacement> pieces;
    DashPattern::Layout({1.0f, 1.4f}, style, 0.0f, pieces);
    ASSERT_EQ(pieces.size(), 12u);
    // At phase 0 no dash crosses a corner: the seventh begins exactly at 2.52, the top right one.
    // Every dash is therefore a single piece of full length.
    for (const DashPlacement& piece : pieces) {
        EXPECT_NEAR(Length(piece), 0.05f, 1e-4f);
    }
    EXPECT_NEAR(pieces[0].Start.x, -0.53f, 1e-5f);
    EXPECT_NEAR(pieces[0].Start.y, -0.73f, 1e-5f);
    EXPECT_EQ(pieces[0].Direction, (engine::Vec2{1.0f, 0.0f}));
}

TEST(DashPattern, ThePhaseMovesTheDashesAlongAndADashTurnsCornersInTwoMitredPieces) {
    const DashStyle style;
    struct Case {
        float phase;
        float firstStartX;  // the first piece on the bottom edge, from -0.53
        float firstLength;
    };
    // Phase 0.25: the dash at -0.25 is gone, the next begins at 0.17.
    // Phase 0.22: the dash beginning at 1.04 crosses the corner at 1.06 (0.02 before it, 0.03 after).
    const Case cases[] = {{0.0f, -0.53f, 0.05f}, {0.25f, -0.36f, 0.05f}, {0.22f, -0.33f, 0.05f}};
    // The first start is the period less the phase: 0.42 - 0.22 = 0.2, and -0.53 + 0.2 = -0.33.
    for (const Case& c : cases) {
        std::vector<DashPlacement> pieces;
        DashPattern::Layout({1.0f, 1.4f}, style, c.phase, pieces);
        ASSERT_FALSE(pieces.empty());
        EXPECT_NEAR(pieces[0].Start.x, c.firstStartX, 1e-4f) << c.phase;
        EXPECT_NEAR(Length(pieces[0]), c.firstLength, 1e-4f) << c.phase;
    }
    std::vector<DashPlacement> pieces;
    DashPattern::Layout({1.0f, 1.4f}, style, 0.22f, pieces);
    // The dashes beginning at 1.04 and at 3.56 cross the corners at 1.06 (bottom right) and 3.58
    // (top left): 0.02 before each, 0.03 after.
    const engine::Vec2 corners[] = {{0.53f, -0.73f}, {-0.53f, 0.73f}};
    size_t mitred = 0;
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (!pieces[i].MiterEnd) {
            continue;
        }
        // Keeps the index within the two expected corners. The other two fall into gaps at this
        // phase.
        ASSERT_LT(mitred, 2u);
        EXPECT_NEAR(Length(pieces[i]), 0.02f, 1e-4f);
        EXPECT_TRUE(pieces[i + 1].MiterStart);
        EXPECT_NEAR(Length(pieces[i + 1]), 0.03f, 1e-4f);
        EXPECT_NEAR(pieces[i].End.x, corners[mitred].x, 1e-4f);
        EXPECT_NEAR(pieces[i].End.y, corners[mitred].y, 1e-4f);
        EXPECT_NEAR(pieces[i + 1].Start.x, corners[mitred].x, 1e-4f);
        EXPECT_NEAR(pieces[i + 1].Start.y, corners[mitred].y, 1e-4f);
        ++mitred;
    }
    // Without this count, a layout with no mitred pieces would pass the loop unchecked.
    EXPECT_EQ(mitred, 2u);
    EXPECT_NEAR(DashPattern::Advance(0.4f, 0.1f, {1.0f, 1.4f}, style), 0.03f, 1e-5f)
        << "0.4 + 0.5 x 0.1 wraps past the period of 0.42";
}

TEST(DashPattern, AnEmptyRectangleDrawsNothing) {
    DashStyle style;
    // The default padding of 0.03 would give even an empty card an outline with a perimeter of
    // 0.24.
    style.padding = 0.0f;
    // The leftover piece shows that Layout clears the list it is given.
    std::vector<DashPlacement> pieces{DashPlacement{}};
    DashPattern::Layout({0.0f, 0.0f}, style, 0.0f, pieces);
    EXPECT_TRUE(pieces.empty());
    // One side of zero is enough for the phase to return to 0, whatever the other side measures.
    EXPECT_EQ(DashPattern::Advance(0.3f, 1.0f, {0.0f, 1.0f}, style), 0.0f);
}

}  // namespace
