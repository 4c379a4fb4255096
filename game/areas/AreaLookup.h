#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace game {

// The area a dropped card lies on: the last registered area, among those `usable` accepts, whose own
// collider (active and enabled) overlaps the card's. Destroyed entries leave the list on the way.
template <typename Area, typename Usable>
Area* FindOverlappingArea(std::vector<engine::Ref<Area>>& areas, engine::BoxCollider2D* cardCollider,
                          Usable usable) {
    if (!cardCollider || !cardCollider->IsActiveAndEnabled()) {
        return nullptr;
    }
    std::erase_if(areas, [](const engine::Ref<Area>& area) { return !area || area->Owner().IsDestroyed(); });
    for (auto it = areas.rbegin(); it != areas.rend(); ++it) {
        Area* area = it->Get();
        if (!area->IsActiveAndEnabled() || !usable(*area)) {
            continue;
        }
        engine::BoxCollider2D* collider = area->AreaCollider();
        if (collider && collider->IsActiveAndEnabled() &&
            engine::Physics2D::Distance(*collider, *cardCollider).isOverlapped) {
            return area;
        }
    }
    return nullptr;
}

// True when the table's pointer went down this frame over the area's collider (active and enabled).
bool IsAreaPressedThisFrame(engine::Scene& scene, engine::BoxCollider2D* areaCollider);

}  // namespace game
