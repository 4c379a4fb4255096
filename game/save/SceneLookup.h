#pragma once

#include <cstdint>

#include "engine/core/Scene.h"

namespace game {

// The scene's first active and enabled component of type T, as FindObjectOfType finds it, walked for
// again only when the scene's hierarchy has changed since the last walk.
template <typename T>
class SceneLookup {
public:
    T* Find(engine::Scene& scene) {
        if (!walked || scene.StructureVersion() != version) {
            found = scene.FindObjectOfType<T>();
            version = scene.StructureVersion();
            walked = true;
        }
        return found;
    }

private:
    T* found = nullptr;
    std::uint64_t version = 0;
    bool walked = false;
};

}  // namespace game
