#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"

namespace game {

// The tasks' part of the control protocol's state: every task with its group, title, the group's
// progress and whether it is done.
class TaskReport {
public:
    static void Write(engine::Scene& scene, nlohmann::json& state);
};

}  // namespace game
