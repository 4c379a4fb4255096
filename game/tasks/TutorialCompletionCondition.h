#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// What ends a tutorial step; the values are part of the authored data, so they never change.
enum class TutorialCompletionCondition : std::int32_t {
    TargetObjectDestroyed = 0,
    CardDefinitionCreated = 1,
    CustomerOrderCompleted = 2,
    Manual = 3,
    CardPackPurchased = 4,
    DayEnded = 5,
    SceneContainsCardDefinition = 6,
    TaskButtonClicked = 7,
};

// The names content writes the conditions with, by value.
inline std::vector<std::string> TutorialCompletionConditionNames() {
    return {"TargetObjectDestroyed", "CardDefinitionCreated", "CustomerOrderCompleted", "Manual",
            "CardPackPurchased",     "DayEnded",              "SceneContainsCardDefinition", "TaskButtonClicked"};
}

}  // namespace game
