/*
 * Checks how a rectangle's anchors, pivot, size and position resolve against its parent, and how a
 * canvas converts between its own units and screen pixels. The tests build small hierarchies
 * through the fixture and compare computed rectangles with numbers worked out by hand. Rectangles
 * are x, y, width and height with y growing upward, and a child's rectangle is in canvas space,
 * not relative to its parent.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using ui_testing::RectSpec;

// The tolerance absorbs float rounding in values such as 1066.667, and the trace names the failing
// table row.
void ExpectRect(const Rect& expected, const Rect& actual, const char* label) {
    SCOPED_TRACE(label);
    EXPECT_NEAR(expected.x, actual.x, 0.01f);
    EXPECT_NEAR(expected.y, actual.y, 0.01f);
    EXPECT_NEAR(expected.width, actual.width, 0.01f);
    EXPECT_NEAR(expected.height, actual.height, 0.01f);
}

class RectTransformTest : public ui_testing::UiFixture {
protected:
    // A panel at (100, 50) sized 800 x 600, so that anchors land away from the canvas origin.
    RectTransform& MakePanel() {
        // A spec lists minimum anchor, maximum anchor, pivot, size and position. With anchors and
        // pivot at zero, the last two pairs are directly the size and the bottom-left corner.
        return MakeRect("Panel", MakeCanvas(),
                        {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {800.0f, 600.0f}, {100.0f, 50.0f}});
    }
};

TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionPlaceTheRectangleInItsParent) {
    struct Case {
        const char* label;
        RectSpec spec;
        Rect expected;
    };
    // The size adds to the span between the anchors, and the position shifts the pivot from the
    // matching point of that span. For the stretch with margins, the width is 800 - 40 = 760 and
    // the pivot lies at 100 + 400 = 500, so the left edge is 500 - 380 = 120.
    const Case cases[] = {
        {"centre point",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, 100.0f}, {}},
         {400, 300, 200, 100}},
        {"top-left point, pivot top-left",
         {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {300.0f, 50.0f}, {20.0f, -10.0f}},
         {120, 590, 300, 50}},
        {"right-edge point, pivot right",
         {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {100.0f, 40.0f}, {-10.0f, 0.0f}},
         {790, 330, 100, 40}},
        {"full stretch with margins",
         {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-40.0f, -20.0f}, {}},
         {120, 60, 760, 580}},
        {"full stretch, pivot bottom-left keeps the shrink on the far side",
         {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-40.0f, -20.0f}, {10.0f, 5.0f}},
         {110, 55, 760, 580}},
        {"bottom bar stretched across",
         {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {-100.0f, 80.0f}, {0.0f, 30.0f}},
         {150, 80, 700, 80}},
        {"partial anchors span a quarter to three quarters",
         {{0.25f, 0.5f}, {0.75f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {}},
         {300, 350, 400, 300}},
    };
    RectTransform& panel = MakePanel();
    ExpectRect({100, 50, 800, 600}, panel.GetRect(), "panel");
    for (const Case& c : cases) {
        ExpectRect(c.expected, MakeRect(c.label, panel, c.spec).GetRect(), c.label);
    }
}

TEST_F(RectTransformTest, GrandchildFollowsItsParentsComputedRectangle) {
    RectTransform& child =
        MakeRect("Child", MakePanel(), {{0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {}});
    // Child covers x 500 to 900 and y 50 to 650. Hanging from its top-left corner gives x 500 + 5
    // and y 650 - 5 - 20 = 625.
    RectTransform& grandchild = MakeRect(
        "Grandchild", child, {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {50.0f, 20.0f}, {5.0f, -5.0f}});
    ExpectRect({500, 50, 400, 600}, child.GetRect(), "child");
    ExpectRect({505, 625, 50, 20}, grandchild.GetRect(), "grandchild");
}

TEST_F(RectTransformTest, CanvasScalerMatchesTheScreenInLogSpace) {
    struct Case {
        int width;
        int height;
        float match;
        float scale;
    };
    // Scale 1 belongs to 1920 x 1080. Blending the ratios 1.3333 and 1 of the 2560 x 1080 screen
    // by their logarithms gives 1.1547, where a plain average would give 1.1667.
    const Case cases[] = {
        {1920, 1080, 0.5f, 1.0f},
        {1280, 720, 0.5f, 2.0f / 3.0f},
        {1280, 720, 0.0f, 2.0f / 3.0f},
        {1080, 1920, 0.0f, 0.5625f},            // width only
        {1080, 1920, 1.0f, 1920.0f / 1080.0f},  // height only
        {1080, 1920, 0.5f, 1.0f},               // geometric mean of 0.5625 and 1.7778
        {2560, 1080, 0.5f, 1.1547005f},         // sqrt(4/3)
    };
    RectTransform& canvasRect = MakeCanvas();
    engine::Canvas& canvas = *canvasRect.Owner().GetComponent<engine::Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        SetScreen(c.width, c.height);
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(c.scale, canvas.ScaleFactor(), 1e-4f);
        ExpectRect({0, 0, c.width / c.scale, c.height / c.scale}, canvasRect.GetRect(), "canvas rectangle");
    }
}

TEST_F(RectTransformTest, ScreenRectScalesCanvasUnitsToPixels) {
    RectTransform& canvas = MakeCanvas();
    // Pinned to the top-right corner, 20 units in from both edges.
    RectTransform& corner = MakeRect(
        "Corner", canvas, {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {300.0f, 150.0f}, {-20.0f, -20.0f}});
    struct Case {
        int width;
        int height;
        Rect pixels;
    };
    const Case cases[] = {
        {1920, 1080, {1600, 910, 300, 150}},
        {1280, 720, {1600.0f * 2 / 3, 910.0f * 2 / 3, 200, 100}},
    };
    // Both screens have the same proportions, so the canvas stays 1920 x 1080 units and x stays
    // 1920 - 20 - 300 = 1600. The pixel result alone shrinks.
    for (const Case& c : cases) {
        SetScreen(c.width, c.height);
        ExpectRect({1600, 910, 300, 150}, corner.GetRect(), "canvas units stay");
        ExpectRect(c.pixels, corner.ScreenRect(), "pixels");
    }
}

TEST_F(RectTransformTest, InsetFromParentEdgeAnchorsToThatEdge) {
    RectTransform& panel = MakePanel();
    // None of these uneven anchors, pivot and position values may show in the rectangles below.
    RectTransform& child =
        MakeRect("Child", panel, {{0.3f, 0.3f}, {0.6f, 0.9f}, {0.25f, 0.75f}, {}, {7.0f, 7.0f}});
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30.0f, 100.0f);
    // Left sets the other axis, so the Top result survives: y is 650 - 30 - 100 = 520.
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 40.0f, 200.0f);
    ExpectRect({140, 520, 200, 100}, child.GetRect(), "top-left inset");
    // The opposite edge replaces the earlier setting of its axis: x becomes 900 - 10 - 50 = 840.
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10.0f, 50.0f);
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 20.0f, 60.0f);
    ExpectRect({840, 70, 50, 60}, child.GetRect(), "bottom-right inset");
}

}  // namespace
