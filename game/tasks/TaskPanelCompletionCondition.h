/*
 * Pairs each completion condition's number with its text name. The two lists are joined by
 * position alone: values run from 0 to 15 without a gap, so the name at index 9, CameraZoomed,
 * belongs to value 9.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// How a task completes; the values are stored, so they never change.
enum class TaskPanelCompletionCondition : std::int32_t {
    Manual = 0,
    TargetObjectDestroyed = 1,
    CardDefinitionCreated = 2,
    CustomerOrderCompleted = 3,
    CardPackPurchased = 4,
    DayEnded = 5,
    SceneContainsCardDefinition = 6,
    FinalBurgerOrderCompleted = 7,
    CameraMoved = 8,
    CameraZoomed = 9,
    TechnologyUpgraded = 10,
    PerfectBurgerOrderCompleted = 11,
    BeefDispenserSucceeded = 12,
    StackerSucceeded = 13,
    DrinkDispenserAndStackerWorking = 14,
    BeefDispenserAndStackerWorking = 15,
};

// The names content writes the conditions with, by value.
inline std::vector<std::string> TaskPanelCompletionConditionNames() {
    // Keep this in enum order. A new condition takes 16 and adds its name at the end; a name
    // inserted earlier would shift the ones after it onto wrong values.
    return {"Manual",
            "TargetObjectDestroyed",
            "CardDefinitionCreated",
            "CustomerOrderCompleted",
            "CardPackPurchased",
            "DayEnded",
            "SceneContainsCardDefinition",
            "FinalBurgerOrderCompleted",
            "CameraMoved",
            "CameraZoomed",
            "TechnologyUpgraded",
            "PerfectBurgerOrderCompleted",
            "BeefDispenserSucceeded",
            "StackerSucceeded",
            "DrinkDispenserAndStackerWorking",
            "BeefDispenserAndStackerWorking"};
}

}  // namespace game
