/*
 * Leads the player through a list of tutorial steps. Each frame Update tests the current step's
 * condition; when it is met, EnterStep moves on and records counts and serials as the new step's
 * baseline, and certain completed steps start scripted customer orders. The progress record holds
 * the position, the baselines and the order stages, and is what gets saved and restored. Step
 * titles also decide when the shops, the garbage area and the completion button become active, so
 * they act as keys as well as text.
 */
#include "game/tasks/BeginnerTutorialManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/ui/Button.h"
#include "game/common/SingleInstance.h"
#include "game/orders/CustomerOrderPanel.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/orders/HoverInfoPanel.h"
#include "game/packs/CardPackSpawner.h"
#include "game/tasks/ActiveCardCount.h"
#include "game/tasks/BeginnerTutorialStepList.h"

namespace game {

namespace {

using Condition = TutorialCompletionCondition;

// These are zero-based positions in the step list, compared with the step just completed.
// Inserting or moving a step means changing them too.
constexpr int FirstOrderTriggerIndex = 1;
constexpr int SecondOrderTriggerIndex = 3;
constexpr int ThirdOrderStepIndex = 4;  // its customer comes with the delivery that ends this step
constexpr int FinalBatchTriggerIndex = 5;
constexpr int NormalModeStepIndex = 6;  // random customers come with the delivery that ends this step
constexpr const char* OwnObjectError = "不能绑定为 BeginnerTutorialManager 自己所在的物体。";

}  // namespace

BeginnerTutorialManager::BeginnerTutorialManager() : steps(BeginnerTutorialStepList::DefaultSteps()) {}

void BeginnerTutorialManager::DeclareFields(engine::FieldList<BeginnerTutorialManager>& fields) {
    using M = BeginnerTutorialManager;
    fields.Add("steps", &M::steps)
        .Add("startStepIndex", &M::startStepIndex)
        .Add("disableWhenCompleted", &M::disableWhenCompleted)
        .Add("debugCompleteTutorialOnStart", &M::debugCompleteTutorialOnStart)
        .Add("orderPanel", &M::orderPanel)
        .Add("firstTutorialBurgerDisplayName", &M::firstTutorialBurgerDisplayName)
        .Add("secondTutorialBurgerDisplayName", &M::secondTutorialBurgerDisplayName)
        .Add("thirdTutorialBurgerDisplayName", &M::thirdTutorialBurgerDisplayName)
        .Add("finalBatchFirstBurgerDisplayName", &M::finalBatchFirstBurgerDisplayName)
        .Add("finalBatchSecondBurgerDisplayName", &M::finalBatchSecondBurgerDisplayName)
        .Add("tutorialCompletionButton", &M::tutorialCompletionButton)
        .Add("taskPanelButtons", &M::taskPanelButtons)
        .Add("firstShop", &M::firstShop)
        .Add("firstShopUnlockStepTitle", &M::firstShopUnlockStepTitle)
        .Add("secondShop", &M::secondShop)
        .Add("secondShopUnlockStepTitle", &M::secondShopUnlockStepTitle)
        .Add("garbageArea", &M::garbageArea)
        .Add("garbageUnlockStepTitle", &M::garbageUnlockStepTitle);
}

// Null once the tutorial is over or the index is outside the list; callers take that as nothing to
// do. The pointer goes into the steps vector, so it must not be kept across a change of that list.
const BeginnerTutorialStep* BeginnerTutorialManager::CurrentStep() const {
    if (progress.tutorialCompleted || progress.currentStepIndex < 0 || progress.currentStepIndex >= static_cast<int>(steps.size())) {
        return nullptr;
    }
    return &steps[static_cast<std::size_t>(progress.currentStepIndex)];
}

// Also true when there is no such step at all, so nobody waits for a step that cannot come. With
// the day-end step at index 5, index 4 gives false and 5 gives true.
bool BeginnerTutorialManager::HasReachedDayEndStep() const {
    if (progress.tutorialCompleted || steps.empty()) {
        return true;
    }
    auto dayEnd = std::ranges::find(steps, Condition::DayEnded, &BeginnerTutorialStep::Condition);
    return dayEnd == steps.end() || progress.currentStepIndex >= static_cast<int>(dayEnd - steps.begin());
}

void BeginnerTutorialManager::NotifyTaskButtonClicked() {
    const BeginnerTutorialStep* step = CurrentStep();
    // Clicks count only on a step that asks for one or on the one with the completion title;
    // elsewhere they do nothing. The next step is entered at once, without waiting for Update.
    if (step && (step->Condition() == Condition::TaskButtonClicked || step->Title() == CompletionTitle)) {
        EnterStep(progress.currentStepIndex + 1);
    }
}

void BeginnerTutorialManager::Awake() {
    // A component that fails the claim leaves isInstance false, which also makes OnEnable do
    // nothing.
    if (!ClaimSingleInstance(instance, *this, "BeginnerTutorialManager")) {
        return;
    }
    isInstance = true;
    // Comes before the refreshes, because they look up step titles in this list.
    BeginnerTutorialStepList::Repair(steps);
    RefreshCompletionButton();
    RefreshControlledObjects();
    TakeOrderGenerationControl();
}

void BeginnerTutorialManager::OnEnable() {
    if (!isInstance) {
        return;
    }
    TakeOrderGenerationControl();
    RenewOrderSubscription();
    BindTaskButtons();
}

// The first matching case wins: restored progress, then the debug skip, then an empty list, then
// the configured start step.
void BeginnerTutorialManager::Start() {
    TakeOrderGenerationControl();
    // A save may be restored before Start runs. Entering the start step then would overwrite the
    // restored position and baselines.
    if (saveDataRestored) {
        ApplyRestoredState();
        return;
    }
    if (debugCompleteTutorialOnStart) {
        SkipTutorial();
        return;
    }
    if (steps.empty()) {
        FinishTutorial();
        return;
    }
    // Out-of-range settings are pulled in: with 7 steps, 20 becomes 6 and -3 becomes 0. The empty
    // list is handled above because the upper bound would be -1, below the lower one, which clamp
    // does not allow.
    int entered = std::clamp(startStepIndex, 0, static_cast<int>(steps.size()) - 1);
    EnterStep(entered);
    CatchUpOrderStages(entered);
}

// Starts the order stages that were passed over by beginning at a later step. The comparison is
// strict, since the entered step's own stage comes when that step ends: starting at 4 starts the
// first and second orders but not the third.
void BeginnerTutorialManager::CatchUpOrderStages(int enteredIndex) {
    if (enteredIndex > FirstOrderTriggerIndex) {
        StartFirstTutorialOrder();
    }
    if (enteredIndex > SecondOrderTriggerIndex) {
        StartSecondTutorialOrder();
    }
    if (enteredIndex > ThirdOrderStepIndex) {
        StartThirdTutorialOrder();
    }
    if (enteredIndex > FinalBatchTriggerIndex) {
        StartFinalTutorialOrderBatch();
    }
    if (enteredIndex > NormalModeStepIndex) {
        StartNormalOrderMode();
    }
}

void BeginnerTutorialManager::Update() {
    RenewOrderSubscription();
    const BeginnerTutorialStep* step = CurrentStep();
    if (!step) {
        return;
    }
    // Set again every frame, so a hover panel that appears after the step began still gets the
    // text.
    ShowCurrentStepText();
    if (!IsStepConditionMet(*step)) {
        return;
    }
    // Kept because EnterStep overwrites the index, and the order to start depends on the step that
    // ended, not on the new one.
    int completed = progress.currentStepIndex;
    // The new step's baselines are taken before the order for the completed step is started. At
    // most one step is completed per frame here.
    EnterStep(completed + 1);
    if (completed == FirstOrderTriggerIndex) {
        StartFirstTutorialOrder();
    } else if (completed == SecondOrderTriggerIndex) {
        StartSecondTutorialOrder();
    } else if (completed == FinalBatchTriggerIndex) {
        StartFinalTutorialOrderBatch();
    }
}

void BeginnerTutorialManager::OnDisable() {
    UnbindTaskButtons();
    Unsubscribe();
    ReleaseHoverText();
}

void BeginnerTutorialManager::OnDestroy() {
    // A duplicate that is being destroyed must not clear the pointer to the real instance.
    if (instance == this) {
        instance = nullptr;
    }
}

void BeginnerTutorialManager::EnterStep(int stepIndex) {
    // Stepping past the last entry is the normal way the tutorial ends, so callers simply pass the
    // next index without a check.
    if (stepIndex < 0 || stepIndex >= static_cast<int>(steps.size())) {
        FinishTutorial();
        return;
    }
    progress.currentStepIndex = stepIndex;
    // Cleared on entry so that one request cannot complete two steps in a row.
    progress.manualCompletionRequested = false;
    RefreshCompletionButton();
    RefreshControlledObjects();
    const BeginnerTutorialStep& step = steps[static_cast<std::size_t>(stepIndex)];
    // The baseline for the conditions: only what happens after this point counts. With 2 active
    // cards of the target kind at entry, a step that asks for a new one is met at 3.
    progress.targetObjectWasPresent = step.TargetObject() != nullptr;
    progress.cardCountAtStepStart = step.TargetCardDefinition() ? CountActiveCards(step.TargetCardDefinition()) : 0;
    progress.cardPackCountAtStepStart = CardPackSpawner::ActiveCount();
    progress.completedOrderSerialAtStepStart = progress.completedOrderSerial;
    progress.completedDaySerialAtStepStart = progress.completedDaySerial;
    ShowCurrentStepText();
}

void BeginnerTutorialManager::FinishTutorial() {
    progress.manualCompletionRequested = false;
    progress.tutorialCompleted = true;
    // One past the last step, so every unlock index also compares as reached. The two refreshes
    // below need this and the completed flag to be set first.
    progress.currentStepIndex = static_cast<int>(steps.size());
    if (CustomerOrderPanel* panel = ResolveOrderPanel()) {
        panel->SetDelayedReplacementMode(true);
    }
    RefreshCompletionButton();
    RefreshControlledObjects();
    ReleaseHoverText();
    DisableWhenDone();
}

// Without a panel or its manager no random orders are started and normalOrderModeStarted keeps its
// value, but the tutorial is still finished.
void BeginnerTutorialManager::SkipTutorial() {
    // The customers first: finishing turns the delayed refill on, which would otherwise start a countdown
    // for the empty table.
    CustomerOrderPanel* panel = ResolveOrderPanel();
    if (CustomerOrderPanelManager* orders = panel ? panel->ResolveManager() : nullptr) {
        progress.normalOrderModeStarted = panel->StartRandomOrderMode(orders->startingOrderCount);
    }
    FinishTutorial();
}

// Disabling runs OnDisable, which drops the order subscription. The component therefore stays on
// while the final batch has started but normal orders have not; if the batch never started, or
// normal orders have begun, it may switch off.
void BeginnerTutorialManager::DisableWhenDone() {
    if (disableWhenCompleted && (!progress.finalTutorialOrderBatchStarted || progress.normalOrderModeStarted)) {
        SetEnabled(false);
    }
}

bool BeginnerTutorialManager::IsStepConditionMet(const BeginnerTutorialStep& step) {
    switch (step.Condition()) {
        case Condition::TargetObjectDestroyed:
            // Remembers that the object was seen. A target that was never there would otherwise
            // count as destroyed on the first test.
            if (step.TargetObject()) {
                progress.targetObjectWasPresent = true;
                return false;
            }
            return progress.targetObjectWasPresent;
        case Condition::CardDefinitionCreated:
            // Needs more cards than at entry, whereas SceneContainsCardDefinition below is met by
            // one that was already there. Without a target kind neither is ever met.
            return step.TargetCardDefinition() && CountActiveCards(step.TargetCardDefinition()) > progress.cardCountAtStepStart;
        case Condition::CustomerOrderCompleted:
            return progress.completedOrderSerial > progress.completedOrderSerialAtStepStart;
        case Condition::Manual:
        case Condition::TaskButtonClicked:
            return progress.manualCompletionRequested;
        case Condition::CardPackPurchased:
            return CardPackSpawner::ActiveCount() > progress.cardPackCountAtStepStart;
        case Condition::DayEnded:
            return progress.completedDaySerial > progress.completedDaySerialAtStepStart;
        case Condition::SceneContainsCardDefinition:
            return step.TargetCardDefinition() && CountActiveCards(step.TargetCardDefinition()) > 0;
    }
    return false;
}

void BeginnerTutorialManager::ShowCurrentStepText() {
    const BeginnerTutorialStep* step = CurrentStep();
    if (HoverInfoPanel* panel = HoverInfoPanel::Instance(); panel && step) {
        // The manager passes itself as the key, and ReleaseHoverText clears with the same one.
        panel->SetFallback(this, step->Title(), step->Description());
    }
}

void BeginnerTutorialManager::ReleaseHoverText() {
    if (HoverInfoPanel* panel = HoverInfoPanel::Instance()) {
        panel->ClearFallback(this);
    }
}

BeginnerTutorialSaveData BeginnerTutorialManager::CaptureSaveData() const {
    BeginnerTutorialSaveData data = progress;
    // Marks the record as real; RestoreSaveData ignores one without it.
    data.hasValue = true;
    return data;
}

void BeginnerTutorialManager::RestoreSaveData(const BeginnerTutorialSaveData& data) {
    if (!data.hasValue) {
        return;
    }
    saveDataRestored = true;
    progress = data;
    int stepCount = static_cast<int>(steps.size());
    // A saved index that no longer fits is pulled to the nearest step: with 7 steps, 9 becomes 6,
    // while a completed tutorial gets 7. The inner max keeps the range valid when the list is
    // empty.
    progress.currentStepIndex =
        progress.tutorialCompleted ? stepCount : std::clamp(data.currentStepIndex, 0, std::max(0, stepCount - 1));
    for (int* counter : {&progress.cardCountAtStepStart, &progress.cardPackCountAtStepStart,
                         &progress.completedOrderSerial, &progress.completedOrderSerialAtStepStart,
                         &progress.completedDaySerial, &progress.completedDaySerialAtStepStart}) {
        *counter = std::max(0, *counter);
    }
    ApplyRestoredState();
}

// Can run twice, from RestoreSaveData and again from Start, so it only sets states and starts no
// orders. It avoids EnterStep, which would replace the saved baselines with present counts.
void BeginnerTutorialManager::ApplyRestoredState() {
    CustomerOrderPanel* panel = ResolveOrderPanel();
    RefreshCompletionButton();
    RefreshControlledObjects();
    if (!progress.tutorialCompleted) {
        ShowCurrentStepText();
        return;
    }
    progress.manualCompletionRequested = false;
    if (panel) {
        panel->SetDelayedReplacementMode(true);
    }
    ReleaseHoverText();
    DisableWhenDone();
}

// Gives the first match, or -1 for a blank or unknown title. Only the wanted title is trimmed; the
// step titles are compared as they stand.
int BeginnerTutorialManager::IndexOfStepTitled(const std::string& title) const {
    std::string wanted = engine::Trimmed(title);
    if (wanted.empty()) {
        return -1;
    }
    auto found = std::ranges::find(steps, wanted, &BeginnerTutorialStep::Title);
    return found == steps.end() ? -1 : static_cast<int>(found - steps.begin());
}

bool BeginnerTutorialManager::IsUnlockedBy(const std::string& unlockTitle) const {
    int index = IndexOfStepTitled(unlockTitle);
    // An unknown or blank title counts as unlocked, so the object is active from the beginning.
    return index < 0 || progress.tutorialCompleted || progress.currentStepIndex >= index;
}

void BeginnerTutorialManager::RefreshCompletionButton() {
    engine::GameObject* button = tutorialCompletionButton.Get();
    if (!button) {
        return;
    }
    // Switching the button off would switch off the manager's own object with it, so this binding
    // is refused; RefreshControlledObject does the same.
    if (button == &Owner()) {
        engine::Log::Error("Tutorial Completion Button 不能绑定为 BeginnerTutorialManager 自己所在的物体。", this);
        return;
    }
    int index = IndexOfStepTitled(CompletionTitle);
    // Unlike the shops, a missing title keeps the button hidden until the tutorial is completed.
    button->SetActive(progress.tutorialCompleted || (index >= 0 && progress.currentStepIndex >= index));
}

void BeginnerTutorialManager::RefreshControlledObjects() {
    RefreshControlledObject(firstShop.Get(), firstShopUnlockStepTitle, "商店1");
    RefreshControlledObject(secondShop.Get(), secondShopUnlockStepTitle, "商店2");
    RefreshControlledObject(garbageArea.Get(), garbageUnlockStepTitle, "垃圾桶");
}

void BeginnerTutorialManager::RefreshControlledObject(engine::GameObject* object, const std::string& unlockTitle,
                                                      const char* label) {
    if (!object) {
        return;
    }
    if (object == &Owner()) {
        engine::Log::Error(std::string(label) + OwnObjectError, this);
        return;
    }
    object->SetActive(IsUnlockedBy(unlockTitle));
}

void BeginnerTutorialManager::BindTaskButtons() {
    // Starting from an empty list keeps a repeated call from handling one click twice.
    UnbindTaskButtons();
    auto bind = [this](engine::GameObject* object) {
        // Empty references and objects without a Button are passed over.
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) {
            taskButtonBindings.emplace_back().Bind(button, [this] { NotifyTaskButtonClicked(); });
        }
    };
    bind(tutorialCompletionButton.Get());
    for (const engine::Ref<engine::GameObject>& object : taskPanelButtons) {
        bind(object.Get());
    }
}

void BeginnerTutorialManager::UnbindTaskButtons() {
    taskButtonBindings.clear();
}

}  // namespace game
