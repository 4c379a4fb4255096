/*
 * Decides each frame whether the ring is shown, then draws it.
 */
#include "game/areas/AreaSelectionOutline.h"

#include "engine/core/Scene.h"
#include "game/cards/CarriedCards.h"

namespace game {

void AreaSelectionOutline::UseBoldDashes() {
    dashLength = 0.3f;
    gapLength = 0.2f;
    thickness = 0.1f;
    padding = 0.08f;
    rotationSpeed = 0.6f;
}

void AreaSelectionOutline::LateUpdate() {
    const engine::BoxCollider2D* collider = targetCollider.Get();
    const std::vector<CardDraggable*>& carried = CarriedCards::Collect(GetScene());
    // Accepts comes last because the earlier tests guarantee it an existing area and a stack that
    // is not empty.
    SetVisible(collider && collider->Enabled() && HasArea() && !carried.empty() && Accepts(carried));
    DrawIfVisible();
}

}  // namespace game
