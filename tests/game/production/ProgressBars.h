#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/production/CardStackRecipeProgressBar.h"

namespace testing_support {

// The progress bars on the table that are not being destroyed.
inline std::vector<game::CardStackRecipeProgressBar*> LiveProgressBars(engine::Scene& scene) {
    std::vector<game::CardStackRecipeProgressBar*> bars;
    for (auto* bar : scene.FindObjectsOfType<game::CardStackRecipeProgressBar>()) {
        if (!bar->Owner().IsDestroyed()) {
            bars.push_back(bar);
        }
    }
    return bars;
}

}  // namespace testing_support
