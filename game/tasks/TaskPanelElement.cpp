/*
 * Builds a one-task group in code and names the two fields that content fills in.
 */
#include "game/tasks/TaskPanelElement.h"

#include <utility>

namespace game {

TaskPanelElement TaskPanelElement::CreateRuntime(std::string title, TaskPanelSecondLevelElement task) {
    TaskPanelElement group;
    // Both arguments came by value, so moving from them leaves the caller's objects alone.
    group.firstLevelTitle = std::move(title);
    group.secondLevelElements.push_back(std::move(task));
    return group;
}

void TaskPanelElement::DeclareFields(engine::FieldList<TaskPanelElement>& fields) {
    fields.Add("firstLevelTitle", &TaskPanelElement::firstLevelTitle)
        .Add("secondLevelElements", &TaskPanelElement::secondLevelElements);
}

}  // namespace game
