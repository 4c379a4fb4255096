/*
 * Fetches the shop on the same object before the base class wakes, then leaves the verdict on
 * carried cards to it.
 */
#include "game/packs/ShopAreaSelectionOutline.h"

#include "engine/core/GameObject.h"

namespace game {

void ShopAreaSelectionOutline::Awake() {
    shop = Owner().GetComponent<ShopArea>();
    AreaSelectionOutline::Awake();
}

bool ShopAreaSelectionOutline::Accepts(const std::vector<CardDraggable*>& carried) {
    return shop->CanAcceptPayment(carried);
}

}  // namespace game
