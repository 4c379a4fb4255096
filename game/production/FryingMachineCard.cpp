/*
 * Picks product, time and name for a raw card's kind.
 */
#include "game/production/FryingMachineCard.h"

namespace game {

FryingMachineCard::FryingRecipe FryingMachineCard::RecipeFor(const CardDefinition* kind) const {
    // Without the null test, a card with no kind would equal a definition left unset.
    if (kind && kind == rawChickenLegDefinition && cookedChickenLegPrefab) {
        return {cookedChickenLegPrefab, processingDuration, ChickenLegRecipeName};
    }
    if (kind && kind == rawFrenchFriesDefinition && cookedFrenchFriesPrefab) {
        return {cookedFrenchFriesPrefab, frenchFriesProcessingDuration, FrenchFriesRecipeName};
    }
    return {};
}

}  // namespace game
