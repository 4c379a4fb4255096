#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/PrefabData.h"

namespace engine {

// Turns checked object templates into scene objects: every tree is built with its root inactive,
// then all settings and references are filled, then the roots take their authored active flags,
// so each component's Awake sees its settings.
class TemplateBuilder {
public:
    explicit TemplateBuilder(Scene& scene) : scene(scene) {}

    // Builds a tree under `parent` (inactive until Finish) and returns its root. Trees added before one
    // Finish form one scope: their object references count objects across all of them, in order.
    GameObject& Add(const ObjectTemplate& object, Transform* parent);
    // Fills every setting of the trees added, then activates their roots as authored.
    void Finish();

private:
    struct PendingComponent {
        Component* component;
        const ComponentTemplate* source;
        std::size_t scopeBegin;  // index in `nodes` of the template's first object
    };
    struct PendingRoot {
        GameObject* object;
        bool active;
    };

    GameObject& Create(const ObjectTemplate& object, Transform* parent, std::size_t scopeBegin, bool isRoot);

    Scene& scene;
    std::vector<GameObject*> nodes;
    std::vector<PendingComponent> components;
    std::vector<PendingRoot> roots;
};

}  // namespace engine
