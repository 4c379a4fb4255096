#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// What has been learnt of a component type: whether it has an Update and a LateUpdate of its own.
struct TypeSteps {
    bool update = true;
    bool lateUpdate = true;
};
template <typename T>
inline TypeSteps typeSteps;

// Behaviour attached to a scene object. The scene drives its lifecycle:
// Awake -> OnEnable -> Start -> Update / LateUpdate each frame -> OnDisable -> OnDestroy,
// in ascending ExecutionPriority, ties in creation order.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& Owner() const { return *owner; }
    // Whether the component is on an object yet: AddComponent's configure step runs before it is.
    bool Attached() const { return owner != nullptr; }
    // Kept beside the owner so that a component asking every frame need not reach into its object.
    Transform& GetTransform() const { return *transform; }
    Scene& GetScene() const { return *scene; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return enabledState; }
    bool IsDestroyed() const { return destroyPending; }

    virtual int ExecutionPriority() const { return 0; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override these is left out of the scene's per-frame loops once the
    // base version has run once.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    template <typename T>
    friend std::unique_ptr<T> MakeComponent();

    // Brings the callbacks in line with the enabled flag and the object's activity.
    void Refresh();

    GameObject* owner = nullptr;
    Transform* transform = nullptr;
    Scene* scene = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool enabledState = false;
    bool started = false;
    bool destroyPending = false;
    bool hasUpdate = true;
    bool hasLateUpdate = true;
    // Its type's, when made by MakeComponent: a component of a type known to lack a step is never
    // called for it.
    TypeSteps* typeStepsOf = nullptr;
    int priority = 0;  // ExecutionPriority, read once when the scene takes the component in
};

// Makes a component of type T that shares what is learnt of its type's steps.
template <typename T>
std::unique_ptr<T> MakeComponent() {
    auto made = std::make_unique<T>();
    made->Component::typeStepsOf = &typeSteps<T>;
    return made;
}

}  // namespace engine
