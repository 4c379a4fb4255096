/*
 * Passes placement questions to the assigned matrix and ties the shared instance pointer to the
 * component being enabled.
 */
#include "game/cards/CardStackRuleProvider.h"

#include "game/common/SingleInstance.h"

namespace game {

bool CardStackRuleProvider::CanPlace(const CardDefinition* receivingCard,
                                     const CardDefinition* draggedCard) const {
    return ruleMatrix && ruleMatrix->CanPlace(receivingCard, draggedCard);
}

void CardStackRuleProvider::OnEnable() {
    ClaimSingleInstance(instance, *this, "CardStackRuleProvider");
}

void CardStackRuleProvider::OnDisable() {
    // Only the current holder clears the pointer; disabling another provider leaves it alone.
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace game
