/*
 * Finds the nearest card of a kind by a plain linear search that keeps the best card so far, and
 * returns null when none qualifies.
 */
#include "tests/support/NearestCardWalk.h"

#include "engine/core/GameObject.h"

namespace testing_support {

game::CardDraggable* NearestByWalkingTheTable(engine::Vec3 from, const game::CardDefinition* kind,
                                              const std::function<bool(game::CardDraggable&)>& accepts) {
    game::CardDraggable* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (game::CardDraggable* card : game::CardDraggable::AllCards()) {
        if (!card->IsActiveAndEnabled() || card->Owner().IsDestroyed() || card->Definition() != kind ||
            !accepts(*card)) {
            continue;
        }
        // Squared distances sort the same way as real ones, so no root is needed.
        float distance = (card->GetTransform().Position() - from).SqrMagnitude();
        // A null nearest means no distance is held yet, so the starting 0 is not compared.
        if (!nearest || distance < nearestDistance) {
            nearest = card;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace testing_support
