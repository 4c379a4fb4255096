#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "tests/support/GameContentFiles.h"
#include "tests/support/SceneHarness.h"

namespace testing_support {

// The shipped game in a scene of its own that saves to `folder`, run for its first frame. A fresh game
// starts past the start menu on the table `layOutFreshTable` prepares; otherwise the scene continues
// whatever save the folder holds.
std::unique_ptr<SceneHarness> LaunchSavingGame(const std::filesystem::path& folder, const GameContentFiles& files,
                                               const engine::AssetRegistry& assets, bool freshGame,
                                               const std::function<void(engine::Scene&)>& layOutFreshTable);

}  // namespace testing_support
