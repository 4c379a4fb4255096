#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

struct PrefabData;

// One loaded setting, written into a freshly built owner. `nodes` are the objects of the copy being
// built in template order (depth first), so object references land on that copy.
using FieldSetter = std::function<void(void* owner, std::span<GameObject* const> nodes)>;

// A component of a template: its type and its checked settings.
struct ComponentTemplate {
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldSetter> fields;
};

// An object of a template, or a placed prefab (then `prefab` gives the tag, scale, components and
// children, and this object its name, local position, rotation and active flag).
struct ObjectTemplate {
    std::string name;
    std::string tag;
    bool active = true;
    Vec3 position;
    float rotation = 0.0f;  // degrees about z
    Vec3 scale{1.0f, 1.0f, 1.0f};
    std::vector<ComponentTemplate> components;
    std::vector<ObjectTemplate> children;
    std::shared_ptr<const PrefabData> prefab;
};

// The validated object tree of a prefab.
struct PrefabData {
    ObjectTemplate root;
};

}  // namespace engine
