#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;
struct UiDrawItem;

// Something the UI draws in its object's rectangle, and a possible target of pointer hits.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
    // Multiplies the colour; a Button's transition sets it at run time (not a setting).
    Color tint;

    RectTransform* GetRectTransform() const;
    // The colour as drawn: colour times tint, alpha also times the canvas groups' alpha.
    Color DrawColor(float groupAlpha) const;
    // Fills in what is particular to this kind of graphic, given its rectangle in canvas units and the
    // canvas' scale factor.
    virtual void Describe(UiDrawItem& item, const Rect& rect, float scale) const = 0;
};

}  // namespace engine
