#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "game/cards/CardDefinition.h"
#include "game/tasks/TaskPanelSecondLevelElement.h"

namespace game {

// One task at run time: its record and the counters as they stood when it was set up.
struct RuntimeTaskState {
    const TaskPanelSecondLevelElement* Definition = nullptr;
    std::optional<std::unordered_map<const CardDefinition*, int>> CardCountsAtStart;
    int StackedCardPackCountAtStart = 0;
    int OrderCountAtStart = 0;
    int PerfectBurgerOrderCountAtStart = 0;
    std::string TargetBurgerName;  // the definition's, read once when the task begins
    int DayCountAtStart = 0;
    int ShopCardPackPurchaseCountAtStart = 0;
    int CardPackPurchaseCountAtStart = 0;
    int TechnologyUpgradeCountAtStart = 0;
    int BeefDispenserSuccessCountAtStart = 0;
    int StackerSuccessCountAtStart = 0;
    engine::Vec3 CameraPositionAtStart;
    float CameraZoomAtStart = 0.0f;
    bool HasCameraSnapshot = false;
    bool IsCompleted = false;
};

}  // namespace game
