#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"

namespace game {

// The control protocol's view of what the table shows and plays beyond the cards themselves.
class PresentationState {
public:
    // Adds `outlines`: every dashed outline shown now, with the object it rings.
    static void Write(engine::Scene& scene, nlohmann::json& state);
};

}  // namespace game
