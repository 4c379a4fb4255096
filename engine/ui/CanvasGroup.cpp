/*
 * Decides whether a control may be used by walking from its object up to the root, stopping at the
 * first enabled group that is not interactable.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentQuery.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* group = EnabledComponent<CanvasGroup>(t->Owner());
        if (group && !group->interactable) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
