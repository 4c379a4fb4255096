/*
 * Turns the pointer's screen position into a world point through the main camera and tests it
 * against the collider; without a main camera no area counts as pressed.
 */
#include "game/areas/AreaLookup.h"

#include "engine/render/Camera.h"
#include "game/cards/CardPointer.h"

namespace game {

bool IsAreaPressedThisFrame(engine::Scene& scene, engine::BoxCollider2D* areaCollider) {
    CardPointer pointer = CardPointer::Read(scene);
    engine::Camera* camera = engine::Camera::Main(scene);
    return pointer.down && camera && areaCollider && areaCollider->IsActiveAndEnabled() &&
           areaCollider->OverlapPoint(camera->ScreenToWorldPoint({pointer.screenPosition, 0.0f}).XY());
}

}  // namespace game
