/*
 * Scrolls the content by changing its anchoredPosition.y. Drags, the wheel, the scrollbar and the
 * glide all end in MoveClamped, which uses Measure and ClampCorrection to stay in bounds.
 * LateUpdate then measures the drag speed or advances the glide, and finally brings the scrollbar
 * up to date. Positions are in canvas units, so pointer pixels are divided by the canvas scale
 * first.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Overlaps smaller than this (canvas units) are not worth a correction.
constexpr float Tolerance = 1e-3f;
// Glides slower than this (canvas units per second) stop.
constexpr float StopSpeed = 1.0f;
// How fast the measured drag speed follows the pointer (per second).
constexpr float VelocitySmoothing = 10.0f;
}  // namespace

float ScrollRect::VerticalNormalizedPosition() const {
    std::optional<Extents> e = Measure();
    if (!e) {
        return 0.0f;
    }
    float range = e->contentHeight - e->viewHeight;
    // Nothing to scroll: dividing by a range near zero would give a meaningless position.
    if (range <= Tolerance) {
        return e->viewMin > e->contentMin ? 1.0f : 0.0f;
    }
    return (e->viewMin - e->contentMin) / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    std::optional<Extents> e = Measure();
    if (!e) {
        return;
    }
    // With the view at 0 and 200 tall, content 500 tall and value 1, the target is -300, which
    // puts the content's top at 200, level with the view's.
    float target =
        e->viewMin - std::clamp(value, 0.0f, 1.0f) * std::max(0.0f, e->contentHeight - e->viewHeight);
    MoveClamped(target - e->contentMin);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    velocity = 0.0f;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (RectTransform* moved = content.Get()) {
        dragging = true;
        // Starting from the press position counts the movement made before the drag threshold was
        // passed.
        dragStartPointerY = data.pressPosition.y / Canvas::ScaleFactorOf(Owner());
        dragStartContentY = moved->AnchoredPosition().y;
    }
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* moved = content.Get();
    if (!dragging || !moved) {
        return;
    }
    float pointerY = data.position.y / Canvas::ScaleFactorOf(Owner());
    // The target is worked out from the drag's start, not from the last event, so after a pull
    // past the end the content lines up with the pointer again on the way back.
    MoveClamped(dragStartContentY + (pointerY - dragStartPointerY) - moved->AnchoredPosition().y);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging = false;
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    // Scrolling up shows what lies above, so the content moves down.
    MoveClamped(-data.scrollDelta * scrollSensitivity);
}

void ScrollRect::Awake() {
    if (!viewport) {
        viewport = Owner().GetComponent<RectTransform>();
    }
}

void ScrollRect::OnEnable() {
    if (Scrollbar* scrollbar = verticalScrollbar.Get()) {
        // Remembered separately because verticalScrollbar is public and may point elsewhere by the
        // time OnDisable unsubscribes.
        subscribedScrollbar = scrollbar;
        scrollbarSubscription = scrollbar->onValueChanged.Subscribe([this](float value) {
            // Otherwise a running glide would carry the content away from the position the user
            // chose.
            StopMovement();
            SetVerticalNormalizedPosition(value);
        });
    }
}

void ScrollRect::OnDisable() {
    if (Scrollbar* scrollbar = subscribedScrollbar.Get()) {
        scrollbar->onValueChanged.Unsubscribe(scrollbarSubscription);
    }
    subscribedScrollbar = nullptr;
    dragging = false;
    velocity = 0.0f;
}

void ScrollRect::LateUpdate() {
    RectTransform* moved = content.Get();
    if (!moved) {
        return;
    }
    float deltaTime = GetScene().GetTime().UnscaledDeltaTime();
    if (dragging) {
        // A frame with no elapsed time has no measurable speed and would divide by zero.
        if (inertia && deltaTime > 0.0f) {
            float dragSpeed = (moved->AnchoredPosition().y - previousContentY) / deltaTime;
            // Blends towards the new speed to even out jerky input: at 0.02 s a frame, a drag at
            // 500 lifts a velocity of 0 to 100. The cap at 1 prevents overshoot in long frames.
            velocity += (dragSpeed - velocity) * std::min(1.0f, deltaTime * VelocitySmoothing);
        }
    } else {
        float shift = 0.0f;
        if (inertia) {
            // The power makes the decay independent of frame rate: at 0.135, a speed of 1000 falls
            // to 135 after one second.
            velocity *= std::pow(decelerationRate, deltaTime);
            velocity = std::abs(velocity) < StopSpeed ? 0.0f : velocity;
            shift = velocity * deltaTime;
        } else {
            velocity = 0.0f;
        }
        // Called even for a shift of 0, so content that changed size is brought back over the
        // viewport. Reaching an end stops the glide.
        if (MoveClamped(shift)) {
            velocity = 0.0f;
        }
    }
    // Taken after the move, as the baseline for the next frame's drag speed.
    previousContentY = moved->AnchoredPosition().y;
    UpdateScrollbar();
}

std::optional<ScrollRect::Extents> ScrollRect::Measure() const {
    const RectTransform* moved = content.Get();
    const RectTransform* view = viewport.Get();
    if (!moved || !view) {
        return std::nullopt;
    }
    Rect viewRect = view->GetRect();
    Rect contentRect = moved->GetRect();
    Extents e{viewRect.y, viewRect.height, contentRect.y, contentRect.height};
    if (e.contentHeight < e.viewHeight) {
        // With a view of 200, content of 100 and pivot 1, the bottom drops by 100 and the top
        // stays in place.
        e.contentMin -= (e.viewHeight - e.contentHeight) * moved->Pivot().y;
        e.contentHeight = e.viewHeight;
    }
    return e;
}

float ScrollRect::ClampCorrection(float shift) const {
    std::optional<Extents> e = Measure();
    if (!e) {
        return 0.0f;
    }
    float contentMin = e->contentMin + shift;
    float contentMax = contentMin + e->contentHeight;
    float viewMax = e->viewMin + e->viewHeight;
    // At most one of the two cases applies, since Measure never returns content shorter than the
    // view.
    if (contentMin > e->viewMin + Tolerance) {
        return e->viewMin - contentMin;
    }
    if (contentMax < viewMax - Tolerance) {
        return viewMax - contentMax;
    }
    return 0.0f;
}

bool ScrollRect::MoveClamped(float shift) {
    RectTransform* moved = content.Get();
    if (!moved) {
        return false;
    }
    float correction = ClampCorrection(shift);
    moved->SetAnchoredPosition(moved->AnchoredPosition() + Vec2{0.0f, shift + correction});
    return correction != 0.0f;
}

void ScrollRect::UpdateScrollbar() {
    Scrollbar* scrollbar = verticalScrollbar.Get();
    std::optional<Extents> e = Measure();
    if (!scrollbar || !e) {
        return;
    }
    bool fits = e->contentHeight <= e->viewHeight + Tolerance;
    if (verticalScrollbarVisibility == ScrollbarVisibility::AutoHide) {
        scrollbar->Owner().SetActive(!fits);
    }
    // A view of 200 over content of 500 gives a handle of 0.4.
    scrollbar->SetSize(e->contentHeight > 0.0f ? e->viewHeight / e->contentHeight : 1.0f);
    // A notification here would come back through the subscription and stop the glide every frame.
    scrollbar->SetValueWithoutNotify(VerticalNormalizedPosition());
}

}  // namespace engine
