#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "game/tasks/TaskManager.h"

namespace game {

class TaskPanelItemUI;
class TaskPanelSecondLevelItemUI;

// The task list on the screen: one group item per group, made from a template, kept in step with the
// task manager's completions; it also passes the game's notifications on to the manager.
class TaskPanel : public engine::Component {
public:
    engine::Ref<TaskManager> taskManager;  // empty: the scene's
    const TaskPanelConfig* taskConfig = nullptr;  // used only when the manager has none
    const engine::Prefab* itemPrefab = nullptr;
    engine::Ref<engine::RectTransform> contentRoot;
    bool rebuildOnEnable = true;
    bool clearContentChildrenOnAwake = true;

    engine::Event<const TaskPanelSecondLevelElement&> TaskCompleted;

    static constexpr const char* MissingConfigError = "TaskPanel 和 TaskManager 都尚未指定 Task Panel Config。";
    static constexpr const char* MissingItemPrefabError = "TaskPanel 尚未指定 Item Prefab。";
    static constexpr const char* MissingContentRootError = "TaskPanel 尚未指定 Content Root。";

    static void DeclareFields(engine::FieldList<TaskPanel>& fields);

    TaskManager* Manager() const { return subscribedTaskManager.Get(); }
    // The manager's list when it has one, else the panel's.
    const TaskPanelConfig* TaskConfig() const;
    const std::vector<TaskPanelItemUI*>& SpawnedItems() const { return spawnedItems; }
    bool IsPanelVisible() const;
    void ShowPanel();
    void HidePanel();
    void TogglePanel();
    void SetTaskManager(TaskManager* newTaskManager);
    void SetConfig(const TaskPanelConfig* newConfig);
    // Makes the whole list again.
    void Rebuild();
    bool CompleteTask(const std::string& taskId);
    void NotifyDayEnded();
    void NotifyCardPackPurchased();
    void NotifyCustomerOrderCompleted();
    void ResetAllTaskProgress();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Bind();
    void Unbind();
    void ClearItems();
    void RefreshCompletionDisplay();
    void OnTaskCompleted(const TaskPanelSecondLevelElement& task);
    // (completed, total) of the group's tasks as the manager reports them.
    std::pair<int, int> GroupProgress(const TaskPanelElement& group) const;

    std::vector<TaskPanelItemUI*> spawnedItems;
    std::unordered_map<const TaskPanelSecondLevelElement*, TaskPanelSecondLevelItemUI*> displayedTasks;
    std::unordered_map<const TaskPanelSecondLevelElement*, TaskPanelItemUI*> taskGroups;
    engine::Ref<TaskManager> subscribedTaskManager;
    engine::Event<const TaskPanelSecondLevelElement&>::Handle completedHandle = 0;
    engine::Event<>::Handle rebuiltHandle = 0;
};

}  // namespace game
