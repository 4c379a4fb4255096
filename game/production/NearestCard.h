#pragma once

#include "engine/core/GameObject.h"
#include "game/cards/CardDefinition.h"
#include "game/cards/CardDraggable.h"

namespace game {

// The enabled card of the kind nearest `from` (straight-line distance in three dimensions) among those
// `accepts` takes, none when it takes none; of equally near cards the one the table lists first. Only
// the cards of the kind are visited, and `accepts` is asked only of cards nearer than the best so far,
// so it may be costly.
template <typename Accept>
CardDraggable* NearestCard(engine::Vec3 from, const CardDefinition* kind, Accept&& accepts) {
    CardDraggable* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (CardDraggable* card : CardDraggable::CardsOfKind(kind)) {
        if (!card->IsActiveAndEnabled() || card->Owner().IsDestroyed()) {
            continue;
        }
        float distance = (card->GetTransform().Position() - from).SqrMagnitude();
        if ((!nearest || distance < nearestDistance) && accepts(*card)) {
            nearest = card;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace game
