#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"

namespace engine {

// The assets the scene was built from, for components that look content up by id at run time.
class LoadedAssets : public SceneService {
public:
    const AssetRegistry* registry = nullptr;
    // The name of the scene file it was built from, without its extension.
    std::string sceneName;
};

}  // namespace engine
