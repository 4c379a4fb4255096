#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/ui/LayoutField.h"
#include "engine/ui/Rect.h"

namespace engine {

// The rectangle of a UI object, laid out inside its parent's rectangle. Anchors are fractions of the
// parent rectangle, the pivot a fraction of this one; sizeDelta is the size beyond the anchors' span and
// anchoredPosition the pivot's offset from the anchors' reference point. Units are canvas units.
// The parent is the object's Transform parent; the Transform's own position and scale are not used.
// localScale grows or shrinks the laid-out rectangle about its pivot (children follow); rotation turns
// what the object itself draws about its pivot, counter-clockwise in degrees (children and hits do not).
class RectTransform : public Component {
public:
    enum class Edge { Left, Right, Top, Bottom };

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    Vec2 Pivot() const { return pivot; }
    Vec2 SizeDelta() const { return sizeDelta; }
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    Vec2 LocalScale() const { return localScale; }
    float Rotation() const { return rotation; }
    // Each setter marks the UI's layout for a rebuild when the value changes.
    void SetAnchorMin(Vec2 value) { SetLayoutField(*this, anchorMin, value); }
    void SetAnchorMax(Vec2 value) { SetLayoutField(*this, anchorMax, value); }
    void SetPivot(Vec2 value) { SetLayoutField(*this, pivot, value); }
    void SetSizeDelta(Vec2 value) { SetLayoutField(*this, sizeDelta, value); }
    void SetAnchoredPosition(Vec2 value) { SetLayoutField(*this, anchoredPosition, value); }
    void SetLocalScale(Vec2 value) { SetLayoutField(*this, localScale, value); }
    void SetRotation(float value) { SetLayoutField(*this, rotation, value); }

    // This rectangle in canvas units, origin at the canvas' bottom-left corner.
    Rect GetRect() const;
    // This rectangle given the parent's rectangle (the same units).
    Rect RectIn(const Rect& parentRect) const;
    // This rectangle in screen pixels, origin at the bottom-left corner of the screen.
    Rect ScreenRect() const;
    // The parent object's RectTransform, if it has one.
    RectTransform* ParentRect() const;

    // Anchors both ends of an axis to one parent edge and places the rectangle `inset` from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Sets the size along an axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    static void DeclareFields(FieldList<RectTransform>& fields) {
        fields.Add("anchorMin", &RectTransform::anchorMin)
            .Add("anchorMax", &RectTransform::anchorMax)
            .Add("pivot", &RectTransform::pivot)
            .Add("sizeDelta", &RectTransform::sizeDelta)
            .Add("anchoredPosition", &RectTransform::anchoredPosition)
            .Add("localScale", &RectTransform::localScale)
            .Add("rotation", &RectTransform::rotation);
    }

private:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchoredPosition;
    Vec2 localScale{1.0f, 1.0f};
    float rotation = 0.0f;
};

}  // namespace engine
