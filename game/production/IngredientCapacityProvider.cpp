/*
 * Adds up the capacity bonuses of enabled provider cards in one scene and asks for a recount
 * whenever a provider is switched on or off.
 */
#include "game/production/IngredientCapacityProvider.h"

#include "engine/core/GameObject.h"
#include "game/cards/CardDraggable.h"
#include "game/day/SceneCardCounter.h"

namespace game {

int IngredientCapacityProvider::TotalBonus(const engine::Scene& scene) {
    int total = 0;
    for (const IngredientCapacityProvider* provider : enabledProviders) {
        const engine::GameObject& card = provider->Owner();
        // Bonuses of zero or less are ignored: 5, 0 and -2 total 5.
        if (&card.GetScene() == &scene && !card.IsDestroyed() && card.GetComponent<CardDraggable>() &&
            provider->CapacityBonus() > 0) {
            total += provider->CapacityBonus();
        }
    }
    return total;
}

void IngredientCapacityProvider::OnEnable() {
    enabledProviders.push_back(this);
    RecountWarehouse();
}

void IngredientCapacityProvider::OnDisable() {
    // Removed before the recount, so a total taken during it leaves this provider out.
    std::erase(enabledProviders, this);
    RecountWarehouse();
}

void IngredientCapacityProvider::RecountWarehouse() {
    if (SceneCardCounter* counter = SceneCardCounter::Instance()) {
        counter->RefreshCounts();
    }
}

}  // namespace game
