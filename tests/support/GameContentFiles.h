#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/ContentLoader.h"

namespace testing_support {

// The game's content as the game reads it: the asset files content/index.json lists, and its scene.
struct GameContentFiles {
    std::vector<engine::ContentFile> assets;
    engine::ContentFile scene;

    // Reads the project's content folder; fails the calling test on a missing file.
    static GameContentFiles Read();

    // Registers the game's types and loads the asset files into `assets`; false, with the first fault
    // reported to the running test, when the load is refused.
    bool LoadAssets(engine::AssetRegistry& into) const;
    // Builds the scene file in `scene` over loaded assets; false, with the first fault reported, when
    // refused.
    bool LoadScene(engine::Scene& scene, const engine::AssetRegistry& loaded) const;
};

}  // namespace testing_support
