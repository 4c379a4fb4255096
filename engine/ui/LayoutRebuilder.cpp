#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutNode.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Keeps the first enabled component of type T met on an object.
template <typename T>
void Keep(Component* component, T*& slot) {
    if (!slot && component->Enabled() && !component->IsDestroyed()) {
        slot = dynamic_cast<T*>(component);
    }
}

// The subtree's layout components, found with one look at each component.
LayoutNode Gather(RectTransform& rect) {
    LayoutNode node;
    node.rect = &rect;
    for (const auto& owned : rect.Owner().Components()) {
        Keep(owned.get(), node.group);
        Keep(owned.get(), node.fitter);
        Keep(owned.get(), node.text);
        Keep(owned.get(), node.element);
    }
    for (Transform* child : rect.GetTransform().Children()) {
        RectTransform* childRect = child->Owner().GetComponent<RectTransform>();
        if (child->Owner().ActiveSelf() && childRect) {
            node.children.push_back(Gather(*childRect));
        }
    }
    return node;
}

void CalculateInputs(LayoutNode& node, int axis) {
    for (LayoutNode& child : node.children) {
        CalculateInputs(child, axis);
    }
    if (node.group) {
        node.group->CalculateLayoutInput(node, axis);
    }
}

// `parentRect` is the parent's rectangle as the pass left it; the root reads its own.
void ApplyLayout(LayoutNode& node, const Rect* parentRect, int axis) {
    if (node.fitter) {
        node.fitter->SetLayout(node, axis);
    }
    node.computed = parentRect ? node.rect->RectIn(*parentRect) : node.rect->GetRect();
    if (node.group) {
        node.group->SetLayout(node, axis);
    }
    for (LayoutNode& child : node.children) {
        ApplyLayout(child, &node.computed, axis);
    }
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    LayoutNode tree = Gather(root);
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(tree, axis);
        ApplyLayout(tree, nullptr, axis);
    }
}

}  // namespace engine
