/*
 * Ties an object's active flag and its components to the scene: attaching or toggling reports a
 * structure change, then refreshes the components concerned, parents before children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene(scene), name(std::move(name)), transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform; t; t = t->Parent()) {
        if (!t->Owner().activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    scene.StructureChanged();
    RefreshHierarchy();
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner, transform and scene must be set before Register and Refresh, since Refresh reads the
    // owner at once and may run Awake.
    c.owner = this;
    c.transform = &transform;
    c.scene = &scene;
    components.push_back(std::move(component));
    ForgetLookups();
    scene.StructureChanged();
    scene.Register(c);
    c.Refresh();
    return c;
}

void GameObject::RefreshHierarchy() {
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components.size(); ++i) {
        components[i]->Refresh();
    }
    // Copied once this object's callbacks have run, so that a child's callback changing the list
    // does not disturb the loop.
    std::vector<Transform*> children = transform.Children();
    for (Transform* child : children) {
        child->Owner().RefreshHierarchy();
    }
}

}  // namespace engine
