#pragma once

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/data/PrefabData.h"

namespace engine {

// Something a scene cannot be played without: an active object carrying a component of one type,
// with a given tag when `tag` is not empty.
struct SceneRequirement {
    std::type_index component = typeid(void);
    std::string tag;

    // The requirement of an object carrying a C (tagged `tag`, when given).
    template <typename C>
    static SceneRequirement Of(std::string tag = "") {
        return {typeid(C), std::move(tag)};
    }

    // Whether an active object of these object trees (placed prefabs included) meets it.
    bool MetBy(const std::vector<ObjectTemplate>& roots) const;
    // What a scene that does not meet it lacks, in the words of a content error.
    std::string Missing() const;
};

}  // namespace engine
