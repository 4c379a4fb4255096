#pragma once

#include <string>
#include <vector>

#include "engine/data/ContentLoader.h"

namespace testing_support {

// The game's content as the game reads it: the asset files content/index.json lists, and its scene.
struct GameContentFiles {
    std::vector<engine::ContentFile> assets;
    engine::ContentFile scene;

    // Reads the project's content folder; fails the calling test on a missing file.
    static GameContentFiles Read();
};

}  // namespace testing_support
