/*
 * Builds objects in two phases that share three lists. Add walks a template depth first, creating
 * objects, attaching components and noting what is still owed; Finish writes the settings, wakes
 * the roots and empties the lists for the next batch.
 */
#include "engine/data/TemplateBuilder.h"

namespace engine {

GameObject& TemplateBuilder::Add(const ObjectTemplate& object, Transform* parent) {
    GameObject& root = Create(object, parent, 0, true);
    roots.push_back({&root, object.active});
    return root;
}

GameObject& TemplateBuilder::Create(const ObjectTemplate& object, Transform* parent, std::size_t scopeBegin,
                                    bool isRoot) {
    const ObjectTemplate& shape = object.prefab ? object.prefab->root : object;
    if (object.prefab) {
        // References inside a placed prefab count from its own root: with three objects already
        // built, its scope begins at 3 and its index 0 is that root.
        scopeBegin = nodes.size();
    }
    GameObject& created = scene.CreateObject(object.name, parent);
    // Roots wait inactive for Finish; other objects take their flag before any component arrives.
    created.SetActive(!isRoot && object.active);
    // Recorded before the children are created, which keeps `nodes` in template order, parent
    // first.
    nodes.push_back(&created);
    created.SetTag(shape.tag);
    Transform& transform = created.GetTransform();
    transform.SetLocalPosition(object.position);
    transform.SetLocalRotation(Quat::FromZDegrees(object.rotation));
    transform.SetLocalScale(shape.scale);
    for (const ComponentTemplate& component : shape.components) {
        components.push_back({&created.Attach(component.make()), &component, scopeBegin});
    }
    for (const ObjectTemplate& child : shape.children) {
        Create(child, &transform, scopeBegin, false);
    }
    return created;
}

void TemplateBuilder::Finish() {
    std::span<GameObject* const> all(nodes);
    // Settings wait until all objects exist, since a reference may point to one built later than
    // its owner.
    for (const PendingComponent& pending : components) {
        // Field addresses expect the registered type itself, which is the most derived object.
        void* owner = dynamic_cast<void*>(pending.component);
        for (const FieldSetter& set : pending.source->fields) {
            set(owner, all.subspan(pending.scopeBegin));
        }
    }
    for (const PendingRoot& root : roots) {
        root.object->SetActive(root.active);
    }
    nodes.clear();
    components.clear();
    roots.clear();
}

}  // namespace engine
