#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace game {

class CardDraggable;
class CardPackInteraction;

// The separation's pack pass: each resting stack that overlaps a resting pack, and each pair of resting
// packs that overlap, are pushed apart by a smoothed share of the overlap, one pair after another.
class PackSeparation {
public:
    // Resting stacks against resting packs, then resting packs against each other; true when any moved.
    static bool Separate(float step);
    // Whether a usable pack overlaps any stack or any other pack.
    static bool PackOverlapsAnything(CardPackInteraction* pack);
    // Whether the pack and its collision box are enabled on active objects.
    static bool IsUsable(CardPackInteraction& pack);

private:
    static bool IsStatic(CardPackInteraction& pack);
    static bool StackPackVector(CardDraggable& root, CardPackInteraction& pack, engine::Vec2& vector);
    // The bounds of a pack's collision box as it lies now; a pack without one reaches nothing it is asked of.
    static engine::Bounds PackReach(CardPackInteraction& pack);
    // Whether two bounds lie closer than the meeting reach.
    static bool Reaches(const engine::Bounds& a, const engine::Bounds& b);
    static bool PackPairVector(CardPackInteraction& first, CardPackInteraction& second, engine::Vec2& vector);

    static inline std::vector<engine::Bounds> packBounds;  // each pack's reach in the pack pass
    static inline std::vector<CardDraggable*> stackCards;  // the cards of the stack being measured
};

}  // namespace game
