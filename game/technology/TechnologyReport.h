#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"

namespace game {

// The technologies' part of the control protocol's state: whether the technology screen is open, and
// each technology with its level, highest level, price and how it stands for the player.
class TechnologyReport {
public:
    static void Write(engine::Scene& scene, nlohmann::json& state);
};

}  // namespace game
