#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"
#include "engine/ui/LayoutField.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct LayoutNode;
class RectTransform;

// Lines up the object's children in a row or a column. Along the line, each child gets a size between
// its min and preferred size as the room allows, and room beyond the preferred sizes goes to the
// flexible children in proportion; across the line, a child fills the inner size within its min and
// (when flexible) the full size. A child's sizes come from its content when the group controls that
// axis, otherwise from its own size; force-expand makes every child at least 1 flexible. Children that
// are inactive or marked ignoreLayout are left alone.
class HorizontalOrVerticalLayoutGroup : public Component {
public:
    // Each setter marks the UI's layout for a rebuild when a value changes.
    void SetPadding(float left, float right, float top, float bottom);
    void SetSpacing(float value) { SetLayoutField(*this, spacing, value); }
    void SetChildAlignment(TextAnchor value) { SetLayoutField(*this, childAlignment, value); }
    // Whether the group sizes its children (rather than only placing them), per axis.
    void SetControlChildSize(bool width, bool height);
    // Whether every child counts as at least 1 flexible, per axis.
    void SetChildForceExpand(bool width, bool height);

    // Works out the group's own min, preferred and flexible size along an axis from its children's
    // (into node.totals); the layout pass runs it children first.
    void CalculateLayoutInput(LayoutNode& node, int axis) const;
    // Places and sizes the children along an axis inside node.computed; the pass runs it parents first.
    void SetLayout(LayoutNode& node, int axis) const;

protected:
    // Children line up along y (a column) rather than x (a row).
    virtual bool IsVertical() const = 0;

    template <typename T>
    static void DeclareGroupFields(FieldList<T>& fields) {
        fields.Add("paddingLeft", &T::paddingLeft)
            .Add("paddingRight", &T::paddingRight)
            .Add("paddingTop", &T::paddingTop)
            .Add("paddingBottom", &T::paddingBottom)
            .Add("spacing", &T::spacing)
            .template AddEnum<TextAnchor>("childAlignment", &T::childAlignment, TextAnchorNames())
            .Add("controlChildWidth", &T::controlChildWidth)
            .Add("controlChildHeight", &T::controlChildHeight)
            .Add("childForceExpandWidth", &T::childForceExpandWidth)
            .Add("childForceExpandHeight", &T::childForceExpandHeight);
    }

private:
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    static const std::vector<LayoutNode*>& LaidOutChildren(LayoutNode& node);
    LayoutSizes ChildSizes(const LayoutNode& child, int axis) const;
    float PaddingStart(int axis) const { return axis == 0 ? paddingLeft : paddingTop; }
    float PaddingTotal(int axis) const {
        return axis == 0 ? paddingLeft + paddingRight : paddingTop + paddingBottom;
    }
    // Offset from the start edge of content `contentSize` long, placed by the child alignment.
    float StartOffset(int axis, float contentSize, float ownSize) const;
    // Places a child `position` from the start edge with a size (or its own size when not controlled).
    void PlaceChild(RectTransform& child, int axis, float position, float size) const;
};

}  // namespace engine
