#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/data/Prefab.h"

namespace game {

// Pays coins as coin cards made at one place, each stacking where it lands (on a coin stack lying
// there, or on the coins made before it).
class CoinPayout {
public:
    // The most coin cards one payout makes; a larger amount is paid as this many, with a warning.
    static constexpr long long MaximumCoinCards = 200;

    // Makes `count` coin cards (none for 0 or less); `context` is named by the warning of a capped payout.
    static void Spawn(engine::Scene& scene, const engine::Prefab& coinPrefab, engine::Vec3 position,
                      engine::Quat rotation, long long count, const engine::Object* context);
    // A sum of coin amounts held in a wide type, as the int the game's counters use (saturated).
    static int ToCoins(long long sum);
};

}  // namespace game
