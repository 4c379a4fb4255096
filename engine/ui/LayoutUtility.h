#pragma once

namespace engine {

struct LayoutNode;

// What a layout reads from an element along one axis.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

// Reads the layout sizes of UI elements: from their layout group or text, overridden by a LayoutElement.
class LayoutUtility {
public:
    // Min, preferred (never below min) and flexible size along an axis (0 = width, 1 = height). A text's
    // height is for the width the pass gave it.
    static LayoutSizes GetSizes(const LayoutNode& node, int axis);
};

}  // namespace engine
