#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "game/cards/CardDraggable.h"

namespace game {

// Which drink a drink dispenser pours from a syrup: the syrup is known by its card's display name.
struct DrinkOutputMapping {
    std::string sourceDisplayName;
    const engine::Prefab* resultPrefab = nullptr;
    engine::Color progressBarColor{0.18f, 0.18f, 0.17f, 1.0f};

    const std::string& SourceDisplayName() const { return sourceDisplayName; }
    const engine::Prefab* ResultPrefab() const { return resultPrefab; }
    engine::Color ProgressBarColor() const { return progressBarColor; }

    // Whether the card's kind is this syrup: both names trimmed, the same letters in the same case.
    bool Matches(const CardDraggable* sourceCard) const;

    static void DeclareFields(engine::FieldList<DrinkOutputMapping>& fields);
};

}  // namespace game
