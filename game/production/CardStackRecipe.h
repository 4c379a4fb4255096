#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "game/cards/CardDefinition.h"

namespace game {

// A stack that reads, bottom to top, exactly like `requiredCardsBottomToTop` turns into one product card
// after `processingDuration` seconds; the `consumedCards` kinds are used up.
struct CardStackRecipe {
    std::string recipeName;
    std::string processingTitle;
    std::vector<const CardDefinition*> requiredCardsBottomToTop;
    std::vector<const CardDefinition*> consumedCards;
    const engine::Prefab* resultCardPrefab = nullptr;
    float processingDuration = 0.0f;

    static constexpr const char* UnnamedRecipeName = "未命名配方";

    // The name for messages; a placeholder when the authored name is blank.
    const std::string& RecipeName() const;
    // The title shown while the recipe runs; the recipe's name when blank.
    const std::string& ProcessingTitle() const;
    // Never below 0.
    float ProcessingDuration() const { return processingDuration < 0.0f ? 0.0f : processingDuration; }
    // The kinds a matching stack holds, from its bottom card up.
    const std::vector<const CardDefinition*>& RequiredCardsBottomToTop() const {
        return requiredCardsBottomToTop;
    }
    // The kinds used up on completion, one card per entry.
    const std::vector<const CardDefinition*>& ConsumedCards() const { return consumedCards; }
    // The template of the product card.
    const engine::Prefab* ResultCardPrefab() const { return resultCardPrefab; }

    // The settings content authors for each recipe.
    static void DeclareFields(engine::FieldList<CardStackRecipe>& fields);
};

}  // namespace game
