/*
 * Tracks the tasks of a configuration and announces each one as its condition comes true.
 * RebuildTracking takes a snapshot of the running counters for every task, and the evaluation
 * compares the present counters with it, so progress counts from the moment of the rebuild. Events
 * and Notify calls raise the counters and evaluate at once, while Update evaluates each frame for
 * conditions that raise no event, such as camera movement. Completed definitions are kept apart
 * from the runtime list, which lets them survive a rebuild, and they are what a save stores, by
 * task id.
 */
#include "game/tasks/TaskManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/core/TextCompare.h"
#include "engine/core/Transform.h"
#include "game/cards/CardDraggable.h"
#include "game/day/FinalBurgerOrderManager.h"
#include "game/orders/CustomerOrderPanel.h"
#include "game/packs/ShopArea.h"
#include "game/packs/StackedCardPackMarker.h"
#include "game/tasks/ActiveCardCount.h"
#include "game/tasks/TaskConditionSources.h"
#include "game/technology/TechnologyManager.h"

namespace game {

namespace {

using Condition = TaskPanelCompletionCondition;

// Floor for the camera thresholds: with a configured 0, a camera that never moved would already
// satisfy the >= tests.
constexpr float MinimumCameraThreshold = 0.001f;

float ZoomOf(const engine::Camera& camera) {
    return camera.orthographicSize;
}

// Trims only the task's own id; the caller passes the other one already trimmed.
bool SameTaskId(const TaskPanelSecondLevelElement& task, const std::string& trimmedId) {
    return engine::EqualsIgnoreCase(engine::Trimmed(task.TaskId()), trimmedId);
}

}  // namespace

void TaskManager::DeclareFields(engine::FieldList<TaskManager>& fields) {
    fields.Add("taskConfig", &TaskManager::taskConfig)
        .Add("orderPanel", &TaskManager::orderPanel)
        .Add("conditionCamera", &TaskManager::conditionCamera)
        .Add("cameraMoveCompletionDistance", &TaskManager::cameraMoveCompletionDistance)
        .Add("cameraZoomCompletionDelta", &TaskManager::cameraZoomCompletionDelta)
        .Add("initializeOnStart", &TaskManager::initializeOnStart);
}

void TaskManager::Awake() {
    // A second manager stops here before it subscribes to anything, and the first one stays the
    // instance.
    if (instance && instance != this) {
        engine::Log::Error(DuplicateManagerError, this);
        SetEnabled(false);
        return;
    }
    instance = this;
    // The event belongs to the class and not to an object in the scene, and the handler captures
    // this, so OnDestroy has to remove it.
    technologyHandle = TechnologyManager::TechnologyPurchased.Subscribe([this](const TechnologyDefinition*, int) {
        ++completedTechnologyUpgradeCount;
        EvaluateAllTasks();
    });
    RenewSubscriptions();
}

void TaskManager::Start() {
    if (initializeOnStart) {
        RebuildTracking();
    }
}

void TaskManager::Update() {
    // Repeated each frame so that an order panel that appears late or replaces another is picked
    // up.
    RenewSubscriptions();
    if (isInitialized) {
        EvaluateAllTasks();
    }
}

void TaskManager::OnDestroy() {
    Unsubscribe();
    // Only the instance subscribed to the technology event, so only it has a handle to give back.
    if (instance == this) {
        instance = nullptr;
        TechnologyManager::TechnologyPurchased.Unsubscribe(technologyHandle);
    }
}

void TaskManager::RenewSubscriptions() {
    if (!orderPanel) {
        orderPanel = GetScene().FindObjectOfType<CustomerOrderPanel>(true);
    }
    // Equal also covers no panel on either side. On a change, the old panel is released before the
    // new handle overwrites the old one.
    if (orderPanel.Get() == subscribedOrderPanel.Get()) {
        return;
    }
    Unsubscribe();
    subscribedOrderPanel = orderPanel;
    if (CustomerOrderPanel* panel = orderPanel.Get()) {
        orderHandle = panel->OrderCompletedWithQuality.Subscribe(
            [this](const CustomerOrderDefinition& order, bool perfect) { OnOrderCompletedWithQuality(order, perfect); });
    }
}

void TaskManager::Unsubscribe() {
    if (CustomerOrderPanel* panel = subscribedOrderPanel.Get()) {
        panel->OrderCompletedWithQuality.Unsubscribe(orderHandle);
    }
    subscribedOrderPanel = nullptr;
}

// Setting the same configuration again keeps the progress. Another one drops the completed
// definitions, which are pointers into the old configuration; the counters stay, as the new
// snapshots start from them.
void TaskManager::SetConfig(const TaskPanelConfig* newConfig) {
    if (newConfig == taskConfig && isInitialized) {
        return;
    }
    taskConfig = newConfig;
    completedDefinitions.clear();
    RebuildTracking();
}

// Starts every unfinished task afresh from the present counters. The evaluation at the end
// completes tasks whose condition already holds, and ProgressRebuilt is sent even without a
// configuration, when the list is empty.
void TaskManager::RebuildTracking() {
    runtimeTasks.clear();
    isInitialized = false;
    if (!taskConfig) {
        engine::Log::Error(MissingConfigError, this);
    } else {
        for (const TaskPanelElement* group : taskConfig->Elements()) {
            for (const TaskPanelSecondLevelElement& task : group->SecondLevelElements()) {
                AddRuntimeTask(task);
            }
        }
        isInitialized = true;
        EvaluateAllTasks();
    }
    ProgressRebuilt.Invoke();
}

// Stores a pointer to the definition, so the configuration must outlive the runtime list.
void TaskManager::AddRuntimeTask(const TaskPanelSecondLevelElement& definition) {
    RuntimeTaskState task;
    task.Definition = &definition;
    // Without a camera the snapshot flag stays false, and the camera tasks wait until a later
    // rebuild finds one.
    if (const engine::Camera* camera = ResolveCamera()) {
        task.HasCameraSnapshot = true;
        task.CameraPositionAtStart = camera->GetTransform().Position();
        task.CameraZoomAtStart = ZoomOf(*camera);
    }
    if (definition.CompletionCondition() == Condition::CardDefinitionCreated) {
        task.CardCountsAtStart.emplace();
        for (const CardDefinition* kind : definition.TargetCardDefinitions()) {
            // Skips empty entries and kinds listed twice, so each kind is counted once.
            if (kind && !task.CardCountsAtStart->contains(kind)) {
                task.CardCountsAtStart->emplace(kind, CountActiveCards(kind));
            }
        }
    }
    task.StackedCardPackCountAtStart = StackedCardPackMarker::ActiveCount();
    task.OrderCountAtStart = completedOrderCount;
    task.TargetBurgerName = definition.TargetBurgerName();
    task.PerfectBurgerOrderCountAtStart = PerfectOrderCount(task.TargetBurgerName);
    task.DayCountAtStart = completedDayCount;
    task.ShopCardPackPurchaseCountAtStart =
        ShopArea::CompletedCardPackPurchaseCount();
    task.CardPackPurchaseCountAtStart = notifiedCardPackPurchaseCount;
    task.TechnologyUpgradeCountAtStart = completedTechnologyUpgradeCount;
    task.BeefDispenserSuccessCountAtStart =
        TaskConditionSources::Read(TaskConditionSources::beefDispenserSuccessCount);
    task.StackerSuccessCountAtStart = TaskConditionSources::Read(TaskConditionSources::stackerSuccessCount);
    // Carries over earlier or restored completion, so that such a task is not announced again.
    task.IsCompleted = completedDefinitions.contains(&definition);
    runtimeTasks.push_back(std::move(task));
}

bool TaskManager::IsConditionMet(const RuntimeTaskState& task) const {
    const TaskPanelSecondLevelElement& definition = *task.Definition;
    const int amount = definition.RequiredAmount();
    // Growth since the snapshot: with 5 at the start and 3 required, the condition holds from 8
    // on.
    auto grewBy = [amount](int now, int atStart) { return now - atStart >= amount; };
    switch (definition.CompletionCondition()) {
        case Condition::Manual:
            return false;
        case Condition::TargetObjectDestroyed:
            // Counts packs that disappeared: with 4 at the start and 2 required, it holds once 2
            // or fewer are left. With none at the start it cannot be met.
            return task.StackedCardPackCountAtStart > 0 &&
                   task.StackedCardPackCountAtStart -
                           StackedCardPackMarker::ActiveCount() >=
                       amount;
        case Condition::CardDefinitionCreated:
            if (!task.CardCountsAtStart) {
                return false;
            }
            // Each kind is measured against its own start count and the gains are not added up:
            // with 2 required, one new card of each of two kinds is not enough.
            return std::ranges::any_of(*task.CardCountsAtStart, [&](const auto& entry) {
                return grewBy(CountActiveCards(entry.first), entry.second);
            });
        case Condition::CustomerOrderCompleted:
            return grewBy(completedOrderCount, task.OrderCountAtStart);
        case Condition::CardPackPurchased:
            // Notified purchases and the shop's own count are compared separately, so one counter
            // alone must reach the amount.
            return grewBy(notifiedCardPackPurchaseCount, task.CardPackPurchaseCountAtStart) ||
                   grewBy(ShopArea::CompletedCardPackPurchaseCount(),
                          task.ShopCardPackPurchaseCountAtStart);
        case Condition::DayEnded:
            return grewBy(completedDayCount, task.DayCountAtStart);
        case Condition::SceneContainsCardDefinition:
            // Looks at the cards present now and not at growth, so cards that lay there before the
            // task began count too.
            return std::ranges::any_of(definition.TargetCardDefinitions(), [amount](const CardDefinition* kind) {
                return kind && CountActiveCards(kind) >= amount;
            });
        case Condition::FinalBurgerOrderCompleted:
            return FinalBurgerOrderManager::Instance() && FinalBurgerOrderManager::Instance()->IsCompleted();
        case Condition::CameraMoved: {
            const engine::Camera* camera = ResolveCamera();
            if (!task.HasCameraSnapshot || !camera) {
                return false;
            }
            // Straight-line distance from the snapshot, not the path travelled, compared in
            // squares to avoid a root: a shift of 1.5 on two axes gives 4.5, which passes a
            // distance of 2 with its square of 4.
            engine::Vec3 moved = camera->GetTransform().Position() - task.CameraPositionAtStart;
            float distance = std::max(cameraMoveCompletionDistance, MinimumCameraThreshold);
            return moved.x * moved.x + moved.y * moved.y + moved.z * moved.z >= distance * distance;
        }
        case Condition::CameraZoomed: {
            const engine::Camera* camera = ResolveCamera();
            // The absolute difference lets zooming in and zooming out both count.
            return task.HasCameraSnapshot && camera &&
                   std::fabs(ZoomOf(*camera) - task.CameraZoomAtStart) >=
                       std::max(cameraZoomCompletionDelta, MinimumCameraThreshold);
        }
        case Condition::TechnologyUpgraded:
            return grewBy(completedTechnologyUpgradeCount, task.TechnologyUpgradeCountAtStart);
        case Condition::PerfectBurgerOrderCompleted:
            return !task.TargetBurgerName.empty() &&
                   grewBy(PerfectOrderCount(task.TargetBurgerName), task.PerfectBurgerOrderCountAtStart);
        case Condition::BeefDispenserSucceeded:
            return grewBy(TaskConditionSources::Read(TaskConditionSources::beefDispenserSuccessCount),
                          task.BeefDispenserSuccessCountAtStart);
        case Condition::StackerSucceeded:
            return grewBy(TaskConditionSources::Read(TaskConditionSources::stackerSuccessCount),
                          task.StackerSuccessCountAtStart);
        case Condition::DrinkDispenserAndStackerWorking:
            // This and the next case ask for a present state, so the required amount plays no
            // part.
            return TaskConditionSources::Holds(TaskConditionSources::drinkDispenserWorkingWithStacker);
        case Condition::BeefDispenserAndStackerWorking:
            return TaskConditionSources::Holds(TaskConditionSources::beefDispenserWorkingWithStacker);
    }
    return false;
}

void TaskManager::EvaluateAllTasks() {
    // Goes by index and reads the size each round, because a TaskCompleted listener may rebuild
    // the list during the loop.
    for (std::size_t i = 0; i < runtimeTasks.size(); ++i) {
        if (!runtimeTasks[i].IsCompleted && IsConditionMet(runtimeTasks[i])) {
            MarkCompleted(runtimeTasks[i]);
        }
    }
}

void TaskManager::MarkCompleted(RuntimeTaskState& task) {
    if (task.IsCompleted) {
        return;
    }
    // Flag and set are updated before the event, so a listener that triggers another evaluation
    // does not announce the task twice.
    task.IsCompleted = true;
    completedDefinitions.insert(task.Definition);
    TaskCompleted.Invoke(*task.Definition);
}

bool TaskManager::IsTaskCompleted(const TaskPanelSecondLevelElement* definition) const {
    return definition && completedDefinitions.contains(definition);
}

// The first runtime task with this id decides, and an unknown id reads as not completed.
bool TaskManager::IsTaskCompleted(const std::string& taskId) const {
    std::string id = engine::Trimmed(taskId);
    for (const RuntimeTaskState& task : runtimeTasks) {
        if (SameTaskId(*task.Definition, id)) {
            return task.IsCompleted;
        }
    }
    return false;
}

// Completes every task that carries the id and returns whether there was one, even if it was
// completed before. A blank id is refused, since it would match tasks without an id.
bool TaskManager::CompleteTask(const std::string& taskId) {
    std::string id = engine::Trimmed(taskId);
    if (id.empty()) {
        return false;
    }
    bool matched = false;
    for (std::size_t i = 0; i < runtimeTasks.size(); ++i) {
        if (SameTaskId(*runtimeTasks[i].Definition, id)) {
            matched = true;
            MarkCompleted(runtimeTasks[i]);
        }
    }
    return matched;
}

void TaskManager::NotifyDayEnded() {
    ++completedDayCount;
    EvaluateAllTasks();
}

void TaskManager::NotifyCardPackPurchased() {
    ++notifiedCardPackPurchaseCount;
    EvaluateAllTasks();
}

void TaskManager::NotifyCustomerOrderCompleted() {
    // The same counter that the panel's event raises, so an order reported both ways counts twice.
    ++completedOrderCount;
    EvaluateAllTasks();
}

// The counters must be zero before the rebuild takes its snapshots. The shop's count and the
// readers are not reset here; their new snapshots make up for that.
void TaskManager::ResetAllTaskProgress() {
    completedDefinitions.clear();
    completedOrderCount = 0;
    completedDayCount = 0;
    notifiedCardPackPurchaseCount = 0;
    completedTechnologyUpgradeCount = 0;
    perfectBurgerOrderCounts.clear();
    RebuildTracking();
}

void TaskManager::OnOrderCompletedWithQuality(const CustomerOrderDefinition& order, bool perfect) {
    ++completedOrderCount;
    // Recorded before the evaluation, so a perfect-order task can complete on this very order.
    if (perfect) {
        RecordPerfectOrder(order);
    }
    EvaluateAllTasks();
}

void TaskManager::RecordPerfectOrder(const CustomerOrderDefinition& order) {
    std::unordered_set<std::string> counted;
    for (const CustomerOrderProductDefinition& product : order.Products()) {
        if (!product.ShowThirdLevelContents()) {
            continue;
        }
        std::string name = engine::Trimmed(product.DisplayName());
        // The set lets a name count once per order: two burgers of the same name in one perfect
        // order add 1, two different ones add 1 each.
        if (!name.empty() && counted.insert(name).second) {
            ++perfectBurgerOrderCounts[name];
        }
    }
}

int TaskManager::PerfectOrderCount(const std::string& burgerName) const {
    auto it = perfectBurgerOrderCounts.find(burgerName);
    return it == perfectBurgerOrderCounts.end() ? 0 : it->second;
}

// The assigned camera comes first, then the scene's main camera, then whichever one the search
// finds. Nothing is stored, so each call decides anew.
engine::Camera* TaskManager::ResolveCamera() const {
    if (engine::Camera* camera = conditionCamera.Get()) {
        return camera;
    }
    if (engine::Camera* main = engine::Camera::Main(GetScene())) {
        return main;
    }
    return GetScene().FindObjectOfType<engine::Camera>(true);
}

TaskProgressSaveData TaskManager::CaptureSaveData() const {
    TaskProgressSaveData data;
    for (const TaskPanelSecondLevelElement* task : completedDefinitions) {
        std::string id = engine::Trimmed(task->TaskId());
        // A task without an id cannot be found again on loading, so it is left out.
        if (!id.empty()) {
            data.completedTaskIds.push_back(std::move(id));
        }
    }
    // Sorting makes the saved list independent of the order in which the container yields its
    // entries.
    std::ranges::sort(data.completedTaskIds);
    return data;
}

// Null data simply clears the completion. Saved ids that match no task of the present
// configuration are dropped, and the counters are not restored, so unfinished tasks begin again
// from new snapshots.
void TaskManager::RestoreSaveData(const TaskProgressSaveData* data) {
    completedDefinitions.clear();
    if (data && taskConfig) {
        for (const TaskPanelElement* group : taskConfig->Elements()) {
            for (const TaskPanelSecondLevelElement& task : group->SecondLevelElements()) {
                std::string id = engine::Trimmed(task.TaskId());
                if (!id.empty() && std::ranges::any_of(data->completedTaskIds, [&](const std::string& saved) {
                        return engine::EqualsIgnoreCase(engine::Trimmed(saved), id);
                    })) {
                    completedDefinitions.insert(&task);
                }
            }
        }
    }
    // Comes after the set is filled, so restored tasks start out completed and send no
    // TaskCompleted.
    RebuildTracking();
}

}  // namespace game
