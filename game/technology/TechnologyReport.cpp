/*
 * Writes the scene's technologies into a JSON state in two passes. The manager's nodes are read
 * first, to learn which definitions are shown. Its technologies are then written in the manager's
 * order, and that visibility goes into Evaluate along with each definition.
 */
#include "game/technology/TechnologyReport.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "game/technology/TechnologyManager.h"
#include "game/technology/TechnologyNodeUI.h"

namespace game {

namespace {

const char* StateName(TechnologyNodeState state) {
    switch (state) {
        case TechnologyNodeState::BoughtOut:
            return "boughtOut";
        case TechnologyNodeState::Affordable:
            return "affordable";
        case TechnologyNodeState::TooExpensive:
            return "tooExpensive";
        case TechnologyNodeState::Unavailable:
            break;
    }
    return "unavailable";
}

}  // namespace

// Without a manager both keys are still written: an empty array, and `open` as false.
void TechnologyReport::Write(engine::Scene& scene, nlohmann::json& state) {
    TechnologyManager* manager = scene.FindObjectOfType<TechnologyManager>(true);
    nlohmann::json technologies = nlohmann::json::array();
    if (manager) {
        // A technology is on offer only through a node the player can see when the screen is open.
        std::unordered_map<const TechnologyDefinition*, bool> shown;
        for (const engine::Ref<TechnologyNodeUI>& node : manager->Nodes()) {
            if (node && node->Definition()) {
                // When two nodes share a definition, the later one decides.
                shown[node->Definition()] = node->Owner().ActiveSelf() && node->Enabled();
            }
        }
        for (const TechnologyDefinition* definition : manager->Technologies()) {
            // A technology that has no node counts as not shown, so Evaluate makes it unavailable
            // unless it is bought out.
            bool visible = shown.contains(definition) && shown.at(definition);
            // maxLevel is null for a technology without a level limit.
            technologies.push_back(
                {{"id", definition->TechnologyId()},
                 {"name", definition->DisplayName()},
                 {"level", manager->GetTechnologyLevel(definition)},
                 {"maxLevel", definition->HasLevelLimit() ? nlohmann::json(definition->MaxLevel()) : nullptr},
                 {"price", definition->UpgradeCoinCost()},
                 {"shown", visible},
                 {"state", StateName(TechnologyNodeUI::Evaluate(*manager, *definition, visible))}});
        }
    }
    state["technologies"] = std::move(technologies);
    state["technologyScreen"] = {{"open", manager && manager->IsPanelVisible()}};
}

}  // namespace game
