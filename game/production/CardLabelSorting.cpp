/*
 * Ranks a label over a picture on the picture's own layer, writing to the label only where a value
 * differs; an offset below 1 counts as 1.
 */
#include "game/production/CardLabelSorting.h"

#include <algorithm>

namespace game {

void CardLabelSorting::Apply(const engine::SpriteRenderer* picture, engine::TextRenderer* label, int offset) {
    if (!picture || !label) {
        return;
    }
    int order = picture->sortingOrder + std::max(1, offset);
    if (label->sortingLayerName != picture->sortingLayerName) {
        label->sortingLayerName = picture->sortingLayerName;
    }
    if (label->sortingOrder != order) {
        label->sortingOrder = order;
    }
}

}  // namespace game
