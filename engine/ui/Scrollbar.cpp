/*
 * Keeps a handle's vertical anchors in step with value and size. Drags go through SetValue and so
 * notify listeners, while SetValueWithoutNotify lets a scroll view report its position without an
 * echo.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Scrollbar::SetValue(float newValue) {
    float previous = value;
    SetValueWithoutNotify(newValue);
    // Compared after clamping, so SetValue(1.5) on a bar already at 1 raises nothing.
    if (value != previous) {
        onValueChanged.Invoke(value);
    }
}

void Scrollbar::SetValueWithoutNotify(float newValue) {
    value = std::clamp(newValue, 0.0f, 1.0f);
    UpdateHandle();
}

void Scrollbar::SetSize(float newSize) {
    size = std::clamp(newSize, 0.0f, 1.0f);
    UpdateHandle();
}

void Scrollbar::OnBeginDrag(const PointerEventData& data) {
    dragStartValue = value;
    dragStartY = CanvasY(data.pressPosition.y);
}

void Scrollbar::OnDrag(const PointerEventData& data) {
    const RectTransform* track = Owner().GetComponent<RectTransform>();
    // The handle can travel only the track it leaves free: 200 tall with size 0.2 leaves 160, so
    // dragging 80 adds 0.5.
    float travel = track ? track->GetRect().height * (1.0f - size) : 0.0f;
    if (travel > 0.0f) {
        SetValue(dragStartValue + (CanvasY(data.position.y) - dragStartY) / travel);
    }
}

void Scrollbar::OnEnable() {
    UpdateHandle();
}

void Scrollbar::UpdateHandle() {
    if (RectTransform* handle = handleRect.Get()) {
        // Clamped again because both fields are public.
        float clampedSize = std::clamp(size, 0.0f, 1.0f);
        float low = std::clamp(value, 0.0f, 1.0f) * (1.0f - clampedSize);
        handle->SetAnchorMin({handle->AnchorMin().x, low});
        handle->SetAnchorMax({handle->AnchorMax().x, low + clampedSize});
    }
}

float Scrollbar::CanvasY(float screenY) const {
    return screenY / Canvas::ScaleFactorOf(Owner());
}

}  // namespace engine
