#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/data/Prefab.h"

namespace game {

// Pays coins as coin cards made at one place, each stacking where it lands (on a coin stack lying
// there, or on the coins made before it).
class CoinPayout {
public:
    static void Spawn(engine::Scene& scene, const engine::Prefab& coinPrefab, engine::Vec3 position,
                      engine::Quat rotation, int count);
};

}  // namespace game
