/*
 * Matches a card to a drink setting through its kind's display name, and declares that setting's
 * fields.
 */
#include "game/production/DrinkOutputMapping.h"

#include "engine/core/Text.h"

namespace game {

bool DrinkOutputMapping::Matches(const CardDraggable* sourceCard) const {
    std::string wanted = engine::Trimmed(sourceDisplayName);
    // A blank configured name matches nothing, not even a card whose own name is blank, so an
    // unfilled entry stays inactive.
    if (wanted.empty() || !sourceCard || !sourceCard->Definition()) {
        return false;
    }
    return wanted == engine::Trimmed(sourceCard->Definition()->DisplayName());
}

void DrinkOutputMapping::DeclareFields(engine::FieldList<DrinkOutputMapping>& fields) {
    fields.Add("sourceDisplayName", &DrinkOutputMapping::sourceDisplayName)
        .Add("resultPrefab", &DrinkOutputMapping::resultPrefab)
        .Add("progressBarColor", &DrinkOutputMapping::progressBarColor);
}

}  // namespace game
