#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/ContentLoader.h"

namespace game {

// The game's side of start-up and of the control protocol.
class GameContent {
public:
    // Registers every component and asset type content may name (the engine's and the game's). Idempotent.
    static void RegisterTypes();
    // Clears what the machines count over a run of the program; once, before the first scene loads.
    static void ResetRuntimeState();
    // Loads the asset files into `assets` (untouched on failure); errors are logged and returned.
    static bool LoadAssets(const std::vector<engine::ContentFile>& files, engine::AssetRegistry& assets,
                           std::vector<engine::ContentError>& errors);
    // Builds the game scene from its scene file; the scene's builder is set so a reload builds it again.
    static bool LoadScene(engine::Scene& scene, const engine::AssetRegistry& assets,
                          const engine::ContentFile& sceneFile, std::vector<engine::ContentError>& errors);
    // Adds the game's observable state (cards and, later, customers, coins...) to a state answer.
    static void WriteState(engine::Scene& scene, nlohmann::json& state);
    // Name of the scene file among the content files.
    static constexpr const char* SceneFileName = "scene.json";
};

}  // namespace game
