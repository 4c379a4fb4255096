/*
 * Builds scene copies of a template through TemplateBuilder, and reads the root's scale or one
 * component's settings without a scene. Those two reads go through EffectiveRoot, so a root that
 * is itself a placed prefab answers with the nested template's values.
 */
#include "engine/data/Prefab.h"

#include "engine/data/PrefabData.h"
#include "engine/data/TemplateBuilder.h"

namespace engine {

Prefab::Prefab() : data(std::make_shared<PrefabData>()) {}

Prefab::~Prefab() = default;

GameObject& Prefab::Instantiate(Scene& scene, Vec3 position, Quat rotation, Transform* parent) const {
    TemplateBuilder builder(scene);
    GameObject& root = builder.Add(data->root, parent);
    // Replaces the pose Add took from the template. It has to precede Finish, which activates the
    // root, so that Awake finds the object already in place.
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    builder.Finish();
    return root;
}

namespace {
// The object whose components and scale a template root is built with (a placed prefab's own root).
const ObjectTemplate& EffectiveRoot(const ObjectTemplate& root) {
    return root.prefab ? EffectiveRoot(root.prefab->root) : root;
}

std::size_t CountObjects(const ObjectTemplate& object) {
    std::size_t count = 1;
    for (const ObjectTemplate& child : EffectiveRoot(object).children) {
        count += CountObjects(child);
    }
    return count;
}
}  // namespace

Vec3 Prefab::RootScale() const {
    return EffectiveRoot(data->root).scale;
}

std::unique_ptr<Component> Prefab::MakeRootComponent(std::type_index type) const {
    const ObjectTemplate& root = EffectiveRoot(data->root);
    for (const ComponentTemplate& component : root.components) {
        if (component.type != type) {
            continue;
        }
        std::unique_ptr<Component> made = component.make();
        // One null per object, so setters find an entry for each index but no object.
        std::vector<GameObject*> noObjects(CountObjects(data->root), nullptr);
        for (const FieldSetter& setter : component.fields) {
            setter(made.get(), noObjects);
        }
        return made;
    }
    return nullptr;
}

}  // namespace engine
