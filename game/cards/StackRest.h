#pragma once

#include "engine/core/Math.h"

namespace game {

class CardDraggable;

// How a resting stack lay, as the separation remembers it on the stack's bottom card: the stack is
// asleep while it lies exactly so, and its bounds are then known without looking at its cards.
struct StackRest {
    // What tells one lie of a stack from another: any card moved, added, removed or switched off.
    struct Lie {
        int cards = 0;
        int usableCards = 0;
        engine::Vec2 positionSum;
        const CardDraggable* top = nullptr;
        bool operator==(const Lie&) const = default;
    };

    int listedInCollection = -1;  // the collection of static roots that last listed this stack
    int rootIndex = -1;           // its place in that collection
    int visitedInFrame = -1;      // the frame whose pass last visited this stack
    bool asleep = false;
    Lie lie;
    engine::Bounds bounds;
};

}  // namespace game
