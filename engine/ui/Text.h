#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A UI label. Sizes are canvas units; the scene's TextMeasurer measures it. With wrapping on, lines break
// to fit the rectangle's width; Truncate drops the lines that do not fit its height.
class Text : public Graphic {
public:
    enum class OverflowMode { Overflow, Truncate };

    TextAnchor alignment = TextAnchor::UpperLeft;
    OverflowMode overflow = OverflowMode::Overflow;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;

    Text();

    const std::string& GetText() const { return text; }
    float FontSize() const { return fontSize; }
    bool Bold() const { return bold; }
    bool Wrapping() const { return wrapping; }
    // These change the text's size, so each marks the UI's layout for a rebuild when the value changes.
    void SetText(std::string value);
    void SetFontSize(float value);
    void SetBold(bool value);
    void SetWrapping(bool value);

    // Distance between two lines' tops.
    float LineHeight() const;
    // The lines for a width: broken at '\n', and wrapped to the width when wrapping is on.
    std::vector<std::string> LinesForWidth(float width) const;
    // The lines as drawn in a rectangle, truncated to its height when overflow is Truncate.
    std::vector<std::string> LinesIn(const Rect& rect) const;
    // Width of the widest line without wrapping.
    float PreferredWidth() const;
    // Height of the lines wrapped at a width.
    float PreferredHeightForWidth(float width) const;
    // Height of the lines wrapped at the current width of the rectangle.
    float PreferredHeight() const;
    // Both preferred sizes, as a layout reads them.
    Vec2 PreferredSize() const { return {PreferredWidth(), PreferredHeight()}; }

    // Fills in the lines, font and outline of the draw item, in pixels.
    void Describe(UiDrawItem& item, const Rect& rect, float scale) const override;

    static void DeclareFields(FieldList<Text>& fields) {
        fields.Add("text", &Text::text)
            .Add("fontSize", &Text::fontSize).Above(0)
            .Add("bold", &Text::bold)
            .Add("color", &Text::color)
            .AddEnum("alignment", &Text::alignment, TextAnchorNames())
            .Add("wrapping", &Text::wrapping)
            .AddEnum("overflow", &Text::overflow, {"Overflow", "Truncate"})
            .Add("outlineColor", &Text::outlineColor)
            .Add("outlineWidth", &Text::outlineWidth).AtLeast(0)
            .Add("raycastTarget", &Text::raycastTarget);
    }

private:
    std::string text;
    float fontSize = 24.0f;
    bool bold = false;
    bool wrapping = true;

    // Measured lines and widths, kept while the text and its settings stay the same: layouts ask often.
    struct Measured {
        std::string text;
        float fontSize = 0.0f;
        bool bold = false;
        bool wrapping = false;
        int measurerVersion = -1;
        std::optional<float> preferredWidth;
        std::optional<float> linesWidth;
        std::vector<std::string> lines;
    };

    // The cache, emptied first if what it was measured from changed.
    Measured& Cache() const;
    const std::vector<std::string>& CachedLines(float width) const;
    float LineWidth(std::string_view line) const;

    mutable Measured cache;
};

}  // namespace engine
