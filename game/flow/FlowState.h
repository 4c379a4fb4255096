#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"

namespace game {

// The control protocol's view of the game flow: the phase, the day and the warehouse.
class FlowState {
public:
    // Adds `phase`, `day` and `warehouse` to the state.
    static void Write(engine::Scene& scene, nlohmann::json& state);
};

}  // namespace game
