#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"

namespace game {

// The machine cards' part of the control protocol's state: each machine with its kind, the progress of
// its job and what it works on, and each coin box with what it holds.
class MachineReport {
public:
    // Adds `machines` and `coinBoxes` to a state answer.
    static void Write(engine::Scene& scene, nlohmann::json& state);
};

}  // namespace game
