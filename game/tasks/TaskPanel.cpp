/*
 * Shows a task configuration as a list of group items and keeps their marks and counts in line
 * with the task manager it subscribes to. Enabling the panel binds it to a manager and then
 * rebuilds or refreshes; disabling unbinds it, and the forwarding calls work only through the
 * bound manager. A rebuild makes the items and records, by task address, which line and which
 * group item show each task, so a completion event can go straight to both. Those two maps and the
 * item list are filled and emptied together.
 */
#include "game/tasks/TaskPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/tasks/TaskPanelItemUI.h"
#include "game/tasks/TaskPanelSecondLevelItemUI.h"
#include "game/tasks/TaskUiCleanup.h"

namespace game {

void TaskPanel::DeclareFields(engine::FieldList<TaskPanel>& fields) {
    fields.Add("taskManager", &TaskPanel::taskManager)
        .Add("taskConfig", &TaskPanel::taskConfig)
        .Add("itemPrefab", &TaskPanel::itemPrefab)
        .Add("contentRoot", &TaskPanel::contentRoot)
        .Add("rebuildOnEnable", &TaskPanel::rebuildOnEnable)
        .Add("clearContentChildrenOnAwake", &TaskPanel::clearContentChildrenOnAwake);
}

void TaskPanel::Awake() {
    if (clearContentChildrenOnAwake && contentRoot) {
        // Only children already under the root go here; items made later are tracked in
        // spawnedItems and removed by ClearItems.
        DeactivateAndDestroyChildren(contentRoot->GetTransform());
    }
}

void TaskPanel::OnEnable() {
    Bind();
    if (rebuildOnEnable) {
        Rebuild();
    } else {
        RefreshCompletionDisplay();
    }
}

void TaskPanel::Update() {
    // Looks for a manager each frame until one is bound, so one that appears after the panel is
    // still picked up. Once bound, a change to the taskManager field waits for SetTaskManager or
    // the next enable.
    if (!subscribedTaskManager) {
        Bind();
    }
}

void TaskPanel::OnDisable() {
    Unbind();
}

void TaskPanel::OnDestroy() {
    Unbind();
}

const TaskPanelConfig* TaskPanel::TaskConfig() const {
    const TaskManager* manager = subscribedTaskManager.Get();
    return manager && manager->TaskConfig() ? manager->TaskConfig() : taskConfig;
}

void TaskPanel::Bind() {
    TaskManager* manager = taskManager.Get();
    if (!manager) {
        manager = TaskManager::Instance();
    }
    if (!manager) {
        manager = GetScene().FindObjectOfType<TaskManager>(true);
    }
    // Same manager as before, or still none: the subscriptions stay as they are, so repeated calls
    // never subscribe twice.
    if (manager == subscribedTaskManager.Get()) {
        return;
    }
    // Has to come before the assignment below, because Unbind uses subscribedTaskManager to return
    // the handles to the manager that issued them.
    Unbind();
    subscribedTaskManager = manager;
    if (!manager) {
        return;
    }
    // A manager without a list takes the panel's. This precedes the subscriptions, so events
    // raised inside SetConfig don't reach this panel.
    if (!manager->TaskConfig() && taskConfig) {
        manager->SetConfig(taskConfig);
    }
    completedHandle = manager->TaskCompleted.Subscribe(
        [this](const TaskPanelSecondLevelElement& task) { OnTaskCompleted(task); });
    rebuiltHandle = manager->ProgressRebuilt.Subscribe([this] {
        if (IsActiveAndEnabled()) {
            Rebuild();
        }
    });
}

void TaskPanel::Unbind() {
    if (TaskManager* manager = subscribedTaskManager.Get()) {
        manager->TaskCompleted.Unsubscribe(completedHandle);
        manager->ProgressRebuilt.Unsubscribe(rebuiltHandle);
    }
    // Clearing the reference makes a second call do nothing, as when OnDestroy follows OnDisable.
    subscribedTaskManager = nullptr;
}

void TaskPanel::SetTaskManager(TaskManager* newTaskManager) {
    taskManager = newTaskManager;
    if (IsActiveAndEnabled()) {
        Bind();
        Rebuild();
    }
}

void TaskPanel::SetConfig(const TaskPanelConfig* newConfig) {
    taskConfig = newConfig;
    // The manager's list wins in TaskConfig(), so storing only the panel's own copy would leave
    // the old list showing.
    if (TaskManager* manager = subscribedTaskManager.Get()) {
        manager->SetConfig(newConfig);
    }
    if (IsActiveAndEnabled()) {
        Rebuild();
    }
}

void TaskPanel::ClearItems() {
    for (TaskPanelItemUI* item : spawnedItems) {
        DeactivateAndDestroy(item->Owner());
    }
    spawnedItems.clear();
    displayedTasks.clear();
    taskGroups.clear();
}

void TaskPanel::Rebuild() {
    // Cleared before the checks, so a failed rebuild leaves an empty list, not stale items.
    ClearItems();
    const TaskPanelConfig* config = TaskConfig();
    if (!config) {
        engine::Log::Error(MissingConfigError, this);
        return;
    }
    if (!itemPrefab) {
        engine::Log::Error(MissingItemPrefabError, this);
        return;
    }
    if (!contentRoot) {
        engine::Log::Error(MissingContentRootError, this);
        return;
    }
    int position = 0;
    for (const TaskPanelElement* group : config->Elements()) {
        ++position;
        engine::GameObject& object = itemPrefab->Instantiate(GetScene(), {}, {}, &contentRoot->GetTransform());
        object.SetName("Task Item " + std::to_string(position));
        auto* item = object.GetComponent<TaskPanelItemUI>();
        if (!item) {
            continue;
        }
        auto [completed, total] = GroupProgress(*group);
        item->Bind(group, completed, total);
        spawnedItems.push_back(item);
        const std::vector<TaskPanelSecondLevelItemUI*>& lines = item->SpawnedSecondLevelItems();
        // Pairs line i with task i and stops at the shorter list, since an item that made no lines
        // leaves nothing to pair. The keys are addresses inside the configuration, which must stay
        // put until the next rebuild.
        for (std::size_t i = 0; i < lines.size() && i < group->SecondLevelElements().size(); ++i) {
            const TaskPanelSecondLevelElement* task = &group->SecondLevelElements()[i];
            displayedTasks[task] = lines[i];
            taskGroups[task] = item;
        }
    }
    RefreshCompletionDisplay();
}

std::pair<int, int> TaskPanel::GroupProgress(const TaskPanelElement& group) const {
    const TaskManager* manager = subscribedTaskManager.Get();
    int completed = 0;
    for (const TaskPanelSecondLevelElement& task : group.SecondLevelElements()) {
        completed += manager && manager->IsTaskCompleted(&task) ? 1 : 0;
    }
    return {completed, static_cast<int>(group.SecondLevelElements().size())};
}

void TaskPanel::RefreshCompletionDisplay() {
    const TaskManager* manager = subscribedTaskManager.Get();
    for (auto& [task, line] : displayedTasks) {
        line->SetCompleted(manager && manager->IsTaskCompleted(task));
    }
    for (TaskPanelItemUI* item : spawnedItems) {
        if (const TaskPanelElement* group = item->FirstLevelElement()) {
            auto [completed, total] = GroupProgress(*group);
            // Both flags are false: the counts change, but groups stay open or folded as they are.
            item->SetTaskProgress(completed, total, false, false);
        }
    }
}

void TaskPanel::OnTaskCompleted(const TaskPanelSecondLevelElement& task) {
    if (auto line = displayedTasks.find(&task); line != displayedTasks.end()) {
        line->second->SetCompleted(true);
    }
    if (auto group = taskGroups.find(&task); group != taskGroups.end() && group->second->FirstLevelElement()) {
        // Counts again from the manager instead of adding one, so a repeated event can't push the
        // number too high. The last flag lets a full group fold: with two tasks, (1, 2) leaves it
        // open and (2, 2) folds it.
        auto [completed, total] = GroupProgress(*group->second->FirstLevelElement());
        group->second->SetTaskProgress(completed, total, false, true);
    }
    TaskCompleted.Invoke(task);
}

bool TaskPanel::IsPanelVisible() const {
    return Owner().ActiveSelf();
}

void TaskPanel::ShowPanel() {
    Owner().SetActive(true);
}

void TaskPanel::HidePanel() {
    Owner().SetActive(false);
}

void TaskPanel::TogglePanel() {
    Owner().SetActive(!Owner().ActiveSelf());
}

bool TaskPanel::CompleteTask(const std::string& taskId) {
    TaskManager* manager = subscribedTaskManager.Get();
    // False also when no manager is bound.
    return manager && manager->CompleteTask(taskId);
}

void TaskPanel::NotifyDayEnded() {
    if (TaskManager* manager = subscribedTaskManager.Get()) {
        manager->NotifyDayEnded();
    }
}

void TaskPanel::NotifyCardPackPurchased() {
    if (TaskManager* manager = subscribedTaskManager.Get()) {
        manager->NotifyCardPackPurchased();
    }
}

void TaskPanel::NotifyCustomerOrderCompleted() {
    if (TaskManager* manager = subscribedTaskManager.Get()) {
        manager->NotifyCustomerOrderCompleted();
    }
}

void TaskPanel::ResetAllTaskProgress() {
    if (TaskManager* manager = subscribedTaskManager.Get()) {
        manager->ResetAllTaskProgress();
    }
}

}  // namespace game
