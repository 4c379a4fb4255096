#pragma once

#include <string>

#include "engine/data/Asset.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "game/cards/CardType.h"

namespace game {

// The kind of a card: one shared, read-only record per kind. Kinds are compared by identity.
class CardDefinition : public engine::Asset {
public:
    std::string saveId;
    const engine::Prefab* cardPrefab = nullptr;
    std::string displayName;
    std::string description;
    CardType cardType = CardType::Ingredient;
    int sellPrice = 1;
    bool canDiscard = true;
    std::string art;  // the picture on the card's face, a file of the content ("art/cheese.svg")

    // The display name, or the asset's own name when it is empty or blank.
    const std::string& DisplayName() const;
    const std::string& Description() const { return description; }
    CardType Type() const { return cardType; }
    // Never below 0.
    int SellPrice() const { return sellPrice < 0 ? 0 : sellPrice; }
    bool CanDiscard() const { return canDiscard; }
    const std::string& SaveId() const { return saveId; }
    const std::string& Art() const { return art; }
    const engine::Prefab* CardPrefab() const { return cardPrefab; }

    static void DeclareFields(engine::FieldList<CardDefinition>& fields);
};

}  // namespace game
