#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"

namespace game {

// The control protocol's view of how play is going beyond the cards: the final goal, each fryer's
// work, the area a carried stack is snapped to, and the countdown to the next customer.
class PlayProgressState {
public:
    // Adds `finalGoal`, `fryers`, `snaps` and `waitingAreas` to a state answer.
    static void Write(engine::Scene& scene, nlohmann::json& state);
};

}  // namespace game
