#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldList.h"
#include "game/tasks/TaskPanelSecondLevelElement.h"

namespace game {

// One group of the task list: its title and its tasks, in display order.
struct TaskPanelElement {
    std::string firstLevelTitle;
    std::vector<TaskPanelSecondLevelElement> secondLevelElements;

    const std::string& FirstLevelTitle() const { return firstLevelTitle; }
    const std::vector<TaskPanelSecondLevelElement>& SecondLevelElements() const { return secondLevelElements; }

    // A group made in code holding the one task.
    static TaskPanelElement CreateRuntime(std::string title, TaskPanelSecondLevelElement task);

    // The settings content authors for each group.
    static void DeclareFields(engine::FieldList<TaskPanelElement>& fields);
};

}  // namespace game
