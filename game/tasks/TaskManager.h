#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/render/Camera.h"
#include "game/orders/CustomerOrderDefinition.h"
#include "game/technology/TechnologyDefinition.h"
#include "game/save/GameSaveData.h"
#include "game/tasks/RuntimeTaskState.h"
#include "game/tasks/TaskPanelConfig.h"

namespace game {

class CustomerOrderPanel;

// Turns the task list into run-time tasks, counts what their conditions need from the moment each is set
// up, completes each the first time its condition holds and announces it, and keeps the completed tasks
// for the save file.
class TaskManager : public engine::Component {
public:
    const TaskPanelConfig* taskConfig = nullptr;
    engine::Ref<CustomerOrderPanel> orderPanel;  // empty: the scene's
    engine::Ref<engine::Camera> conditionCamera;  // empty: the main camera, else the first camera
    float cameraMoveCompletionDistance = 0.05f;
    float cameraZoomCompletionDelta = 0.05f;
    bool initializeOnStart = true;

    engine::Event<const TaskPanelSecondLevelElement&> TaskCompleted;
    engine::Event<> ProgressRebuilt;

    static constexpr const char* MissingConfigError = "TaskManager 尚未指定 Task Panel Config。";
    static constexpr const char* DuplicateManagerError = "场景中存在多个 TaskManager，请只保留一个。";

    static TaskManager* Instance() { return instance; }
    static void DeclareFields(engine::FieldList<TaskManager>& fields);

    const TaskPanelConfig* TaskConfig() const { return taskConfig; }
    bool IsInitialized() const { return isInitialized; }
    const std::vector<RuntimeTaskState>& RuntimeTasks() const { return runtimeTasks; }
    // Switches to another list; the same, already built list changes nothing.
    void SetConfig(const TaskPanelConfig* newConfig);
    // Sets every task up again from the counters as they stand.
    void RebuildTracking();
    bool IsTaskCompleted(const TaskPanelSecondLevelElement* definition) const;
    // Whether the first task with the identifier (trimmed, any letter case) is completed.
    bool IsTaskCompleted(const std::string& taskId) const;
    // Completes every task with the identifier; false when none has it.
    bool CompleteTask(const std::string& taskId);
    void NotifyDayEnded();
    void NotifyCardPackPurchased();
    void NotifyCustomerOrderCompleted();
    // Forgets every completion and count and sets the tasks up again.
    void ResetAllTaskProgress();
    // Completes every task whose condition holds now, in list order.
    void EvaluateAllTasks();

    TaskProgressSaveData CaptureSaveData() const;
    void RestoreSaveData(const TaskProgressSaveData* data);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RenewSubscriptions();
    void Unsubscribe();
    void OnOrderCompletedWithQuality(const CustomerOrderDefinition& order, bool perfect);
    void RecordPerfectOrder(const CustomerOrderDefinition& order);
    void AddRuntimeTask(const TaskPanelSecondLevelElement& definition);
    bool IsConditionMet(const RuntimeTaskState& task) const;
    void MarkCompleted(RuntimeTaskState& task);
    engine::Camera* ResolveCamera() const;
    int PerfectOrderCount(const std::string& burgerName) const;

    static inline TaskManager* instance = nullptr;

    std::vector<RuntimeTaskState> runtimeTasks;
    std::unordered_set<const TaskPanelSecondLevelElement*> completedDefinitions;
    std::unordered_map<std::string, int> perfectBurgerOrderCounts;
    int completedOrderCount = 0;
    int completedDayCount = 0;
    int notifiedCardPackPurchaseCount = 0;
    int completedTechnologyUpgradeCount = 0;
    engine::Ref<CustomerOrderPanel> subscribedOrderPanel;
    engine::Event<const CustomerOrderDefinition&, bool>::Handle orderHandle = 0;
    engine::Event<const TechnologyDefinition*, int>::Handle technologyHandle = 0;
    bool isInitialized = false;
};

}  // namespace game
