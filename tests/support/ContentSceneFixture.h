#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/AssetRegistry.h"
#include "tests/support/GameContentFiles.h"
#include "tests/support/SceneFixture.h"

namespace testing_support {

// The game's own scene, built from the project's content, with UI clicks by object path.
class ContentSceneFixture : public SceneFixture {
protected:
    // Loads the content and the scene; the first frame is not run yet.
    void LoadContentScene();
    // The object at a path of names from a root ("Canvas/Start Panel"), or nullptr.
    engine::GameObject* Find(const std::string& path) const;
    // A press and release at the middle of a UI element's screen rectangle.
    void Click(const std::string& path);

    GameContentFiles files;
    engine::AssetRegistry assets;
};

}  // namespace testing_support
