/*
 * Drives a scroll view through simulated wheel, drag and scrollbar input and checks where the
 * content ends up. SetUp builds one scene for all the tests: a masked viewport, tall content
 * holding a clickable item, and a scrollbar linked to the same scroll rect. The content's anchored
 * y position is the shared measure, while the normalized position and the scrollbar value run the
 * other way, from 1 at the top to 0 at the bottom.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Image;
using engine::RectTransform;
using engine::Scrollbar;
using engine::ScrollRect;
using engine::Vec2;

// A 400 x 300 viewport at the origin over content 1000 tall pinned to its top (so the content's y
// position is how far it is scrolled down, 0..700), and a scrollbar beside it.
class ScrollRectTest : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        RectTransform& canvas = MakeCanvas();
        RectTransform& view = MakeBox("View", canvas, {0, 0, 400, 300});
        // The image gives the viewport a graphic of its own for the pointer to hit where the item
        // does not cover it.
        view.Owner().AddComponent<Image>();
        view.Owner().AddComponent<engine::RectMask2D>();
        // Anchored across the viewport's top edge with the pivot on that edge, the content grows
        // downward when its height changes, and position 0 means its top is in view.
        content = &MakeRect("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 1000}, {}});
        // The item covers the top 200 units of the content: the upper two thirds of the viewport.
        engine::Button& item =
            MakeImage("Item", *content, {0, 800, 400, 200}).Owner().AddComponent<engine::Button>();
        item.onClick.Subscribe([this] { clicks++; });
        RectTransform& bar = MakeBox("Bar", canvas, {400, 0, 20, 300});
        bar.Owner().AddComponent<Image>();
        RectTransform& handle = MakeRect("Handle", bar, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}});
        handle.Owner().AddComponent<Image>();
        // The handle's anchors are what the scrollbar moves, so its starting stretch over the
        // whole bar is only a placeholder.
        scrollbar = &bar.Owner().AddComponent<Scrollbar>([&](Scrollbar& s) { s.handleRect = &handle; });
        scroll = &view.Owner().AddComponent<ScrollRect>([&](ScrollRect& s) {
            s.content = content;
            s.verticalScrollbar = scrollbar;
        });
        // Wheel steps go to whatever lies under the pointer, so it is parked over the viewport
        // before a test starts.
        harness.PointerMove({200, 150});
    }

    float ScrolledDown() const { return content->AnchoredPosition().y; }

    RectTransform* content = nullptr;
    Scrollbar* scrollbar = nullptr;
    ScrollRect* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, WheelScrollsBySensitivityWithinTheContent) {
    struct Case {
        float sensitivity;
        std::vector<float> wheel;
        float scrolledDown;
    };
    // The position is clamped after each step and the excess is forgotten. In the last row 1000
    // units of scrolling stop at 700, and two steps back give 700 - 200 = 500, not 800.
    const Case cases[] = {
        {1, {-1}, 1},  // the default: one canvas unit per wheel step
        {20, {-3}, 60},
        {50, {-4, 1}, 150},
        {20, {5}, 0},          // already at the top
        {100, {-5, -5}, 700},  // stops at the bottom
        {100, {-5, -5, 2}, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "sensitivity " << c.sensitivity << ", " << c.wheel.size() << " steps");
        // The rows share one scroll view, so each starts again from the top.
        content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
        scroll->scrollSensitivity = c.sensitivity;
        for (float delta : c.wheel) {
            harness.Wheel(delta);
        }
        EXPECT_NEAR(c.scrolledDown, ScrolledDown(), 1e-3f);
        // The travel is 1000 - 300 = 700 units, so 60 scrolled down gives 1 - 60 / 700 = 0.914.
        // The bar's size is the visible share, 300 / 1000.
        EXPECT_NEAR(1.0f - c.scrolledDown / 700.0f, scroll->VerticalNormalizedPosition(), 1e-5f);
        EXPECT_NEAR(1.0f - c.scrolledDown / 700.0f, scrollbar->value, 1e-5f);
        EXPECT_NEAR(0.3f, scrollbar->size, 1e-5f);
    }
}

TEST_F(ScrollRectTest, WheelElsewhereLeavesTheContent) {
    scroll->scrollSensitivity = 20;
    harness.PointerMove({1000, 150});
    harness.Wheel(-3);
    EXPECT_EQ(0.0f, ScrolledDown());
}

TEST_F(ScrollRectTest, ShrinkingContentIsClampedBackIntoView) {
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(700.0f, ScrolledDown(), 1e-3f);
    // The travel drops to 500 - 300 = 200, so the old position of 700 is out of range. The clamped
    // value is read after a frame step, since no input arrives to move the content.
    content->SetSizeDelta({content->SizeDelta().x, 500});
    harness.Step();
    EXPECT_NEAR(200.0f, ScrolledDown(), 1e-3f);
    content->SetSizeDelta({content->SizeDelta().x, 120});  // shorter than the viewport: back at the top
    harness.Step();
    EXPECT_NEAR(0.0f, ScrolledDown(), 1e-3f);
}

TEST_F(ScrollRectTest, ScrollbarHidesWhileContentFitsOnlyWhenAutoHiding) {
    struct Case {
        ScrollRect::ScrollbarVisibility visibility;
        bool shownWhileFitting;
    };
    const Case cases[] = {{ScrollRect::ScrollbarVisibility::Permanent, true},
                          {ScrollRect::ScrollbarVisibility::AutoHide, false}};
    for (const Case& c : cases) {
        scroll->verticalScrollbarVisibility = c.visibility;
        // Content of 200 units fits the 300 unit viewport, so there is no travel and the wheel
        // must leave it at 0. Growing it back to 1000 has to bring a hidden bar back.
        content->SetSizeDelta({content->SizeDelta().x, 200});
        scroll->scrollSensitivity = 20;
        harness.Wheel(-3);
        EXPECT_EQ(0.0f, ScrolledDown());
        EXPECT_EQ(c.shownWhileFitting, scrollbar->Owner().ActiveSelf());
        content->SetSizeDelta({content->SizeDelta().x, 1000});
        harness.Step();
        EXPECT_TRUE(scrollbar->Owner().ActiveSelf());
    }
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointerAndCancelsTheClick) {
    // Without inertia the content stays where the pointer leaves it, which makes the position
    // after release exact.
    scroll->inertia = false;
    harness.PointerDown({200, 100});
    for (int i = 1; i <= 5; ++i) {
        // Moving the pointer up pulls the content up, which scrolls down. The first step of 30 is
        // already past the drag threshold, so all five steps count: 5 * 30 = 150.
        harness.PointerMove({200, 100.0f + 30.0f * static_cast<float>(i)});
    }
    EXPECT_NEAR(150.0f, ScrolledDown(), 1e-3f);
    harness.PointerUp({200, 250});
    harness.Step(10);
    EXPECT_NEAR(150.0f, ScrolledDown(), 1e-3f);
    EXPECT_EQ(0, clicks);

    // Dragging past the top stops there.
    harness.Drag({200, 250}, {200, 0});
    // The pointer moves down 250 units from a position of 150, which would give -100 without the
    // clamp.
    EXPECT_EQ(0.0f, ScrolledDown());
    // A press without a drag still clicks the item.
    harness.PointerDown({200, 250});
    harness.PointerUp({200, 250});
    // A total of one also shows that neither drag above counted as a click.
    EXPECT_EQ(1, clicks);
}

TEST_F(ScrollRectTest, ItemsScrolledOutOfTheViewportTakeNoPointer) {
    content->SetAnchoredPosition(
        {content->AnchoredPosition().x, 300});  // the item now lies at y 400..600, above the viewport
    // The point is inside the item's rectangle but above the viewport's top at 300, so the mask
    // has to reject it.
    harness.PointerDown({200, 450});
    harness.PointerUp({200, 450});
    EXPECT_EQ(0, clicks);
    EXPECT_FALSE(engine::EventSystem::Current(scene)->IsPointerOverGameObject());
    content->SetAnchoredPosition({content->AnchoredPosition().x, 150});  // half of it shows
    // The item now spans y 250 to 450, and 280 is in the part below the viewport's top.
    harness.PointerDown({200, 280});
    harness.PointerUp({200, 280});
    EXPECT_EQ(1, clicks);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesAndSlowsByTheDecelerationRate) {
    // This leaves 4700 units of travel, so the glide has room before the end of the content.
    content->SetSizeDelta({content->SizeDelta().x, 5000});
    harness.PointerDown({200, 100});
    for (int i = 1; i <= 4; ++i) {
        harness.PointerMove({200, 100.0f + 30.0f * static_cast<float>(i)});
    }
    harness.PointerUp({200, 220});
    float releasedAt = ScrolledDown();
    float speed = scroll->Velocity();
    // The pointer covered 120 units, so anything beyond that is glide that began with the release.
    EXPECT_GT(releasedAt, 120.0f);
    EXPECT_GT(speed, 500.0f);
    harness.Step(60);  // one second
    // The velocity keeps a factor of 0.135 per second, whatever speed it started with.
    EXPECT_NEAR(speed * 0.135f, scroll->Velocity(), speed * 1e-3f);
    EXPECT_GT(ScrolledDown(), releasedAt + 300.0f);
    harness.Step(600);
    // Decay alone only approaches zero, so an exact 0 needs a cut-off at low speed. The position
    // must then hold still.
    EXPECT_EQ(0.0f, scroll->Velocity());
    float stopped = ScrolledDown();
    harness.Step();
    EXPECT_EQ(stopped, ScrolledDown());
}

TEST_F(ScrollRectTest, DraggingTheScrollbarHandleScrollsTheContent) {
    // The bar needs its value and handle placed before the press, because the press has to land on
    // the handle.
    harness.Step();
    ASSERT_FLOAT_EQ(1.0f, scrollbar->value);
    // The handle fills the top 30% of the bar: y 210..300. Moving it 105 of its 210 units of travel
    // takes the view half way.
    harness.PointerDown({410, 250});
    harness.PointerMove({410, 200});
    // The grab point within the handle is kept. Centring the handle on the pointer would put its
    // bottom at 100 and give 100 / 210 = 0.476 instead of 0.5.
    harness.PointerMove({410, 145});
    harness.PointerUp({410, 145});
    EXPECT_NEAR(0.5f, scrollbar->value, 1e-4f);
    EXPECT_NEAR(350.0f, ScrolledDown(), 1e-2f);
    // The lower anchor is value times the free share, 0.5 * 0.7 = 0.35, and the upper adds the
    // size of 0.3.
    EXPECT_NEAR(0.35f, scrollbar->handleRect->AnchorMin().y, 1e-4f);
    EXPECT_NEAR(0.65f, scrollbar->handleRect->AnchorMax().y, 1e-4f);
}

}  // namespace
