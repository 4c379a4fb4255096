/*
 * Forwards the button's pointer events to the information panel, passing `this` with both calls,
 * and does nothing when there is no panel to talk to.
 */
#include "game/technology/UpgradeRestaurantButtonHover.h"

namespace game {

void UpgradeRestaurantButtonHover::OnPointerEnter(const engine::PointerEventData&) {
    if (HoverInfoPanel* panel = Panel()) {
        panel->Show(this, hoverTitle, hoverDescription);
    }
}

void UpgradeRestaurantButtonHover::OnPointerExit(const engine::PointerEventData&) {
    HidePanel();
}

void UpgradeRestaurantButtonHover::HidePanel() {
    if (HoverInfoPanel* panel = Panel()) {
        panel->Hide(this);
    }
}

}  // namespace game
