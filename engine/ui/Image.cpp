/*
 * Copies the image's sprite and fill settings into a draw item, clamping the fill amount because
 * code can set the public field beyond 0..1.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/UiDrawItem.h"

namespace engine {

void Image::Describe(UiDrawItem& item, const Rect&, float) const {
    item.kind = UiDrawItem::Kind::Image;
    item.sprite = sprite;
    item.preserveAspect = preserveAspect;
    item.fillMethod = fillMethod;
    item.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    item.fillClockwise = fillClockwise;
    item.fillOrigin = fillOrigin;
}

}  // namespace engine
