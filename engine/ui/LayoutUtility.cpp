/*
 * Merges an object's size sources in rising priority: group totals, then text, then LayoutElement.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutNode.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Zero counts as an override; only a negative value yields to the content.
float Override(float own, float fromContent) {
    return own >= 0.0f ? own : fromContent;
}
}  // namespace

LayoutSizes LayoutUtility::GetSizes(const LayoutNode& node, int axis) {
    LayoutSizes sizes;
    if (node.group) {
        sizes = node.totals[axis];
    }
    if (node.text) {
        float preferred =
            axis == 0 ? node.text->PreferredWidth() : node.text->PreferredHeightForWidth(node.computed.width);
        // With both a group and a text the larger wins: 80 and 120 give 120.
        sizes.preferred = std::max(sizes.preferred, preferred);
    }
    if (const LayoutElement* element = node.element) {
        sizes.min = Override(axis == 0 ? element->MinWidth() : element->MinHeight(), sizes.min);
        sizes.preferred =
            Override(axis == 0 ? element->PreferredWidth() : element->PreferredHeight(), sizes.preferred);
        sizes.flexible =
            Override(axis == 0 ? element->FlexibleWidth() : element->FlexibleHeight(), sizes.flexible);
    }
    // This comes after the overrides, since they can put preferred below min.
    sizes.preferred = std::max(sizes.min, sizes.preferred);
    return sizes;
}

}  // namespace engine
