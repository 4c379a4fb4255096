/*
 * Finds the bin on its own object and checks the carried cards against it.
 */
#include "game/areas/GarbageAreaSelectionOutline.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/cards/CardDraggable.h"

namespace game {

void GarbageAreaSelectionOutline::Awake() {
    area = Owner().GetComponent<GarbageArea>();
    AreaSelectionOutline::Awake();
}

bool GarbageAreaSelectionOutline::Accepts(const std::vector<CardDraggable*>& carried) {
    // One missing, inactive, undefined or undiscardable card hides the ring. An empty stack would
    // pass here, but LateUpdate rules it out first.
    return std::all_of(carried.begin(), carried.end(), [](const CardDraggable* card) {
        return card && card->IsActiveAndEnabled() && card->Definition() && card->Definition()->CanDiscard();
    });
}

}  // namespace game
