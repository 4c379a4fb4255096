#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// One visible image or text of the UI, in screen pixels (origin bottom-left), ready for the platform to
// draw and for the control protocol to report.
struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;

    std::int64_t objectId = 0;
    std::string objectName;
    // Under an interactable Button whose canvas groups allow interaction.
    bool interactable = false;
    bool raycastTarget = false;
    Rect screenRect;
    // Drawing is limited to clipRect (inside a RectMask2D).
    bool clipped = false;
    Rect clipRect;
    // Turned counter-clockwise by this many degrees about rotationPivot (screen pixels).
    float rotationDegrees = 0.0f;
    Vec2 rotationPivot;
    // The graphic's colour, times its tint and the canvas groups' alpha.
    Color color;

    // Image.
    std::string sprite;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Simple;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    FillOrigin fillOrigin = FillOrigin::Top;

    // Text: the full text, and the lines to draw from the top of the rectangle down.
    std::string text;
    std::vector<std::string> lines;
    float fontSize = 0.0f;    // pixels
    float lineHeight = 0.0f;  // pixels from one line's top to the next
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color outlineColor;
    float outlineWidth = 0.0f;  // pixels; 0 draws no outline
};

}  // namespace engine
