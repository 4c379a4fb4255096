#pragma once

#include <optional>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/FieldList.h"
#include "game/tasks/TaskPanelElement.h"

namespace game {

// The task list: the authored groups and, last, the built-in final-goal group.
class TaskPanelConfig : public engine::Asset {
public:
    std::vector<TaskPanelElement> elements;
    bool includeDefaultFinalGoal = true;

    static constexpr const char* FinalGoalGroupTitle = "最终目标";
    static constexpr const char* FinalGoalTaskTitle = "30层至尊牛肉堡";
    static constexpr const char* FinalGoalTaskContent = "制作并提交30层至尊牛肉堡。悬停时显示完整食材要求。";
    static constexpr const char* FinalGoalTaskId = "final_goal_30_layer_supreme_beef_burger";

    // The groups to show, in order: the authored ones, then the final goal when it is included. The
    // records keep their addresses until the configuration changes.
    const std::vector<const TaskPanelElement*>& Elements() const;

    // Every task's single target folded into its list.
    bool FinishLoading(std::string& error) override;

    // The settings content authors for the list.
    static void DeclareFields(engine::FieldList<TaskPanelConfig>& fields);

private:
    mutable std::optional<TaskPanelElement> defaultFinalGoalElement;
    mutable std::vector<const TaskPanelElement*> visibleElements;
};

}  // namespace game
