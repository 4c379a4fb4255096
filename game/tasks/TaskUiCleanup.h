#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace game {

// Hides the object at once and destroys it at the end of the frame.
inline void DeactivateAndDestroy(engine::GameObject& object) {
    object.SetActive(false);
    object.GetScene().Destroy(object);
}

// Does so for every child of the transform, last first (placeholders from authoring).
inline void DeactivateAndDestroyChildren(engine::Transform& parent) {
    std::vector<engine::Transform*> children = parent.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DeactivateAndDestroy((*it)->Owner());
    }
}

}  // namespace game
