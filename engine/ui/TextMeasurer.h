#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/Scene.h"

namespace engine {

// Measures single lines of UI text in canvas units. The platform puts its font's measure here; the
// default is a fixed metric that keeps headless layouts deterministic: each code point is half the font
// size wide when it is ASCII and the full font size otherwise.
class TextMeasurer : public SceneService {
public:
    using Measure = std::function<float(std::string_view text, float fontSize, bool bold)>;

    static constexpr float LineSpacing = 1.2f;

    // Replaces the measure (with the platform's font); texts measure themselves again.
    void SetMeasure(Measure value) {
        measure = std::move(value);
        ++version;
    }
    // Changes whenever the measure is replaced, so that texts know their cached sizes are stale.
    int Version() const { return version; }
    // Width of one line of text (no line breaks in it).
    float LineWidth(std::string_view text, float fontSize, bool bold) const {
        return measure(text, fontSize, bold);
    }
    // Distance between the baselines of two lines.
    static float LineHeight(float fontSize) { return fontSize * LineSpacing; }
    // The fixed metric.
    static float FixedWidth(std::string_view text, float fontSize, bool bold);

private:
    Measure measure = FixedWidth;
    int version = 0;
};

}  // namespace engine
