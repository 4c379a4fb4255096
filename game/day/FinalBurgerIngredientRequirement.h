#pragma once

#include <algorithm>

#include "engine/data/FieldList.h"
#include "game/cards/CardDefinition.h"

namespace game {

// One line of the final burger: a card kind and how many of it.
struct FinalBurgerIngredientRequirement {
    const CardDefinition* cardDefinition = nullptr;
    int amount = 1;

    FinalBurgerIngredientRequirement() = default;
    explicit FinalBurgerIngredientRequirement(int requiredAmount) : amount(std::max(1, requiredAmount)) {}

    // At least 1.
    int Amount() const { return std::max(1, amount); }

    static void DeclareFields(engine::FieldList<FinalBurgerIngredientRequirement>& fields) {
        fields.Add("cardDefinition", &FinalBurgerIngredientRequirement::cardDefinition)
            .Add("amount", &FinalBurgerIngredientRequirement::amount);
    }
};

}  // namespace game
