#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "game/cards/CardDefinition.h"
#include "game/cards/CardDraggable.h"

namespace testing_support {

// The nearest-card search written out over the whole table: every enabled card not about to be
// destroyed, of the kind and taken by `accepts`; a card wins only when strictly nearer, so of equally
// near cards the one listed first in AllCards stays.
game::CardDraggable* NearestByWalkingTheTable(engine::Vec3 from, const game::CardDefinition* kind,
                                              const std::function<bool(game::CardDraggable&)>& accepts);

}  // namespace testing_support
