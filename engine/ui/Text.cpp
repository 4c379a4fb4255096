/*
 * Turns a label's string and font settings into measured lines and sizes for layout and drawing.
 * Queries for lines and heights go through CachedLines, PreferredWidth keeps its own cached
 * number, and both get their storage from Cache, which empties it when an input differs. Line
 * breaking is left to TextWrapper and widths to the scene's TextMeasurer, so measuring needs a
 * scene to reach that service. Everything is computed in canvas units; Describe alone converts to
 * pixels.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/ui/LayoutField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/TextWrapper.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

namespace {
// Slack for float sums of line heights, so a rectangle exactly n lines tall keeps n lines.
constexpr float FitTolerance = 1e-3f;
}  // namespace

Text::Text() {
    color = {0.2f, 0.2f, 0.2f, 1.0f};
    raycastTarget = false;
}

void Text::SetText(std::string value) {
    SetLayoutField(*this, text, std::move(value));
}

void Text::SetFontSize(float value) {
    SetLayoutField(*this, fontSize, value);
}

void Text::SetBold(bool value) {
    SetLayoutField(*this, bold, value);
}

void Text::SetWrapping(bool value) {
    SetLayoutField(*this, wrapping, value);
}

float Text::LineHeight() const {
    return TextMeasurer::LineHeight(fontSize);
}

std::vector<std::string> Text::LinesForWidth(float width) const {
    return CachedLines(width);
}

std::vector<std::string> Text::LinesIn(const Rect& rect) const {
    // Works on a copy, so cutting lines off below leaves the cached list whole for height queries.
    std::vector<std::string> lines = LinesForWidth(rect.width);
    if (overflow == OverflowMode::Truncate && LineHeight() > 0.0f) {
        // At font size 24 a line is 28.8 high, so a height of 86.4 keeps 3 lines and 80 keeps 2. A
        // negative height is raised to 0 first, because casting a negative float to an unsigned
        // type is undefined.
        auto fitting =
            static_cast<std::size_t>(std::max(0.0f, std::floor(rect.height / LineHeight() + FitTolerance)));
        // The smaller count wins, since resizing upwards would append empty lines.
        lines.resize(std::min(lines.size(), fitting));
    }
    return lines;
}

float Text::PreferredWidth() const {
    Measured& measured = Cache();
    if (!measured.preferredWidth) {
        float widest = 0.0f;
        if (!text.empty()) {
            for (std::string_view paragraph : TextWrapper::Paragraphs(text)) {
                widest = std::max(widest, LineWidth(paragraph));
            }
        }
        // Stored for empty text too, where 0 is a valid answer and not a missing one.
        measured.preferredWidth = widest;
    }
    return *measured.preferredWidth;
}

float Text::PreferredHeightForWidth(float width) const {
    return static_cast<float>(CachedLines(width).size()) * LineHeight();
}

float Text::PreferredHeight() const {
    const RectTransform* rect = GetRectTransform();
    return PreferredHeightForWidth(rect ? rect->GetRect().width : PreferredWidth());
}

void Text::Describe(UiDrawItem& item, const Rect& rect, float scale) const {
    item.kind = UiDrawItem::Kind::Text;
    item.text = text;
    item.lines = LinesIn(rect);
    // Lines were already broken in canvas units, so the scale enlarges the text without moving its
    // breaks.
    item.fontSize = fontSize * scale;
    item.lineHeight = LineHeight() * scale;
    item.bold = bold;
    item.alignment = alignment;
    item.outlineColor = outlineColor;
    item.outlineWidth = outlineWidth * scale;
}

Text::Measured& Text::Cache() const {
    int version = GetScene().Service<TextMeasurer>().Version();
    // Compared by value, so a change is noticed however the field was written. The initial
    // measurerVersion of -1 matches no real version, which start at 0 and rise.
    if (cache.text != text || cache.fontSize != fontSize || cache.bold != bold ||
        cache.wrapping != wrapping || cache.measurerVersion != version) {
        cache = Measured{text, fontSize, bold, wrapping, version, std::nullopt, std::nullopt, {}};
    }
    return cache;
}

const std::vector<std::string>& Text::CachedLines(float width) const {
    Measured& measured = Cache();
    // Only the last width is remembered, and an unset linesWidth equals no float. The returned
    // reference holds its contents until a call with another width or a changed setting refills
    // the list.
    if (measured.linesWidth == width) {
        return measured.lines;
    }
    measured.lines.clear();
    measured.linesWidth = width;
    // Paragraphs would return one empty piece here; returning early gives empty text no lines and
    // so no height.
    if (text.empty()) {
        return measured.lines;
    }
    auto measure = [this](std::string_view line) { return LineWidth(line); };
    for (std::string_view paragraph : TextWrapper::Paragraphs(text)) {
        if (!wrapping) {
            measured.lines.emplace_back(paragraph);
            continue;
        }
        std::vector<std::string> wrapped = TextWrapper::Wrap(paragraph, width, measure);
        measured.lines.insert(measured.lines.end(), std::make_move_iterator(wrapped.begin()),
                              std::make_move_iterator(wrapped.end()));
    }
    return measured.lines;
}

float Text::LineWidth(std::string_view line) const {
    return GetScene().Service<TextMeasurer>().LineWidth(line, fontSize, bold);
}

}  // namespace engine
