/*
 * Builds one small UI scene per test and checks it three ways: as pixels in an offscreen
 * screenshot, as widths from the text measurer, and as the JSON the control protocol answers.
 * SetUp lays out the scene; drawing tests then call Shoot, which runs a frame, saves a PNG and
 * reads it back for probing. Boxes are given as x, y, width, height with y running up, while
 * pictures and reported rectangles count from the top, so the expected numbers depend on the
 * layout in SetUp. Moving a box there means recomputing probes, dark-pixel areas and the expected
 * JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "platform/headless/ControlProtocol.h"
#include "platform/headless/OffscreenRenderer.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/FontMeasure.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/platform/PixelReader.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Color;
using engine::Rect;
using nlohmann::json;
using testing_support::PixelReader;
using Rgba = PixelReader::Rgba;

// The canvas is laid out for this screen, so canvas units are the pixels of the offscreen picture.
constexpr int Width = 320;
constexpr int Height = 180;

const Color OrangeColor{0.9f, 0.5f, 0.1f, 1.0f};
const Color GreenColor{0.1f, 0.8f, 0.2f, 1.0f};
const Color BlueColor{0.0f, 0.0f, 1.0f, 1.0f};
const Color WhiteColor{1.0f, 1.0f, 1.0f, 1.0f};
const Color BlackColor{0.0f, 0.0f, 0.0f, 1.0f};
const Rgba Black{0, 0, 0};
// The colours above as bytes, rounded: 0.9 * 255 = 229.5 gives 230, and 0.5 * 255 = 127.5 gives
// 128. Near allows 2 per channel, which absorbs a renderer that rounds the other way.
const Rgba Orange{230, 128, 26};
const Rgba Green{26, 204, 51};
const Rgba Blue{0, 0, 255};
constexpr engine::FillMethod Radial = engine::FillMethod::Radial360;

// A small UI on a black screen (no camera): a button's swatch under a half-transparent veil, two
// quarter-filled dials turning opposite ways, two half-filled bars filling from their far side, an
// image half outside its mask, and two labels on paper.
class UiDrawingTest : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::RectTransform& canvas = MakeCanvas();
        canvas.Owner().GetComponent<engine::Canvas>()->referenceResolution = {Width, Height};
        MakeImage("Swatch", canvas, {10, 120, 60, 40}).color = OrangeColor;
        scene.Find("Swatch")->AddComponent<engine::Button>();
        // Made after the swatch so that it blends over it; they share x 40 to 70 and y 120 to 140.
        MakeImage("Veil", canvas, {40, 100, 60, 40}).color = {1.0f, 1.0f, 1.0f, 0.5f};
        MakeFill("Clockwise", canvas, {120, 100, 60, 60}, Radial, engine::FillOrigin::Top);
        MakeFill("Counter", canvas, {200, 100, 60, 60}, Radial, engine::FillOrigin::Top, false);
        MakeFill("Bar", canvas, {140, 75, 40, 20}, engine::FillMethod::Horizontal, engine::FillOrigin::Right);
        MakeFill("Column", canvas, {200, 75, 40, 20}, engine::FillMethod::Vertical, engine::FillOrigin::Top);
        engine::RectTransform& mask = MakeBox("Mask", canvas, {260, 110, 40, 40});
        mask.Owner().AddComponent<engine::RectMask2D>();
        // Placed relative to the mask, so it spans x 280 to 320 on the canvas while the mask ends
        // at 300: the left half shows, the right half is cut.
        MakeImage("Clipped", mask, {20, 0, 40, 40}).color = BlueColor;
        MakeLabel("Label", MakeImage("Paper", canvas, {10, 10, 120, 60}), BlackColor);
        MakeLabel("Outlined", MakeImage("Card", canvas, {150, 10, 120, 60}), WhiteColor).outlineWidth = 2.0f;
    }

    void MakeFill(const std::string& name, engine::RectTransform& parent, Rect box, engine::FillMethod method,
                  engine::FillOrigin origin, bool clockwise = true) {
        engine::Image& image = MakeImage(name, parent, box);
        image.color = GreenColor;
        image.fillMethod = method;
        image.fillOrigin = origin;
        image.fillClockwise = clockwise;
        // A quarter of a dial fills exactly one quadrant and half a bar exactly one side, so
        // probes can sit well away from the edges of the fill.
        image.fillAmount = method == engine::FillMethod::Radial360 ? 0.25f : 0.5f;
    }

    // "时间" centred on the whole of an image.
    engine::Text& MakeLabel(const std::string& name, engine::Image& paper, Color color) {
        engine::RectTransform& rect = MakeBox(name, *paper.GetRectTransform(), {0, 0, 120, 60});
        return rect.Owner().AddComponent<engine::Text>([&](engine::Text& text) {
            text.SetText("时间");
            text.SetFontSize(32.0f);
            text.alignment = engine::TextAnchor::MiddleCenter;
            text.color = color;
            text.outlineColor = BlackColor;
        });
    }

    // The frame runs first, so changes a test makes to the scene beforehand reach the picture. A
    // failed save is only recorded here and the reader is still returned, so callers must assert
    // Loaded() before reading pixels. PixelReader cannot be copied or moved, hence it is built in
    // the return statement.
    PixelReader Shoot(const std::string& name) {
        harness.Step();
        EXPECT_EQ(renderer.SaveScreenshot(scene, folder / name), "");
        return PixelReader(folder / name);
    }

    bool HasFont() { return platform::FontLocator::Locate("", folder.Path().string()).found; }

    // The image row of a UI y (UI y runs up from the bottom).
    static int Row(int y) { return Height - 1 - y; }

    // Declared before the renderer, whose initialiser uses its path; members are built in this
    // order and destroyed in reverse.
    testing_support::TempFolder folder;
    platform::OffscreenRenderer renderer{Width, Height, folder.Path().string(), ""};
};

TEST_F(UiDrawingTest, DrawsImagesTintedFilledAndClippedInScreenPixels) {
    PixelReader image = Shoot("ui.png");
    ASSERT_TRUE(image.Loaded());
    struct Probe {
        const char* what;
        int x, y;  // UI pixels, origin bottom-left
        Rgba expected;
    };
    // Points lie inside their areas, clear of edges. The first dial is centred on (150, 130), so
    // its probes are 12 pixels off in three quadrants. For the veil over the swatch, half of
    // orange's red plus half of white is 115 + 127.5, about 242.
    const Probe probes[] = {
        {"the swatch, counted from the bottom", 20, 150, Orange},
        {"the half-transparent veil over the swatch", 55, 130, {242, 191, 140}},
        {"the veil over the black screen", 90, 110, {128, 128, 128}},
        {"the clockwise quarter from the top", 162, 142, Green},
        {"left of the clockwise quarter", 138, 142, Black},
        {"below the clockwise quarter", 162, 118, Black},
        {"the counter-clockwise quarter from the top", 218, 142, Green},
        {"right of the counter-clockwise quarter", 242, 142, Black},
        {"the right half of the bar filled from the right", 170, 85, Green},
        {"the left half of the bar filled from the right", 150, 85, Black},
        {"the top half of the column filled from the top", 220, 90, Green},
        {"the bottom half of the column filled from the top", 220, 80, Black},
        {"the clipped image inside its mask", 290, 130, Blue},
        {"the clipped image outside its mask", 310, 130, Black},
    };
    for (const Probe& probe : probes) {
        EXPECT_TRUE(image.Near(probe.x, Row(probe.y), probe.expected)) << probe.what;
    }
    // Sums the strip right of the mask into one number, so a clipping error gives a single failure
    // instead of one per pixel. Column 300, right at the mask's edge, is left out.
    int drawnOutside = 0;
    for (int y = 110; y < 150; ++y) {
        for (int x = 301; x < Width; ++x) {
            drawnOutside += image.Near(x, Row(y), Black) ? 0 : 1;
        }
    }
    EXPECT_EQ(drawnOutside, 0) << "nothing of the clipped image shows beyond its mask";
}

TEST_F(UiDrawingTest, DrawsChineseTextInItsRectangleWithItsOutline) {
    if (!HasFont()) {
        GTEST_SKIP()
            << "no CJK font is installed (fonts-noto-cjk or fonts-wqy-microhei), so text is not drawn";
    }
    PixelReader image = Shoot("text.png");
    ASSERT_TRUE(image.Loaded());
    // Both labels fill their paper, rows 110 to 170 of the picture; two glyphs of 32 pixels in the middle.
    EXPECT_GT(image.CountDark(10, 110, 130, 170, 80), 150) << "the black label";
    // Two glyphs of 32 pixels centred in a box 120 wide span roughly x 38 to 102, so columns 10 to
    // 29 stay clear.
    EXPECT_EQ(image.CountDark(10, 110, 30, 170, 80), 0) << "nothing at the left of the centred label";
    // Likewise the line is about 32 pixels tall around row 140, starting near row 124, below the
    // rows counted here.
    EXPECT_EQ(image.CountDark(10, 110, 130, 118, 80), 0) << "nothing above the centred label";
    // The glyphs are white here, so they add nothing to the dark count; the outline has to supply
    // it.
    EXPECT_GT(image.CountDark(150, 110, 270, 170, 80), 150) << "the white label's black outline";
}

// Copies of the glyphs moved by a fraction of a pixel would hide under the glyphs themselves.
TEST_F(UiDrawingTest, AnOutlineThinnerThanAPixelStillShows) {
    if (!HasFont()) {
        GTEST_SKIP() << "no CJK font is installed (fonts-noto-cjk or fonts-wqy-microhei)";
    }
    // One canvas unit is one pixel in this picture, so this is about a sixth of a pixel, yet the
    // test expects as many dark pixels as it does for the 2-unit outline.
    scene.Find("Outlined")->GetComponent<engine::Text>()->outlineWidth = 0.16f;
    PixelReader image = Shoot("thin.png");
    ASSERT_TRUE(image.Loaded());
    EXPECT_GT(image.CountDark(150, 110, 270, 170, 80), 150) << "the white label's black outline";
}

TEST_F(UiDrawingTest, FontMeasuresTextWhileItLivesAndTheFixedMetricAfterwards) {
    if (!HasFont()) {
        GTEST_SKIP() << "no CJK font is installed (fonts-noto-cjk or fonts-wqy-microhei)";
    }
    // Fetched once and kept across the block below: the same reference has to answer with the
    // font's widths inside it and with the fixed ones after it.
    const engine::TextMeasurer& measurer = scene.Service<engine::TextMeasurer>();
    {
        const platform::FontMeasure measure(scene, renderer.Drawer().Texts());
        ASSERT_TRUE(measure.Installed());
        // Only a proportional font tells these apart; the fixed metric gives four narrow and four
        // wide letters the same width, as the last check shows.
        EXPECT_LT(measurer.LineWidth("iiii", 20.0f, false), measurer.LineWidth("WWWW", 20.0f, false));
        EXPECT_GT(measurer.LineWidth("时间", 40.0f, false), measurer.LineWidth("时间", 20.0f, false));
    }
    EXPECT_EQ(measurer.LineWidth("iiii", 20.0f, false), measurer.LineWidth("WWWW", 20.0f, false))
        << "the fixed metric is back once the font is gone";
}

// Needs no font check, since a text is reported with its box and not with the extent of its
// glyphs.
TEST_F(UiDrawingTest, StateReportsTheVisibleUiFromTheTopLeftCorner) {
    // Twice the canvas' reference size: every rectangle doubles.
    platform::RunSettings settings;
    settings.screenWidth = 2 * Width;
    settings.screenHeight = 2 * Height;
    platform::ControlProtocol protocol(scene, settings, nullptr, nullptr);
    const json state = json::parse(protocol.Handle("state"));
    EXPECT_EQ(state["protocol"], 2);

    // Array comparison makes the order count: objects come in the order they were made, a child
    // after its parent. The swatch's top edge is at y 160, 20 below the top of the canvas, so it
    // doubles to 40. The clipped image reports only its visible 20 units, doubled to 40. The
    // canvas and the mask, which have no image or text, get no entry.
    const json expected = json::parse(R"([
        {"name": "Swatch", "kind": "image", "rect": [20, 40, 120, 80], "interactable": true},
        {"name": "Veil", "kind": "image", "rect": [80, 80, 120, 80], "interactable": false},
        {"name": "Clockwise", "kind": "image", "rect": [240, 40, 120, 120], "interactable": false},
        {"name": "Counter", "kind": "image", "rect": [400, 40, 120, 120], "interactable": false},
        {"name": "Bar", "kind": "image", "rect": [280, 170, 80, 40], "interactable": false},
        {"name": "Column", "kind": "image", "rect": [400, 170, 80, 40], "interactable": false},
        {"name": "Clipped", "kind": "image", "rect": [560, 60, 40, 80], "interactable": false},
        {"name": "Paper", "kind": "image", "rect": [20, 220, 240, 120], "interactable": false},
        {"name": "Label", "kind": "text", "text": "时间", "rect": [20, 220, 240, 120], "interactable": false},
        {"name": "Card", "kind": "image", "rect": [300, 220, 240, 120], "interactable": false},
        {"name": "Outlined", "kind": "text", "text": "时间", "rect": [300, 220, 240, 120], "interactable": false}
    ])");
    EXPECT_EQ(state["ui"], expected) << state["ui"].dump(1);
}

}  // namespace
