/*
 * Snapshots a UI object and its descendants into a tree of plain pointers, so that later walks
 * skip the component lookups. The nodes own none of the components, so a tree must be gathered
 * again once the scene's structure changes.
 */
#include "engine/ui/UiNode.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentQuery.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiNode UiNode::Gather(const GameObject& object) {
    UiNode node;
    node.rect = object.GetComponent<RectTransform>();
    node.group = ActiveComponent<CanvasGroup>(object);
    node.button = ActiveComponent<Button>(object);
    node.masks = ActiveComponent<RectMask2D>(object) != nullptr;
    // Most objects draw nothing themselves: the remembered lookup spares them the walk over components.
    if (object.GetComponent<Graphic>()) {
        for (const auto& component : object.Components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (graphic && graphic->IsActiveAndEnabled()) {
                node.graphics.push_back(graphic);
            }
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        const GameObject& childObject = child->Owner();
        // A child skipped here takes its whole subtree with it. The test also guarantees that
        // every node below the root has a non-null rect.
        if (childObject.ActiveSelf() && childObject.GetComponent<RectTransform>()) {
            node.children.push_back(Gather(childObject));
        }
    }
    return node;
}

}  // namespace engine
