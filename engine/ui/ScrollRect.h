#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

// A vertical scroll view: moves `content` up and down behind `viewport` (this object's rectangle when
// unset) by dragging, the wheel (scrollSensitivity canvas units per wheel step) and a linked scrollbar.
// The content is clamped so that it always covers the viewport; content shorter than the viewport stays
// where its pivot puts it. After a drag it glides on, its speed falling by decelerationRate each second.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class ScrollbarVisibility { Permanent, AutoHide };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    Ref<Scrollbar> verticalScrollbar;
    // AutoHide deactivates the scrollbar's object while the content fits the viewport.
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;

    // 0 shows the content's bottom, 1 its top.
    float VerticalNormalizedPosition() const;
    // Scrolls to a normalized position (clamped to 0..1).
    void SetVerticalNormalizedPosition(float value);
    // Canvas units per second the content glides at.
    float Velocity() const { return velocity; }
    void StopMovement() { velocity = 0.0f; }

    // Pointer events: a press stops the glide, a drag moves the content, the wheel scrolls it.
    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

    static void DeclareFields(FieldList<ScrollRect>& fields) {
        fields.Add("content", &ScrollRect::content)
            .Add("viewport", &ScrollRect::viewport)
            .Add("verticalScrollbar", &ScrollRect::verticalScrollbar)
            .AddEnum("verticalScrollbarVisibility", &ScrollRect::verticalScrollbarVisibility,
                     {"Permanent", "AutoHide"})
            .Add("inertia", &ScrollRect::inertia)
            .Add("decelerationRate", &ScrollRect::decelerationRate).Between(0, 1)
            .Add("scrollSensitivity", &ScrollRect::scrollSensitivity).AtLeast(0);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // The viewport's and the content's vertical extent; content shorter than the viewport counts as
    // viewport-tall, grown around its pivot.
    struct Extents {
        float viewMin = 0.0f;
        float viewHeight = 0.0f;
        float contentMin = 0.0f;
        float contentHeight = 0.0f;
    };
    std::optional<Extents> Measure() const;
    // The further move that keeps the content over the viewport after it moved by `shift`.
    float ClampCorrection(float shift) const;
    // Moves the content by `shift` and as much more as clamping asks; true when clamping stepped in.
    bool MoveClamped(float shift);
    void UpdateScrollbar();

    float velocity = 0.0f;
    bool dragging = false;
    float dragStartPointerY = 0.0f;
    float dragStartContentY = 0.0f;
    float previousContentY = 0.0f;
    Ref<Scrollbar> subscribedScrollbar;
    Event<float>::Handle scrollbarSubscription = 0;
};

}  // namespace engine
