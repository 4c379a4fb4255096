#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "game/common/ButtonBinding.h"
#include "game/orders/CustomerOrderDefinition.h"
#include "game/save/GameSaveData.h"
#include "game/tasks/BeginnerTutorialStep.h"

namespace game {

class CustomerOrderCatalog;
class CustomerOrderPanel;

// Walks a new player through the first day: one step at a time, each with its standing text in the
// information panel and its condition; beside the steps it feeds fixed customers in a set order and
// then hands the orders back to the random mode; it shows the shops and the bin from the steps that
// introduce them and the completion button from the last step on.
class BeginnerTutorialManager : public engine::Component {
public:
    std::vector<BeginnerTutorialStep> steps;
    int startStepIndex = 0;
    bool disableWhenCompleted = true;
    bool debugCompleteTutorialOnStart = false;
    engine::Ref<CustomerOrderPanel> orderPanel;  // empty: the scene's
    std::string firstTutorialBurgerDisplayName = "简简单单牛肉堡";
    std::string secondTutorialBurgerDisplayName = "蔬菜牛肉堡";
    std::string thirdTutorialBurgerDisplayName = "简简单单牛肉堡";
    std::string finalBatchFirstBurgerDisplayName = "蔬菜牛肉堡";
    std::string finalBatchSecondBurgerDisplayName = "番茄牛肉堡";
    engine::Ref<engine::GameObject> tutorialCompletionButton;
    std::vector<engine::Ref<engine::GameObject>> taskPanelButtons;
    engine::Ref<engine::GameObject> firstShop;
    std::string firstShopUnlockStepTitle = "新手教程：购买卡包";
    engine::Ref<engine::GameObject> secondShop;
    std::string secondShopUnlockStepTitle = "新手教程：新的汉堡";
    engine::Ref<engine::GameObject> garbageArea;
    std::string garbageUnlockStepTitle = "教程：新的汉堡";

    static constexpr const char* CompletionTitle = "新手教程完成";

    BeginnerTutorialManager();

    static BeginnerTutorialManager* Instance() { return instance; }
    static void DeclareFields(engine::FieldList<BeginnerTutorialManager>& fields);

    int CurrentStepIndex() const { return progress.currentStepIndex; }
    bool IsCompleted() const { return progress.tutorialCompleted; }
    // The step being played, or none before the start and after the end.
    const BeginnerTutorialStep* CurrentStep() const;
    // Whether the end of a day may run its flow: once the tutorial reached its day-end step (or has none).
    bool HasReachedDayEndStep() const;
    bool HasNormalOrderModeStarted() const { return progress.normalOrderModeStarted; }
    void NotifyDayEnded() { ++progress.completedDaySerial; }
    void NotifyCustomerOrderCompleted() { ++progress.completedOrderSerial; }
    // Asks for the current step to end at its next test.
    void CompleteCurrentStep() { progress.manualCompletionRequested = true; }
    // Ends the step that waits for a task button; ignored during the other steps.
    void NotifyTaskButtonClicked();

    BeginnerTutorialSaveData CaptureSaveData() const;
    void RestoreSaveData(const BeginnerTutorialSaveData& data);

    int ExecutionPriority() const override { return -100; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnterStep(int stepIndex);
    // Starts every fixed-order stage whose trigger lies before the step the tutorial starts at.
    void CatchUpOrderStages(int enteredIndex);
    void FinishTutorial();
    // A game that starts past the tutorial: finished, everything shown, a full table of random customers.
    void SkipTutorial();
    bool IsStepConditionMet(const BeginnerTutorialStep& step);
    void ShowCurrentStepText();
    void ReleaseHoverText();
    void ApplyRestoredState();
    // Disables the manager once nothing is left for it: finished, with no fixed batch still to hand back.
    void DisableWhenDone();
    int IndexOfStepTitled(const std::string& title) const;
    bool IsUnlockedBy(const std::string& unlockTitle) const;
    void RefreshCompletionButton();
    void RefreshControlledObjects();
    void RefreshControlledObject(engine::GameObject* object, const std::string& unlockTitle, const char* label);
    void BindTaskButtons();
    void UnbindTaskButtons();

    // The fixed customers, in BeginnerTutorialOrders.cpp.
    CustomerOrderPanel* ResolveOrderPanel();
    void TakeOrderGenerationControl();
    void RenewOrderSubscription();
    void Unsubscribe();
    void OnOrderCompleted(const CustomerOrderDefinition& order);
    const CustomerOrderDefinition* TryFindTutorialOrder(const std::string& burgerDisplayName);
    bool SetOnlyOrder(const CustomerOrderDefinition* order);
    void StartFirstTutorialOrder();
    // Sets the named burger as the only customer, once; falls back to random customers when it cannot.
    void StartSingleFixedOrder(bool& started, const std::string& burgerName, const char* ordinal);
    void StartSecondTutorialOrder();
    void StartThirdTutorialOrder();
    void StartFinalTutorialOrderBatch();
    void StartNormalOrderMode();

    static inline BeginnerTutorialManager* instance = nullptr;

    // Everything the save file keeps: the step, the counters at its start and the fixed-order stages.
    BeginnerTutorialSaveData progress;

    bool hasOrderGenerationControl = false;
    bool saveDataRestored = false;
    bool isInstance = false;
    engine::Ref<CustomerOrderPanel> subscribedOrderPanel;
    engine::Event<const CustomerOrderDefinition&>::Handle orderHandle = 0;
    std::deque<ButtonBinding> taskButtonBindings;
};

}  // namespace game
