/*
 * Adds the task list to the state as a flat array, walking the groups of the task manager's
 * config. Without a manager or config the array is still written, but empty.
 */
#include "game/tasks/TaskReport.h"

#include <nlohmann/json.hpp>

#include "game/tasks/TaskManager.h"

namespace game {

void TaskReport::Write(engine::Scene&, nlohmann::json& state) {
    nlohmann::json tasks = nlohmann::json::array();
    const TaskManager* manager = TaskManager::Instance();
    if (manager && manager->TaskConfig()) {
        for (const TaskPanelElement* group : manager->TaskConfig()->Elements()) {
            // The group is counted in a first pass because each of its entries carries the
            // finished total. With two of three tasks done, all three entries get the progress [2,
            // 3].
            int total = static_cast<int>(group->SecondLevelElements().size());
            int done = 0;
            for (const TaskPanelSecondLevelElement& task : group->SecondLevelElements()) {
                done += manager->IsTaskCompleted(&task) ? 1 : 0;
            }
            for (const TaskPanelSecondLevelElement& task : group->SecondLevelElements()) {
                tasks.push_back({{"group", group->FirstLevelTitle()},
                                 {"title", task.SecondLevelTitle()},
                                 {"id", task.TaskId()},
                                 {"progress", {done, total}},
                                 {"done", manager->IsTaskCompleted(&task)}});
            }
        }
    }
    state["tasks"] = std::move(tasks);
}

}  // namespace game
