/*
 * Fills the card's labels and picture from its definition once, on waking; without a card or a
 * definition they stay as they were, and an empty picture disables its renderer.
 */
#include "game/cards/CardFace.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/cards/CardDraggable.h"

namespace game {

void CardFace::Awake() {
    auto* card = Owner().GetComponent<CardDraggable>();
    const CardDefinition* definition = card ? card->Definition() : nullptr;
    if (!definition) {
        return;
    }
    if (nameLabel) {
        nameLabel->text = definition->DisplayName();
    }
    if (priceLabel) {
        priceLabel->text = std::to_string(definition->SellPrice());
    }
    if (artRenderer) {
        artRenderer->sprite = definition->Art();
        artRenderer->SetEnabled(!definition->Art().empty());
    }
}

}  // namespace game
