#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"

namespace game {

// The packs' and shops' part of the control protocol's state.
class PackTableState {
public:
    // Adds "packs" (id, kind, cards left, position) and "shops" (id, title, price, remaining price,
    // world rectangle).
    static void Write(engine::Scene& scene, nlohmann::json& state);
};

}  // namespace game
