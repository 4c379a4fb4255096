/*
 * Covers text layout from single widths up to the finished draw item. A measuring function
 * supplies widths, the wrapper breaks lines with it, and the text component uses both to give
 * lines and a preferred size in canvas units, which the draw list then scales to pixels. Most
 * expected values rest on a fixed metric that needs no real font, and the last test swaps that
 * metric for another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/TextWrapper.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Rect;
using engine::Text;
using engine::TextMeasurer;
using engine::TextWrapper;
using Lines = std::vector<std::string>;

// The fixed metric at font size 20: ASCII letters and spaces 10 wide, other characters 20.
float Width(std::string_view line) {
    return TextMeasurer::FixedWidth(line, 20.0f, false);
}

TEST(TextMeasureTest, FixedMetricCountsCodePointsNotBytes) {
    EXPECT_FLOAT_EQ(0.0f, TextMeasurer::FixedWidth("", 20.0f, false));
    // Five ASCII characters at 10 each; passing true adds no width.
    EXPECT_FLOAT_EQ(50.0f, TextMeasurer::FixedWidth("a 1.!", 20.0f, true));
    // "中" is 3 bytes, "é" 2 and "🍔" 4, each one character.
    EXPECT_FLOAT_EQ(70.0f, TextMeasurer::FixedWidth("a中é🍔", 20.0f, false));
    // The line height is 1.2 times the font size.
    EXPECT_FLOAT_EQ(24.0f, TextMeasurer::LineHeight(20.0f));
}

TEST(TextWrapTest, BreaksAtSpacesBetweenWordsAndAnywhereBetweenChineseCharacters) {
    struct Case {
        const char* text;
        float width;
        Lines expected;
    };
    // A line takes a piece as long as the total does not exceed the width. In the mixed row
    // "点击Start" is 40 + 50 = 90, and one more character would make 110. In the "go" row 20 + 10 +
    // 20 = 50 fits exactly. Empty text still gives one empty line.
    const Case cases[] = {
        {"Hello world", 60, {"Hello", "world"}},
        {"Hello world", 110, {"Hello world"}},  // exactly fits
        {"你好世界", 50, {"你好", "世界"}},
        {"你好，世界。", 60, {"你好，", "世界。"}},
        {"点击Start开始游戏",
         100,
         {"点击Start", "开始游戏"}},  // a word between Chinese characters stays whole
        {"买 burger 吧", 80, {"买", "burger", "吧"}},
        {"ab   cd", 40, {"ab", "cd"}},  // spaces at a break are dropped
        {"  ab", 100, {"ab"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // a word wider than the line breaks between letters
        {"go 汉堡包汉堡包", 50, {"go 汉", "堡包", "汉堡", "包"}},
        {"汉", 5, {"汉"}},  // a character wider than the line still goes in
        {"", 100, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, TextWrapper::Wrap(c.text, c.width, Width));
    }
}

class TextTest : public ui_testing::UiFixture {
protected:
    Text& MakeLabel(const std::string& content, Rect box) {
        engine::RectTransform& canvas = MakeCanvas();
        return MakeBox("Label", canvas, box).Owner().AddComponent<Text>([&](Text& t) {
            t.SetText(content);
            t.SetFontSize(20.0f);
        });
    }
};

TEST_F(TextTest, LinesFollowWrappingNewlinesAndTruncation) {
    struct Case {
        const char* label;
        bool wrapping;
        Text::OverflowMode overflow;
        float height;
        Lines expected;
    };
    // "第一行" is 60 wide, "aaaa bbbb cccc" 140; the rectangle is 100 wide.
    const Case cases[] = {
        {"wrapped, overflowing", true, Text::OverflowMode::Overflow, 10, {"第一行", "", "aaaa bbbb", "cccc"}},
        {"unwrapped keeps each paragraph whole",
         false,
         Text::OverflowMode::Overflow,
         10,
         {"第一行", "", "aaaa bbbb cccc"}},
        {"truncated to three whole lines",
         true,
         Text::OverflowMode::Truncate,
         72,
         {"第一行", "", "aaaa bbbb"}},
        {"truncated just short of three lines", true, Text::OverflowMode::Truncate, 71, {"第一行", ""}},
        {"truncated below one line", true, Text::OverflowMode::Truncate, 23, {}},
    };
    // The double newline leaves an empty paragraph, which keeps its own line and counts towards
    // the height.
    Text& label = MakeLabel("第一行\n\naaaa bbbb cccc", {0, 0, 100, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        label.SetWrapping(c.wrapping);
        label.overflow = c.overflow;
        // The lines are laid out in the rectangle passed in, so the label's own height of 10 plays
        // no part. At 24 a line, 72 holds three lines, 71 two and 23 none, while the overflowing
        // rows ignore the height.
        EXPECT_EQ(c.expected, label.LinesIn({0, 0, 100, c.height}));
    }
}

TEST_F(TextTest, PreferredSizeIsTheWidestLineAndTheWrappedHeight) {
    Text& label = MakeLabel("买 burger\nok", {0, 0, 60, 10});
    // The width is that of the longest paragraph before wrapping, 20 + 10 + 60, even though the
    // label is only 60 wide. The height does depend on wrapping at that width.
    EXPECT_FLOAT_EQ(90.0f, label.PreferredWidth());
    EXPECT_FLOAT_EQ(3 * 24.0f, label.PreferredHeight());  // "买", "burger", "ok"
    label.SetWrapping(false);
    EXPECT_FLOAT_EQ(2 * 24.0f, label.PreferredHeight());
    label.SetFontSize(40.0f);
    EXPECT_FLOAT_EQ(180.0f, label.PreferredWidth());
    EXPECT_FLOAT_EQ(2 * 48.0f, label.PreferredHeight());
    label.SetText("");
    // Empty text is a special case: the wrapper returns one empty line for it, yet the preferred
    // height is 0 and not one line.
    EXPECT_EQ(engine::Vec2(0.0f, 0.0f), label.PreferredSize());
}

TEST_F(TextTest, DrawItemCarriesWrappedLinesInPixels) {
    SetScreen(1280, 720);  // two thirds of a pixel per canvas unit
    Text& label = MakeLabel("汉堡 and 薯条", {30, 60, 90, 300});
    label.outlineWidth = 3.0f;
    label.alignment = engine::TextAnchor::MiddleCenter;
    std::vector<engine::UiDrawItem> items = engine::UiDrawList::Build(scene);
    ASSERT_EQ(1u, items.size());
    const engine::UiDrawItem& item = items[0];
    EXPECT_EQ(engine::UiDrawItem::Kind::Text, item.kind);
    // Breaks are decided in canvas units: "汉堡 and" is 80 wide and fits the 90, and the next word
    // does not.
    EXPECT_EQ((Lines{"汉堡 and", "薯条"}), item.lines);
    EXPECT_EQ("汉堡 and 薯条", item.text);
    EXPECT_EQ("Label", item.objectName);
    // Font size, line height, outline and rectangle are all multiplied by the same two thirds, so
    // the text keeps its proportions to its box.
    EXPECT_NEAR(20.0f * 2 / 3, item.fontSize, 1e-4f);
    EXPECT_NEAR(24.0f * 2 / 3, item.lineHeight, 1e-4f);
    EXPECT_NEAR(2.0f, item.outlineWidth, 1e-4f);
    EXPECT_NEAR(20.0f, item.screenRect.x, 1e-4f);
    EXPECT_NEAR(60.0f, item.screenRect.width, 1e-4f);
    EXPECT_EQ(engine::TextAnchor::MiddleCenter, item.alignment);
    // A text takes no pointer hits unless told to, so labels do not block what lies under them.
    EXPECT_FALSE(item.raycastTarget);
}

TEST_F(TextTest, PlatformMeasurerDecidesTheBreaks) {
    Text& label = MakeLabel("aa bb cc", {0, 0, 100, 10});
    EXPECT_EQ((Lines{"aa bb cc"}), label.LinesIn({0, 0, 100, 10}));
    EXPECT_FLOAT_EQ(80.0f, label.PreferredWidth());
    // A wide font: every byte 20 units.
    scene.Service<TextMeasurer>().SetMeasure(
        [](std::string_view line, float, bool) { return 20.0f * static_cast<float>(line.size()); });
    // The label itself has not changed since its lines were last read, so results from the old
    // measurer must not be reused. "aa bb" is 5 bytes and exactly 100 wide; the whole text is 160.
    EXPECT_EQ((Lines{"aa bb", "cc"}), label.LinesIn({0, 0, 100, 10}));
    EXPECT_FLOAT_EQ(160.0f, label.PreferredWidth());
}

}  // namespace
