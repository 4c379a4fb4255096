/*
 * Turns one technology's authored numbers into usable values and runs its effects when the manager
 * reports a level change. The raw fields may lie outside their range, so callers go through the
 * accessors, which clamp on each read and leave the fields as they are.
 */
#include "game/technology/TechnologyDefinition.h"

#include <algorithm>

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/technology/TechnologyManager.h"

namespace game {

const std::string& TechnologyDefinition::DisplayName() const {
    return engine::IsBlank(displayName) ? Name() : displayName;
}

int TechnologyDefinition::StartingLevel() const {
    int level = std::max(0, startingLevel);
    // With a highest level of 3, an authored start of 5 gives 3; with no highest level it stays 5,
    // and -2 gives 0 either way.
    return HasLevelLimit() ? std::min(level, maxLevel) : level;
}

void TechnologyDefinition::ApplyEffects(const TechnologyEffectContext& context) const {
    for (const TechnologyEffect* effect : effects) {
        if (!effect) {
            continue;
        }
        // The try sits inside the loop, so a failing effect costs just its own work. Changes it
        // made before throwing stay in place.
        try {
            effect->Apply(context);
        } catch (const std::exception& exception) {
            engine::Log::Error("科技效果 " + effect->Name() + " 出错：" + exception.what(),
                               context.Manager());
        }
    }
}

void TechnologyDefinition::DeclareFields(engine::FieldList<TechnologyDefinition>& fields) {
    fields.Add("technologyId", &TechnologyDefinition::technologyId).UniqueAcrossAssets()
        .Add("displayName", &TechnologyDefinition::displayName)
        .Add("description", &TechnologyDefinition::description)
        .Add("icon", &TechnologyDefinition::icon)
        .Add("tooltipIcon", &TechnologyDefinition::tooltipIcon)
        .Add("maxLevel", &TechnologyDefinition::maxLevel).AtLeast(0)
        .Add("startingLevel", &TechnologyDefinition::startingLevel).AtLeast(0)
        .Add("upgradeCoinCost", &TechnologyDefinition::upgradeCoinCost).AtLeast(0)
        .AddEnum("prerequisiteMode", &TechnologyDefinition::prerequisiteMode, {"All", "Any"})
        .Add("prerequisites", &TechnologyDefinition::prerequisites).Unique({"technology"})
        .Add("effects", &TechnologyDefinition::effects);
}

}  // namespace game
