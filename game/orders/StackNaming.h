#pragma once

#include <string>
#include <vector>

#include "game/cards/CardDefinition.h"

namespace game {

class CardDraggable;

// The name of a stack, which is also the sale tag a delivery is matched by: a single card is named by
// its kind, a stack of two or more is a burger when its bottom and top are the two breads, else a
// plain stack.
class StackNaming {
public:
    // Cards bottom to top; empty entries are skipped. False when the name comes out empty or blank.
    static bool TryGetStackProductName(const std::vector<CardDraggable*>& cards,
                                       const CardDefinition* burgerBottomBread,
                                       const CardDefinition* burgerTopBread, const std::string& burgerTitle,
                                       const std::string& stackTitle, std::string& productName);
    // Both breads are set and the stack runs from the bottom bread to the top bread.
    static bool IsBurgerStack(const CardDefinition* bottomDefinition, const CardDefinition* topDefinition,
                              const CardDefinition* burgerBottomBread, const CardDefinition* burgerTopBread);
};

}  // namespace game
