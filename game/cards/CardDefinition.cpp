#include "game/cards/CardDefinition.h"

#include <algorithm>
#include <cctype>

namespace game {

const std::string& CardDefinition::DisplayName() const {
    bool blank = std::all_of(displayName.begin(), displayName.end(),
                             [](unsigned char c) { return std::isspace(c) != 0; });
    return blank ? Name() : displayName;
}

void CardDefinition::DeclareFields(engine::FieldList<CardDefinition>& fields) {
    fields.Add("saveId", &CardDefinition::saveId)
        .Add("cardPrefab", &CardDefinition::cardPrefab)
        .Add("displayName", &CardDefinition::displayName)
        .Add("description", &CardDefinition::description)
        .AddEnum("cardType", &CardDefinition::cardType, {"Ingredient", "Coin", "Cookware", "Product", "Other"})
        .Add("sellPrice", &CardDefinition::sellPrice)
        .Add("canDiscard", &CardDefinition::canDiscard);
}

}  // namespace game
