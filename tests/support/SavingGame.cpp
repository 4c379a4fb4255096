/*
 * Starts the game in a harness of its own, with the save folder and the fresh-game flag set before
 * the scene loads and the table laid out before the first frame.
 */
#include "tests/support/SavingGame.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "game/flow/GameSceneManager.h"

namespace testing_support {

std::unique_ptr<SceneHarness> LaunchSavingGame(const std::filesystem::path& folder, const GameContentFiles& files,
                                               const engine::AssetRegistry& assets, bool freshGame,
                                               const std::function<void(engine::Scene&)>& layOutFreshTable) {
    auto harness = std::make_unique<SceneHarness>();
    harness->GetScene().Service<engine::Application>().persistentDataPath = folder.string();
    // Set on both paths, because the flag is static and would otherwise keep an earlier launch's
    // value.
    game::GameSceneManager::startFreshGameAfterSceneReload = freshGame;
    EXPECT_TRUE(files.LoadScene(harness->GetScene(), assets));
    if (freshGame && layOutFreshTable) {
        layOutFreshTable(harness->GetScene());
    }
    harness->Step();
    return harness;
}

}  // namespace testing_support
