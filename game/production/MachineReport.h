#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"

namespace game {

// The control protocol's view of the machines that move cards by themselves: each one's kind, whether
// it works, its progress and the cards its job holds.
class MachineReport {
public:
    // Adds `machines` to a state answer.
    static void Write(engine::Scene& scene, nlohmann::json& state);
};

}  // namespace game
