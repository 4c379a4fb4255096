#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"

namespace game {

// The tutorial's part of the control protocol's state: the step index, its title and text, and
// whether the tutorial is completed.
class TutorialReport {
public:
    static void Write(engine::Scene& scene, nlohmann::json& state);
};

}  // namespace game
