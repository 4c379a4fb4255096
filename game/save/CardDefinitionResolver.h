#pragma once

#include <functional>
#include <string>

#include "game/cards/CardDefinition.h"

namespace game {

// Maps a card kind's save id to the kind; null for an id the game does not know.
using CardDefinitionResolver = std::function<const CardDefinition*(const std::string& saveId)>;

}  // namespace game
