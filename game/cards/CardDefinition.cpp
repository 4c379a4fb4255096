/*
 * Registers the data fields of a card kind under the names by which content refers to them, and
 * settles which title a card shows, so that a kind left without a display name still has something
 * to show.
 */
#include "game/cards/CardDefinition.h"

#include "engine/core/Text.h"

namespace game {

const std::string& CardDefinition::DisplayName() const {
    return engine::IsBlank(displayName) ? Name() : displayName;
}

void CardDefinition::DeclareFields(engine::FieldList<CardDefinition>& fields) {
    fields.Add("saveId", &CardDefinition::saveId)
        .Add("cardPrefab", &CardDefinition::cardPrefab)
        .Add("displayName", &CardDefinition::displayName)
        .Add("description", &CardDefinition::description)
        .AddEnum("cardType", &CardDefinition::cardType,
                 {"Ingredient", "Coin", "Cookware", "Product", "Other"})
        .Add("sellPrice", &CardDefinition::sellPrice)
        .Add("canDiscard", &CardDefinition::canDiscard)
        .Add("art", &CardDefinition::art);
}

}  // namespace game
