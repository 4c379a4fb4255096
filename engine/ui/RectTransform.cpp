/*
 * Turns anchors, pivot and offsets into rectangles, and sizes or edge distances back into those
 * fields. GetRect climbs the parents to a root canvas and applies RectIn at each level on the way
 * back, so its cost grows with depth. Results are not cached, so a changed field shows at the next
 * call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect RectTransform::GetRect() const {
    // The root canvas supplies its own rectangle, which ends the recursion.
    if (const Canvas* canvas = Owner().GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        return canvas->CanvasRect();
    }
    const RectTransform* parent = ParentRect();
    // Without a parent rectangle the anchors have no span, and sizeDelta alone gives the unscaled
    // size.
    return RectIn(parent ? parent->GetRect() : Rect{});
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    // In a 200x100 parent at the origin, with centred anchors and pivot and sizeDelta 100x50, the
    // corner is (50, 25). A localScale of 2 makes it 200x100 with the corner at (0, 0), as the
    // pivot stays put.
    Vec2 parentSize = parentRect.Size();
    Vec2 low = parentRect.Min() + Vec2{anchorMin.x * parentSize.x, anchorMin.y * parentSize.y};
    Vec2 high = parentRect.Min() + Vec2{anchorMax.x * parentSize.x, anchorMax.y * parentSize.y};
    Vec2 size = high - low + sizeDelta;
    Vec2 reference = low + Vec2{(high.x - low.x) * pivot.x, (high.y - low.y) * pivot.y};
    Vec2 scaled{size.x * localScale.x, size.y * localScale.y};
    Vec2 corner = reference + anchoredPosition - Vec2{scaled.x * pivot.x, scaled.y * pivot.y};
    return {corner.x, corner.y, scaled.x, scaled.y};
}

Rect RectTransform::ScreenRect() const {
    return GetRect().Scaled(Canvas::ScaleFactorOf(Owner()));
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->Owner().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    bool farEdge = edge == Edge::Top || edge == Edge::Right;
    Vec2 anchorsMin = anchorMin;
    Vec2 anchorsMax = anchorMax;
    Vec2 sizes = sizeDelta;
    Vec2 position = anchoredPosition;
    AxisOf(anchorsMin, axis) = farEdge ? 1.0f : 0.0f;
    AxisOf(anchorsMax, axis) = AxisOf(anchorsMin, axis);
    AxisOf(sizes, axis) = size;
    float pivotOnAxis = AxisOf(pivot, axis);
    // For Top with inset 10, size 30 and pivot 0.5 this gives -25, so the rectangle spans 10 to 40
    // below the parent's top.
    AxisOf(position, axis) = farEdge ? -inset - size * (1.0f - pivotOnAxis) : inset + size * pivotOnAxis;
    SetAnchorMin(anchorsMin);
    SetAnchorMax(anchorsMax);
    SetSizeDelta(sizes);
    SetAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* parent = ParentRect();
    float parentSize = parent ? AxisOf(parent->GetRect().Size(), axis) : 0.0f;
    Vec2 sizes = sizeDelta;
    // A 200 wide parent with anchors 0 to 1 and a wanted size of 150 gives a sizeDelta of -50. The
    // size is the one before localScale.
    AxisOf(sizes, axis) = size - parentSize * (AxisOf(anchorMax, axis) - AxisOf(anchorMin, axis));
    SetSizeDelta(sizes);
}

}  // namespace engine
