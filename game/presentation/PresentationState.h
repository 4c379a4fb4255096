#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"

namespace game {

// The control protocol's view of what the table shows and plays beyond the cards themselves.
class PresentationState {
public:
    // Adds `outlines` (every dashed outline shown now, with the object it rings) and `effects` (the
    // particle bursts playing and the floating texts shown).
    static void Write(engine::Scene& scene, nlohmann::json& state);
};

}  // namespace game
