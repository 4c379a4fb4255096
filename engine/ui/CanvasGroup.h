#pragma once

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

namespace engine {

class GameObject;

// Fades and gates a UI subtree: nested groups multiply their alpha and combine their flags with AND.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Whether every enabled group on the object and above it lets its controls be used.
    static bool AllowsInteraction(const GameObject& object);

    static void DeclareFields(FieldList<CanvasGroup>& fields) {
        fields.Add("alpha", &CanvasGroup::alpha).Between(0, 1)
            .Add("interactable", &CanvasGroup::interactable)
            .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }
};

}  // namespace engine
