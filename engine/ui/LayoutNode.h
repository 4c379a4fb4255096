#pragma once

#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Rect.h"

namespace engine {

class ContentSizeFitter;
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
class Text;

// One UI object during a layout pass: its enabled layout components, looked up once per pass, and what
// the pass works out for it.
struct LayoutNode {
    RectTransform* rect = nullptr;
    HorizontalOrVerticalLayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    const Text* text = nullptr;
    const LayoutElement* element = nullptr;
    std::vector<LayoutNode> children;  // active children that have a RectTransform
    std::vector<LayoutNode*> laidOut;  // the children a layout group places, refilled by each pass
    Rect computed;                     // the rectangle once the pass placed it on the current axis
    LayoutSizes totals[2];             // a group's own sizes per axis, from its children's

    // A LayoutElement leaves the object out of its parent's layout group.
    bool IgnoresLayout() const { return element && element->IgnoreLayout(); }
};

}  // namespace engine
