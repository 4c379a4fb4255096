/*
 * Joins the authored groups and the built-in final goal into one list of pointers, and runs a
 * migration on each authored task after loading.
 */
#include "game/tasks/TaskPanelConfig.h"

namespace game {

const std::vector<const TaskPanelElement*>& TaskPanelConfig::Elements() const {
    // The same vector is refilled and returned by reference each time, so a caller must not call
    // this again while looping over an earlier result.
    visibleElements.clear();
    for (const TaskPanelElement& group : elements) {
        visibleElements.push_back(&group);
    }
    if (includeDefaultFinalGoal) {
        // Made once and kept, so its address stays the same between calls.
        if (!defaultFinalGoalElement) {
            defaultFinalGoalElement = TaskPanelElement::CreateRuntime(
                FinalGoalGroupTitle,
                TaskPanelSecondLevelElement::CreateRuntime(FinalGoalTaskTitle, FinalGoalTaskContent, FinalGoalTaskId,
                                                           TaskPanelCompletionCondition::FinalBurgerOrderCompleted,
                                                           1));
        }
        visibleElements.push_back(&*defaultFinalGoalElement);
    }
    return visibleElements;
}

bool TaskPanelConfig::FinishLoading(std::string&) {
    for (const TaskPanelElement& group : elements) {
        for (const TaskPanelSecondLevelElement& task : group.secondLevelElements) {
            task.MigrateLegacyTarget();
        }
    }
    return true;
}

void TaskPanelConfig::DeclareFields(engine::FieldList<TaskPanelConfig>& fields) {
    fields.Add("elements", &TaskPanelConfig::elements)
        .Add("includeDefaultFinalGoal", &TaskPanelConfig::includeDefaultFinalGoal);
}

}  // namespace game
