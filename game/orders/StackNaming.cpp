/*
 * Names a stack by dropping its null entries first, then choosing by how many cards are left: one
 * card gives its own name, more give the burger title or the plain stack title.
 */
#include "game/orders/StackNaming.h"

#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "game/cards/CardDraggable.h"

namespace game {

bool StackNaming::TryGetStackProductName(const std::vector<CardDraggable*>& cards,
                                         const CardDefinition* burgerBottomBread,
                                         const CardDefinition* burgerTopBread, const std::string& burgerTitle,
                                         const std::string& stackTitle, std::string& productName) {
    productName.clear();
    std::vector<CardDraggable*> present;
    for (CardDraggable* card : cards) {
        if (card) {
            present.push_back(card);
        }
    }
    if (present.empty()) {
        return false;
    }
    // The size counts real cards only, so {null, A, null} is named as the single card A. A card
    // without a definition falls back to the name of its object.
    if (present.size() == 1) {
        const CardDefinition* kind = present.front()->Definition();
        productName = kind ? kind->DisplayName() : present.front()->Owner().Name();
    } else {
        bool burger = IsBurgerStack(present.front()->Definition(), present.back()->Definition(),
                                    burgerBottomBread, burgerTopBread);
        productName = burger ? burgerTitle : stackTitle;
    }
    return !engine::IsBlank(productName);
}

bool StackNaming::IsBurgerStack(const CardDefinition* bottomDefinition, const CardDefinition* topDefinition,
                                const CardDefinition* burgerBottomBread,
                                const CardDefinition* burgerTopBread) {
    // The null checks come first because a card without a definition passes null here, which would
    // otherwise equal a bread that is not set.
    return burgerBottomBread && burgerTopBread && bottomDefinition == burgerBottomBread &&
           topDefinition == burgerTopBread;
}

}  // namespace game
