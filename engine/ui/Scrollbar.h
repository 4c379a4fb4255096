#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A vertical scrollbar: a handle sliding in its object's rectangle. Value 0 puts the handle at the bottom
// and 1 at the top; size is the handle's share of the track (0..1). Dragging moves the handle.
class Scrollbar : public Component, public IBeginDragHandler, public IDragHandler {
public:
    Ref<RectTransform> handleRect;
    float value = 0.0f;
    float size = 0.2f;

    // Raised with the new value when a drag or SetValue changes it.
    Event<float> onValueChanged;

    // Sets the value (clamped to 0..1), moves the handle and raises onValueChanged if it changed.
    void SetValue(float newValue);
    // Sets the value and moves the handle without raising onValueChanged (for whoever drives the bar).
    void SetValueWithoutNotify(float newValue);
    // Sets the handle's share of the track (clamped to 0..1).
    void SetSize(float newSize);

    // Pointer events: dragging moves the handle by as much as the pointer moved.
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    static void DeclareFields(FieldList<Scrollbar>& fields) {
        fields.Add("handleRect", &Scrollbar::handleRect)
            .Add("value", &Scrollbar::value).Between(0, 1)
            .Add("size", &Scrollbar::size).Between(0, 1);
    }

protected:
    void OnEnable() override;

private:
    // Anchors the handle to its place on the track.
    void UpdateHandle();
    // A screen height in pixels in this canvas' units.
    float CanvasY(float screenY) const;

    float dragStartValue = 0.0f;
    float dragStartY = 0.0f;
};

}  // namespace engine
