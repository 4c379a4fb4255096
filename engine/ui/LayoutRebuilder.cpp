/*
 * Lays out a UI subtree in two steps: Gather builds a tree of LayoutNodes, then Rebuild runs over
 * it once per axis. In each run CalculateInputs climbs from the leaves to total the groups' sizes,
 * and ApplyLayout descends to fix the rectangles. The nodes hold plain pointers to components, so
 * the tree must not outlive them.
 */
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
// The first enabled component of type T on an object; the remembered lookup answers unless that one is
// switched off.
template <typename T>
T* FirstEnabled(const GameObject& object) {
    T* first = object.GetComponent<T>();
    if (!first || first->Enabled()) {
        return first;
    }
    // The first one is disabled, so search for a later one that is enabled and not destroyed.
    for (const auto& owned : object.Components()) {
        if (auto* typed = dynamic_cast<T*>(owned.get()); typed && owned->Enabled() && !owned->IsDestroyed()) {
            return typed;
        }
    }
    return nullptr;
}

void CalculateInputs(LayoutNode& node, int axis) {
    // Children go first because a group's totals are built from theirs.
    for (LayoutNode& child : node.children) {
        CalculateInputs(child, axis);
    }
    if (node.group) {
        node.group->CalculateLayoutInput(node, axis);
    }
}

// `parentRect` is the parent's rectangle as the pass left it; the root reads its own.
void ApplyLayout(LayoutNode& node, const Rect* parentRect, int axis) {
    // The fitter may resize this object, so it runs before the rectangle is read.
    if (node.fitter) {
        node.fitter->SetLayout(node, axis);
    }
    // Using the parent's computed rectangle saves GetRect's walk up the ancestors for each node.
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
    Rebuild(tree);
}

LayoutNode LayoutRebuilder::Gather(RectTransform& rect) {
    LayoutNode node;
    node.rect = &rect;
    const GameObject& object = rect.Owner();
    node.group = FirstEnabled<HorizontalOrVerticalLayoutGroup>(object);
    node.fitter = FirstEnabled<ContentSizeFitter>(object);
    node.text = FirstEnabled<const Text>(object);
    node.element = FirstEnabled<const LayoutElement>(object);
    for (Transform* child : rect.GetTransform().Children()) {
        RectTransform* childRect = child->Owner().GetComponent<RectTransform>();
        // A child that is inactive or has no RectTransform is dropped together with everything
        // below it.
        if (child->Owner().ActiveSelf() && childRect) {
            node.children.push_back(Gather(*childRect));
        }
    }
    return node;
}

void LayoutRebuilder::Rebuild(LayoutNode& tree) {
    // Width must be finished first: GetSizes reads computed.width to find a text's height.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(tree, axis);
        ApplyLayout(tree, nullptr, axis);
    }
}

}  // namespace engine
