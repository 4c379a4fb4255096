#pragma once

#include <vector>

namespace game {

class CardDraggable;

// Holds resting stacks to the table's two limits: below the drop line, and no longer than the most cards
// a stack may hold, a longer one being split into stacks placed side by side.
class StackLimits {
public:
    // Splits the awake static stacks longer than the limit; true when any split.
    static bool SplitOversizedRoots();
    // Splits the stack holding the card into stacks of at most the limit; true when it split.
    static bool SplitStackOverflow(CardDraggable* cardInStack);
    // Moves the visited static stacks that reach above the drop line below it; true when any moved.
    static bool MoveStaticStacksBelowLine();

private:
    static void PositionSplitStack(CardDraggable& referenceRoot, CardDraggable& splitRoot);
    static bool MoveStackBelowLine(CardDraggable& root);

    static inline std::vector<CardDraggable*> stackCards;  // the cards of the stack being moved
};

}  // namespace game
