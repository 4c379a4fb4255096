/*
 * Finds the delivery area on its own object before running the shared outline setup.
 */
#include "game/areas/SellAreaSelectionOutline.h"

#include "engine/core/GameObject.h"

namespace game {

void SellAreaSelectionOutline::Awake() {
    area = Owner().GetComponent<SellArea>();
    AreaSelectionOutline::Awake();
}

}  // namespace game
