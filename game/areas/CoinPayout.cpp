#include "game/areas/CoinPayout.h"

#include "game/cards/CardDraggable.h"

namespace game {

void CoinPayout::Spawn(engine::Scene& scene, const engine::Prefab& coinPrefab, engine::Vec3 position,
                       engine::Quat rotation, int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject& coin = coinPrefab.Instantiate(scene, position, rotation);
        if (auto* card = coin.GetComponent<CardDraggable>()) {
            card->TryStackAtCurrentPosition();
        }
    }
}

}  // namespace game
