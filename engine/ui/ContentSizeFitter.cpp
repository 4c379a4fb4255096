/*
 * Sets an object's size along one axis to the minimum or preferred size of its content, and leaves
 * an unconstrained axis at the size it has.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutNode.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayout(const LayoutNode& node, int axis) const {
    FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) {
        return;
    }
    LayoutSizes sizes = LayoutUtility::GetSizes(node, axis);
    node.rect->SetSizeWithCurrentAnchors(axis, fit == FitMode::MinSize ? sizes.min : sizes.preferred);
}

}  // namespace engine
