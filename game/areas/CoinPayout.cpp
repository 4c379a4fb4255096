/*
 * Creates coin cards one by one, limits how many one payout makes, and narrows wide sums to int.
 */
#include "game/areas/CoinPayout.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "game/cards/CardDraggable.h"

namespace game {

void CoinPayout::Spawn(engine::Scene& scene, const engine::Prefab& coinPrefab, engine::Vec3 position,
                       engine::Quat rotation, long long count, const engine::Object* context) {
    if (count > MaximumCoinCards) {
        engine::Log::Warning("金币过多：应生成 " + std::to_string(count) + " 枚金币卡，只生成 " +
                                 std::to_string(MaximumCoinCards) + " 枚。",
                             context);
        // A count of 250 becomes 200, and the other 50 are not paid later.
        count = MaximumCoinCards;
    }
    for (long long i = 0; i < count; ++i) {
        engine::GameObject& coin = coinPrefab.Instantiate(scene, position, rotation);
        if (auto* card = coin.GetComponent<CardDraggable>()) {
            // Stacking at once lets the next coin find this one.
            card->TryStackAtCurrentPosition();
        }
    }
}

int CoinPayout::ToCoins(long long sum) {
    // Clamping comes before the cast, so 3000000000 becomes INT_MAX.
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace game
