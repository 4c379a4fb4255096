#pragma once

#include "engine/core/GameObject.h"

namespace engine {

// The object's component of type T if its own enabled flag is set, or none.
template <typename T>
T* EnabledComponent(const GameObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->Enabled() ? component : nullptr;
}

// The object's component of type T if it is enabled and its object active in the hierarchy, or none.
template <typename T>
T* ActiveComponent(const GameObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->IsActiveAndEnabled() ? component : nullptr;
}

}  // namespace engine
