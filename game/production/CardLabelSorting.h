#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace game {

// Keeps a label on a card drawn just above the card's picture, wherever the picture is drawn now.
class CardLabelSorting {
public:
    // The picture's layer and an order `offset` (at least 1) above the picture; nothing without either.
    static void Apply(const engine::SpriteRenderer* picture, engine::TextRenderer* label, int offset);
};

}  // namespace game
