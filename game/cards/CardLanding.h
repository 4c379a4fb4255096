#pragma once

#include <unordered_set>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/data/Prefab.h"
#include "game/cards/CardDraggable.h"

namespace game {

// Where a card released onto the table (from a pack, from a coin box) may come down.
class CardLanding {
public:
    // Whether a card of the template placed at `position` would lie on the table and below the drop line;
    // false for a template whose root has no box collider.
    static bool IsValidPlace(const engine::Prefab& cardTemplate, engine::Vec3 position);
    // The top of the stack of the template's kind nearest the centre (in the plane) within the radius that
    // a card of the template may land on, or none. `checked` is the caller's scratch set.
    static CardDraggable* NearestSameKindStackTop(engine::Scene& scene, engine::Vec3 center, float radius,
                                                  const engine::Prefab& cardTemplate, CardDraggable& templateCard,
                                                  std::unordered_set<CardDraggable*>& checked);
};

}  // namespace game
