#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"

namespace game {

// The account gate's part of the control protocol's state: which store answers, the access state with
// its status message, the store calls that wait, and the login panel with its buttons. Never a token.
class TapTapAccessReport {
public:
    static void Write(engine::Scene& scene, nlohmann::json& state);
};

}  // namespace game
