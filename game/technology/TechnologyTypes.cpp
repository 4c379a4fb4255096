/*
 * Ties the names used in content to C++ classes, with an effect asset going to the asset registry
 * and the components to the component registry.
 */
#include "game/technology/TechnologyTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/production/CardRemainingUses.h"
#include "game/production/IngredientCapacityProvider.h"
#include "game/technology/SpawnPrefabTechnologyEffect.h"
#include "game/technology/TechnologyConnectionUI.h"
#include "game/technology/TechnologyManager.h"
#include "game/technology/TechnologyNodeUI.h"
#include "game/technology/TechnologyTooltipUI.h"
#include "game/technology/TwoPanelSwitcher.h"
#include "game/technology/UpgradeRestaurantButtonHover.h"

namespace game {

// Run this before loading content that names these types. The strings are what content refers to,
// so a class can be renamed freely as long as its string stays the same.
void TechnologyTypes::Register() {
    // The asset is registered together with its base TechnologyEffect, while the components below
    // give only their own type.
    engine::AssetTypes::Register<SpawnPrefabTechnologyEffect, TechnologyEffect>(
        "SpawnPrefabTechnologyEffect");
    engine::ComponentTypes::Register<CardRemainingUses>("CardRemainingUses");
    engine::ComponentTypes::Register<IngredientCapacityProvider>("IngredientCapacityProvider");
    engine::ComponentTypes::Register<TechnologyManager>("TechnologyManager");
    engine::ComponentTypes::Register<TechnologyNodeUI>("TechnologyNodeUI");
    engine::ComponentTypes::Register<TechnologyTooltipUI>("TechnologyTooltipUI");
    engine::ComponentTypes::Register<TechnologyConnectionUI>("TechnologyConnectionUI");
    engine::ComponentTypes::Register<TwoPanelSwitcher>("TwoPanelSwitcher");
    engine::ComponentTypes::Register<UpgradeRestaurantButtonHover>("UpgradeRestaurantButtonHover");
}

}  // namespace game
