#pragma once

#include <utility>

#include "engine/core/Component.h"

namespace engine {

// Marks the layout of the component's scene for a rebuild.
void MarkLayoutDirty(Component& component);

// Sets a field the layout reads; a change of value marks the layout of the owner's scene for a rebuild.
template <typename T>
void SetLayoutField(Component& owner, T& field, T value) {
    if (field != value) {
        field = std::move(value);
        MarkLayoutDirty(owner);
    }
}

}  // namespace engine
