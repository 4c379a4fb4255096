#pragma once

#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/FieldList.h"
#include "game/technology/TechnologyEffect.h"
#include "game/technology/TechnologyEffectContext.h"
#include "game/technology/TechnologyPrerequisite.h"
#include "game/technology/TechnologyPrerequisiteMode.h"

namespace game {

// A restaurant upgrade bought with coins; its level starts at `startingLevel` and rises by one per purchase.
// Technologies are compared by identity.
class TechnologyDefinition : public engine::Asset {
public:
    std::string technologyId;
    std::string displayName;
    std::string description;
    std::string icon;  // pictures, named as sprite renderers name them
    std::string tooltipIcon;
    int maxLevel = 1;  // 0 or less: no highest level
    int startingLevel = 0;
    int upgradeCoinCost = 0;
    TechnologyPrerequisiteMode prerequisiteMode = TechnologyPrerequisiteMode::All;
    std::vector<TechnologyPrerequisite> prerequisites;
    std::vector<const TechnologyEffect*> effects;  // run in order each time the level changes

    // The identifier a save file names the technology by.
    const std::string& TechnologyId() const { return technologyId; }
    // The display name, or the asset's own name when it is empty or blank.
    const std::string& DisplayName() const;
    const std::string& Description() const { return description; }
    const std::string& Icon() const { return icon; }
    const std::string& TooltipIcon() const { return tooltipIcon; }
    TechnologyPrerequisiteMode PrerequisiteMode() const { return prerequisiteMode; }
    // The highest level, never below 0; 0 means there is none.
    int MaxLevel() const { return maxLevel < 0 ? 0 : maxLevel; }
    // The level at the start of a game, within 0 and the highest level.
    int StartingLevel() const;
    // Whether there is a highest level.
    bool HasLevelLimit() const { return maxLevel > 0; }
    // Coins per purchase, never below 0.
    int UpgradeCoinCost() const { return upgradeCoinCost < 0 ? 0 : upgradeCoinCost; }
    const std::vector<TechnologyPrerequisite>& Prerequisites() const { return prerequisites; }
    const std::vector<const TechnologyEffect*>& Effects() const { return effects; }
    // Whether a technology at `currentLevel` can rise no further.
    bool IsMaxLevelReached(int currentLevel) const { return HasLevelLimit() && currentLevel >= maxLevel; }
    // Runs every effect in order; one that throws is logged and the others still run.
    void ApplyEffects(const TechnologyEffectContext& context) const;

    // The settings content authors for each technology.
    static void DeclareFields(engine::FieldList<TechnologyDefinition>& fields);
};

}  // namespace game
