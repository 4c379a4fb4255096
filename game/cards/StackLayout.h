#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace game {

class CardDraggable;

// The stack layout rule: a card lies at the card below's position plus its offset, one depth step
// nearer the camera, and draws directly above it.
class StackLayout {
public:
    // Rules 1 to 3 for `upper` lying on `lower`.
    static void PlaceOnto(CardDraggable& upper, CardDraggable& lower);
    // Rule 2: the z of `upper` in front of `lower`.
    static float DepthInFront(const CardDraggable& upper, const CardDraggable& lower, engine::Camera* camera);
    // Rule 3 over renderer groups: every renderer of `upper` keeps its differences and draws above `lower`.
    // Nothing changes when either group has no renderer.
    static void SortDirectlyAbove(const std::vector<engine::Renderer*>& upper,
                                  const std::vector<engine::Renderer*>& lower, int gap);
    // The renderers of the cards that still exist.
    static std::vector<engine::Renderer*> RenderersOf(const std::vector<CardDraggable*>& cards);
    static bool HighestOrder(const std::vector<engine::Renderer*>& renderers, int& highest);
    static bool LowestOrder(const std::vector<engine::Renderer*>& renderers, int& lowest);
};

}  // namespace game
