/*
 * Supplies a recipe's texts and its authored fields: a blank title falls back to the recipe name,
 * and a blank name to a fixed placeholder.
 */
#include "game/production/CardStackRecipe.h"

#include "engine/core/Text.h"

namespace game {

using engine::IsBlank;

const std::string& CardStackRecipe::RecipeName() const {
    // Static because the method returns a reference; an ordinary local string would be gone by the
    // time the caller reads it.
    static const std::string unnamed = UnnamedRecipeName;
    return IsBlank(recipeName) ? unnamed : recipeName;
}

const std::string& CardStackRecipe::ProcessingTitle() const {
    return IsBlank(processingTitle) ? RecipeName() : processingTitle;
}

void CardStackRecipe::DeclareFields(engine::FieldList<CardStackRecipe>& fields) {
    fields.Add("recipeName", &CardStackRecipe::recipeName)
        .Add("processingTitle", &CardStackRecipe::processingTitle)
        .Add("requiredCardsBottomToTop", &CardStackRecipe::requiredCardsBottomToTop).NotEmpty()
        .Add("consumedCards", &CardStackRecipe::consumedCards)
        .Add("resultCardPrefab", &CardStackRecipe::resultCardPrefab)
        .Add("processingDuration", &CardStackRecipe::processingDuration).AtLeast(0);
}

}  // namespace game
