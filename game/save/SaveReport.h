#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace game {

// The save's part of the control protocol: the `save` command and the state's `save` member (the save
// folder's files, the time of the last write, whether a save was restored).
class SaveReport {
public:
    static void Write(engine::Scene& scene, nlohmann::json& state);
    // Saves now; an error saying why nothing was written, or "" when it was.
    static std::string SaveCommand(const std::vector<std::string>& words);
};

}  // namespace game
