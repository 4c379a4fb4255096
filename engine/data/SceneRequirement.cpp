#include "engine/data/SceneRequirement.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {
// Whether `object` or one of its descendants, active with all its parents, meets `requirement`.
bool MetWithin(const ObjectTemplate& object, const SceneRequirement& requirement) {
    if (!object.active) {
        return false;
    }
    // A placed prefab takes its tag, components and children from the template's root.
    const ObjectTemplate& content = object.prefab ? object.prefab->root : object;
    bool here = (requirement.tag.empty() || content.tag == requirement.tag) &&
                std::ranges::any_of(content.components, [&](const ComponentTemplate& component) {
                    return component.type == requirement.component;
                });
    return here || std::ranges::any_of(content.children, [&](const ObjectTemplate& child) {
               return MetWithin(child, requirement);
           });
}
}  // namespace

bool SceneRequirement::MetBy(const std::vector<ObjectTemplate>& roots) const {
    return std::ranges::any_of(roots, [this](const ObjectTemplate& root) { return MetWithin(root, *this); });
}

std::string SceneRequirement::Missing() const {
    std::string type = ComponentTypes::NameOf(component, component.name());
    return "no active object" + (tag.empty() ? std::string() : " tagged \"" + tag + "\"") + " with component " + type;
}

}  // namespace engine
