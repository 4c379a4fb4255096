#include "game/technology/TechnologyDefinition.h"

#include <algorithm>

#include "engine/core/Text.h"

namespace game {

const std::string& TechnologyDefinition::DisplayName() const {
    return engine::IsBlank(displayName) ? Name() : displayName;
}

int TechnologyDefinition::StartingLevel() const {
    int level = std::max(0, startingLevel);
    return HasLevelLimit() ? std::min(level, maxLevel) : level;
}

void TechnologyDefinition::DeclareFields(engine::FieldList<TechnologyDefinition>& fields) {
    fields.Add("technologyId", &TechnologyDefinition::technologyId)
        .Add("displayName", &TechnologyDefinition::displayName)
        .Add("description", &TechnologyDefinition::description)
        .Add("icon", &TechnologyDefinition::icon)
        .Add("tooltipIcon", &TechnologyDefinition::tooltipIcon)
        .Add("maxLevel", &TechnologyDefinition::maxLevel)
        .Add("startingLevel", &TechnologyDefinition::startingLevel)
        .Add("upgradeCoinCost", &TechnologyDefinition::upgradeCoinCost)
        .AddEnum("prerequisiteMode", &TechnologyDefinition::prerequisiteMode, {"All", "Any"})
        .Add("prerequisites", &TechnologyDefinition::prerequisites);
}

}  // namespace game
