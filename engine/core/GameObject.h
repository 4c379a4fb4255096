#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeKey.h"

namespace engine {

class Scene;

// A scene object: a name, a tag, an active flag, a transform and components.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& GetScene() const { return scene; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    // Takes effect at once: components are enabled or disabled before this returns.
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyPending; }

    // Adds a component; `configure` runs before Awake, as loaded settings would.
    template <typename T, typename Configure>
    T& AddComponent(Configure&& configure) {
        auto owned = MakeComponent<T>();
        T& component = *owned;
        configure(component);
        Attach(std::move(owned));
        return component;
    }
    template <typename T>
    T& AddComponent() {
        return AddComponent<T>([](T&) {});
    }
    // Takes ownership of a component built elsewhere (loaders) and starts its lifecycle.
    Component& Attach(std::unique_ptr<Component> component);

    // The first component of type T not being destroyed. The answer is remembered until a component is
    // attached or destroyed, so asking every frame costs no walk over the components.
    template <typename T>
    T* GetComponent() const {
        using Plain = std::remove_cv_t<T>;
        const void* key = &typeKey<Plain>;
        for (const Lookup& lookup : lookups) {
            if (lookup.key == key) {
                return static_cast<Plain*>(lookup.found);
            }
        }
        Plain* found = nullptr;
        for (const auto& c : components) {
            if (auto* typed = dynamic_cast<Plain*>(c.get()); typed && !c->destroyPending) {
                found = typed;
                break;
            }
        }
        lookups.push_back({key, found});
        return found;
    }
    // This object first, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive, true);
        return found.empty() ? nullptr : found.front();
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive, false);
        return found;
    }
    // This object first, then each parent up to the root.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->Parent()) {
            if (T* c = t->Owner().GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Scene;
    friend class Transform;

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& c : components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyPending) {
                found.push_back(typed);
                if (firstOnly) {
                    return;
                }
            }
        }
        for (Transform* child : transform.Children()) {
            child->Owner().CollectInChildren(found, includeInactive, firstOnly);
            if (firstOnly && !found.empty()) {
                return;
            }
        }
    }
    // Runs the enable/disable callbacks of this object and its descendants.
    void RefreshHierarchy();
    // The set of live components changed: remembered lookups no longer hold.
    void ForgetLookups() { lookups.clear(); }

    struct Lookup {
        const void* key;
        void* found;
    };

    Scene& scene;
    std::string name;
    std::string tag;
    bool activeSelf = true;
    bool destroyPending = false;
    bool survivesReload = false;
    Transform transform;
    std::vector<std::unique_ptr<Component>> components;
    mutable std::vector<Lookup> lookups;
};

}  // namespace engine
