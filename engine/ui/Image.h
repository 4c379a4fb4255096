#pragma once

#include <string>

#include "engine/data/FieldList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

namespace engine {

// A sprite or plain rectangle filling its rectangle; `sprite` names a picture as SpriteRenderer's does.
// A fill draws fillAmount (0..1) of it from fillOrigin: of its width or height, or of a full turn.
class Image : public Graphic {
public:
    std::string sprite;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Simple;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    FillOrigin fillOrigin = FillOrigin::Top;

    // Fills in the sprite and fill of the draw item.
    void Describe(UiDrawItem& item, const Rect& rect, float scale) const override;

    static void DeclareFields(FieldList<Image>& fields) {
        fields.Add("color", &Image::color)
            .Add("raycastTarget", &Image::raycastTarget)
            .Add("sprite", &Image::sprite)
            .Add("preserveAspect", &Image::preserveAspect)
            .AddEnum("fillMethod", &Image::fillMethod, {"Simple", "Horizontal", "Vertical", "Radial360"})
            .Add("fillAmount", &Image::fillAmount).Between(0, 1)
            .Add("fillClockwise", &Image::fillClockwise)
            .AddEnum("fillOrigin", &Image::fillOrigin, {"Bottom", "Right", "Top", "Left"});
    }
};

}  // namespace engine
