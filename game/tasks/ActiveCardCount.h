#pragma once

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/cards/CardDefinition.h"
#include "game/cards/CardDraggable.h"

namespace game {

// Active cards of the kind anywhere: in stacks, on areas, being dragged.
inline int CountActiveCards(const CardDefinition* kind) {
    return static_cast<int>(std::ranges::count_if(CardDraggable::CardsOfKind(kind), [](const CardDraggable* card) {
        return card->Owner().ActiveInHierarchy();
    }));
}

}  // namespace game
