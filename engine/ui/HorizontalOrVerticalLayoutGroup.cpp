/*
 * Lays out a row or column one axis at a time, in two passes. CalculateLayoutInput adds up the
 * children's sizes along the line, or takes the largest across it, and leaves the result in
 * node.totals. SetLayout then divides the group's actual size among the children; along the line
 * it reads those totals, so they must have been worked out for that axis first. Both passes get
 * child sizes from ChildSizes, which keeps the totals in step with the cells.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutNode.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Clamps with the lower bound winning when the bounds cross (a child never goes below its min).
float ClampLowWins(float value, float low, float high) {
    // std::clamp is undefined for crossed bounds. Here value 50 with low 80 and high 60 gives 80.
    return std::max(low, std::min(value, high));
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::SetPadding(float left, float right, float top, float bottom) {
    SetLayoutField(*this, paddingLeft, left);
    SetLayoutField(*this, paddingRight, right);
    SetLayoutField(*this, paddingTop, top);
    SetLayoutField(*this, paddingBottom, bottom);
}

void HorizontalOrVerticalLayoutGroup::SetControlChildSize(bool width, bool height) {
    SetLayoutField(*this, controlChildWidth, width);
    SetLayoutField(*this, controlChildHeight, height);
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
    SetLayoutField(*this, childForceExpandWidth, width);
    SetLayoutField(*this, childForceExpandHeight, height);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(LayoutNode& node, int axis) const {
    // For a row, axis 1 is across the line; for a column, axis 0 is.
    bool acrossLine = IsVertical() != (axis == 1);
    float padding = PaddingTotal(axis);
    LayoutSizes total{padding, padding, 0.0f};
    const std::vector<LayoutNode*>& children = LaidOutChildren(node);
    for (const LayoutNode* child : children) {
        LayoutSizes sizes = ChildSizes(*child, axis);
        if (acrossLine) {
            total.min = std::max(total.min, sizes.min + padding);
            total.preferred = std::max(total.preferred, sizes.preferred + padding);
            total.flexible = std::max(total.flexible, sizes.flexible);
        } else {
            total.min += sizes.min + spacing;
            total.preferred += sizes.preferred + spacing;
            total.flexible += sizes.flexible;
        }
    }
    // The loop added one spacing per child, one more than there are gaps. Three children of 100
    // with spacing 10 and padding 20 come to 350, then 340. An empty group has added none.
    if (!acrossLine && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    // Keeps preferred from falling below min, so the interpolation range in SetLayout is not
    // negative.
    total.preferred = std::max(total.min, total.preferred);
    node.totals[axis] = total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(LayoutNode& node, int axis) const {
    float size = AxisOf(node.computed.Size(), axis);
    const std::vector<LayoutNode*>& children = LaidOutChildren(node);
    if (IsVertical() != (axis == 1)) {
        float innerSize = size - PaddingTotal(axis);
        for (LayoutNode* child : children) {
            LayoutSizes sizes = ChildSizes(*child, axis);
            // With size 500, padding 20 and a child of min 100 and preferred 200, the cell is 200,
            // or 480 if the child is flexible.
            float cell = ClampLowWins(innerSize, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            PlaceChild(*child->rect, axis, StartOffset(axis, cell, size), cell);
        }
        return;
    }
    const LayoutSizes& total = node.totals[axis];
    float position = PaddingStart(axis);
    float flexibleShare = 0.0f;
    if (size > total.preferred) {
        if (total.flexible > 0.0f) {
            // This is the extra room per unit of flexible size. With size 500, preferred 300 and
            // children of flexible 1 and 3, the share is 50 and they gain 50 and 150.
            flexibleShare = (size - total.preferred) / total.flexible;
        } else {
            // With no flexible child, the line moves as one block. Padding is taken off because
            // StartOffset adds it again.
            position = StartOffset(axis, total.preferred - PaddingTotal(axis), size);
        }
    }
    float towardsPreferred = 0.0f;
    // Equal totals would divide by zero. With min 100, preferred 300 and size 150 the result is
    // 0.25, so each child goes a quarter of the way from min to preferred. Below the total min it
    // is 0, and the children keep their min sizes and overrun the group.
    if (total.preferred != total.min) {
        towardsPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    for (LayoutNode* child : children) {
        LayoutSizes sizes = ChildSizes(*child, axis);
        float cell =
            sizes.min + (sizes.preferred - sizes.min) * towardsPreferred + sizes.flexible * flexibleShare;
        PlaceChild(*child->rect, axis, position, cell);
        position += cell + spacing;
    }
}

const std::vector<LayoutNode*>& HorizontalOrVerticalLayoutGroup::LaidOutChildren(LayoutNode& node) {
    // The list lives in the node and is rebuilt on every call. It points into node.children, so
    // that vector must not change while the list is in use.
    node.laidOut.clear();
    for (LayoutNode& child : node.children) {
        if (!child.IgnoresLayout()) {
            node.laidOut.push_back(&child);
        }
    }
    return node.laidOut;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const LayoutNode& child, int axis) const {
    bool controlSize = axis == 0 ? controlChildWidth : controlChildHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes sizes;
    if (controlSize) {
        sizes = LayoutUtility::GetSizes(child, axis);
    } else {
        sizes.min = AxisOf(child.rect->SizeDelta(), axis);
        sizes.preferred = sizes.min;
    }
    if (forceExpand) {
        // Raises smaller values to 1 but keeps larger ones, so a child with flexible 3 still gets
        // three times the share.
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float contentSize, float ownSize) const {
    // Negative when the content is too long, which moves it back towards or past the start edge
    // for any alignment fraction above 0.
    float surplus = ownSize - (contentSize + PaddingTotal(axis));
    return PaddingStart(axis) + surplus * AnchorFraction(childAlignment, axis);
}

void HorizontalOrVerticalLayoutGroup::PlaceChild(RectTransform& child, int axis, float position,
                                                 float size) const {
    RectTransform::Edge edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    if (axis == 0 ? controlChildWidth : controlChildHeight) {
        child.SetInsetAndSizeFromParentEdge(edge, position, size);
        return;
    }
    // An uncontrolled child keeps its size and sits in its cell by the child alignment.
    float ownSize = AxisOf(child.SizeDelta(), axis);
    // For a cell of 200 at position 50, a child of 100 and a fraction of 0.5, the child starts at
    // 100.
    child.SetInsetAndSizeFromParentEdge(
        edge, position + (size - ownSize) * AnchorFraction(childAlignment, axis), ownSize);
}

}  // namespace engine
