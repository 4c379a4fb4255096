#include "game/production/CardStackRecipe.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

const std::string& CardStackRecipe::RecipeName() const {
    static const std::string unnamed = UnnamedRecipeName;
    return IsBlank(recipeName) ? unnamed : recipeName;
}

const std::string& CardStackRecipe::ProcessingTitle() const {
    return IsBlank(processingTitle) ? RecipeName() : processingTitle;
}

void CardStackRecipe::DeclareFields(engine::FieldList<CardStackRecipe>& fields) {
    fields.Add("recipeName", &CardStackRecipe::recipeName)
        .Add("processingTitle", &CardStackRecipe::processingTitle)
        .Add("requiredCardsBottomToTop", &CardStackRecipe::requiredCardsBottomToTop)
        .Add("consumedCards", &CardStackRecipe::consumedCards)
        .Add("resultCardPrefab", &CardStackRecipe::resultCardPrefab)
        .Add("processingDuration", &CardStackRecipe::processingDuration);
}

}  // namespace game
