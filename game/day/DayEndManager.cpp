/*
 * Carries the game from one moon year to the next, holding the player at a discard panel while
 * ingredient cards exceed their limit. The completed-year event enters BeginDayEnd, which chooses
 * between the discard and go-on panels; while discards are owed, Update keeps measuring the
 * surplus and switches panels once it is gone. The continue button then clears the day-end state
 * and starts the next year. Both buttons act only while isDayEndActive is set and
 * isWaitingForDiscard is clear, so these two flags must change together with the visible panel.
 */
#include "game/day/DayEndManager.h"
#include "game/tasks/BeginnerTutorialManager.h"
#include "game/tasks/TaskPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"

namespace game {

void DayEndManager::DeclareFields(engine::FieldList<DayEndManager>& fields) {
    fields.Add("moonYearProgressBar", &DayEndManager::moonYearProgressBar)
        .Add("sceneCardCounter", &DayEndManager::sceneCardCounter)
        .Add("technologyManager", &DayEndManager::technologyManager)
        .Add("taskPanel", &DayEndManager::taskPanel)
        .Add("discardPanel", &DayEndManager::discardPanel)
        .Add("goOnPanel", &DayEndManager::goOnPanel)
        .Add("dayEndMask", &DayEndManager::dayEndMask)
        .Add("dayEndMaskOpacity", &DayEndManager::dayEndMaskOpacity).Between(0, 1)
        .Add("dayEndMaskFadeDuration", &DayEndManager::dayEndMaskFadeDuration)
        .Add("discardRequirementText", &DayEndManager::discardRequirementText)
        .Add("discardRequirementFormat", &DayEndManager::discardRequirementFormat)
        .Add("nextMoonYearText", &DayEndManager::nextMoonYearText)
        .Add("nextMoonYearFormat", &DayEndManager::nextMoonYearFormat)
        .Add("continueButton", &DayEndManager::continueButton)
        .Add("openTechnologyButton", &DayEndManager::openTechnologyButton);
}

void DayEndManager::Awake() {
    // The mask starts transparent and lets clicks through, so it can darken the screen without
    // blocking the panel buttons.
    if (dayEndMask) {
        dayEndMask->alpha = 0.0f;
        dayEndMask->interactable = false;
        dayEndMask->blocksRaycasts = false;
    }
    HidePanels();
    continueBinding.Bind(continueButton.Get(), [this] { ContinueToNextMoonYear(); });
    technologyBinding.Bind(openTechnologyButton.Get(), [this] { OpenTechnologyPanel(); });
    // References come first: the technology button is interactable only if a manager has been
    // found.
    ResolveReferences();
    RefreshTechnologyButton();
}

void DayEndManager::RefreshTechnologyButton() {
    if (openTechnologyButton) {
        openTechnologyButton->interactable = static_cast<bool>(technologyManager);
    }
}

// The event is static and the handler captures `this`, so OnDisable has to remove it. The button
// bindings last until OnDestroy instead.
void DayEndManager::OnEnable() {
    dayCompletedSubscription =
        MoonYearProgressBar::MoonYearCompleted.Subscribe([this](int finished) { BeginDayEnd(finished); });
}

void DayEndManager::OnDisable() {
    MoonYearProgressBar::MoonYearCompleted.Unsubscribe(dayCompletedSubscription);
}

void DayEndManager::OnDestroy() {
    continueBinding.Unbind();
    technologyBinding.Unbind();
}

// Fills only empty references, so assigned ones win. Callers repeat it because an object may turn
// up after Awake.
void DayEndManager::ResolveReferences() {
    if (!moonYearProgressBar) {
        moonYearProgressBar = MoonYearProgressBar::Instance();
    }
    if (!sceneCardCounter) {
        sceneCardCounter = SceneCardCounter::Instance();
    }
    if (!technologyManager) {
        technologyManager = GetScene().FindObjectOfType<TechnologyManager>(true);
    }
    if (!taskPanel) {
        taskPanel = GetScene().FindObjectOfType<TaskPanel>(true);
    }
}

// Cards above the limit: 23 cards with a limit of 20 give 3, while zero or less means nothing to
// discard. The counter is read unchecked, so it must be resolved first.
int DayEndManager::Surplus() const {
    return sceneCardCounter->IngredientCount() - sceneCardCounter->IngredientCardLimit();
}

void DayEndManager::BeginDayEnd(int completedMoonYear) {
    if (isDayEndActive) {
        return;
    }
    ResolveReferences();
    if (TaskPanel* panel = taskPanel.Get()) {
        panel->NotifyDayEnded();
    } else {
        engine::Log::Warning(
            "一天已经结束，但 DayEndManager 没有找到 TaskPanel。请在 Inspector 的 Task Panel 字段中手动传入任务面板。", this);
    }
    // Before the tutorial's day-end step the day simply rolls over.
    if (const BeginnerTutorialManager* tutorial = BeginnerTutorialManager::Instance();
        tutorial && !tutorial->HasReachedDayEndStep()) {
        if (moonYearProgressBar) {
            moonYearProgressBar->ContinueToNextMoonYear();
        }
        // Leaves isDayEndActive unset, so neither panel opens, though the task panel has already
        // been told.
        return;
    }
    isDayEndActive = true;
    shouldShowDayEndMask = true;
    nextMoonYear = std::max(1, completedMoonYear + 1);
    if (!sceneCardCounter) {
        engine::Log::Error("DayEndManager 没有找到 SceneCardCounter。", this);
        // Without a counter no surplus can be measured, so the player may go on rather than wait
        // forever.
        ShowGoOnPanelAndTellTutorial();
        return;
    }
    sceneCardCounter->RefreshCounts();
    if (int surplus = Surplus(); surplus > 0) {
        ShowDiscardPanel(surplus);
    } else {
        ShowGoOnPanelAndTellTutorial();
    }
}

void DayEndManager::Update() {
    // Runs before the early return because the mask must still fade out after the day end closes.
    UpdateDayEndMask();
    if (!isDayEndActive || !isWaitingForDiscard) {
        return;
    }
    ResolveReferences();
    if (!sceneCardCounter) {
        return;
    }
    int surplus = Surplus();
    if (surplus <= 0) {
        // This clears isWaitingForDiscard, so the polling stops and the tutorial is not told again
        // next frame.
        ShowGoOnPanelAndTellTutorial();
    } else if (surplus != lastRequiredDiscardCount) {
        ShowDiscardPanel(surplus);
    }
}

void DayEndManager::ShowDiscardPanel(int surplus) {
    isWaitingForDiscard = true;
    lastRequiredDiscardCount = surplus;
    if (goOnPanel) {
        goOnPanel->SetActive(false);
    }
    if (discardPanel) {
        discardPanel->SetActive(true);
    }
    if (discardRequirementText) {
        discardRequirementText->SetText(
            engine::FormatText(discardRequirementFormat, {static_cast<double>(surplus)}));
    }
}

void DayEndManager::ShowGoOnPanel() {
    isWaitingForDiscard = false;
    // No positive surplus equals -1, so a later wait cannot mistake its count for one already
    // shown.
    lastRequiredDiscardCount = -1;
    if (discardPanel) {
        discardPanel->SetActive(false);
    }
    if (goOnPanel) {
        goOnPanel->SetActive(true);
    }
    if (nextMoonYearText) {
        nextMoonYearText->SetText(
            engine::FormatText(nextMoonYearFormat, {static_cast<double>(nextMoonYear)}));
    }
    ResolveReferences();
    RefreshTechnologyButton();
}

// Kept apart from ShowGoOnPanel so that restoring a save can show the panel without notifying the
// tutorial.
void DayEndManager::ShowGoOnPanelAndTellTutorial() {
    ShowGoOnPanel();
    if (BeginnerTutorialManager* tutorial = BeginnerTutorialManager::Instance()) {
        tutorial->NotifyDayEnded();
    }
}

void DayEndManager::RestoreSaveData(const DayEndSaveData& data) {
    isDayEndActive = data.isDayEndActive;
    isWaitingForDiscard = data.isWaitingForDiscard;
    nextMoonYear = std::max(1, data.nextMoonYear);
    lastRequiredDiscardCount = -1;
    shouldShowDayEndMask = isDayEndActive;
    if (!isDayEndActive) {
        HidePanels();
        return;
    }
    if (int surplus = Surplus(); isWaitingForDiscard && SceneCardCounter::Instance() && surplus > 0) {
        ShowDiscardPanel(surplus);
    } else {
        ShowGoOnPanel();
    }
}

void DayEndManager::HidePanels() {
    if (discardPanel) {
        discardPanel->SetActive(false);
    }
    if (goOnPanel) {
        goOnPanel->SetActive(false);
    }
}

void DayEndManager::ContinueToNextMoonYear() {
    if (!isDayEndActive || isWaitingForDiscard) {
        return;
    }
    // The state is cleared before the progress bar is called; BeginDayEnd would ignore a
    // completion raised while it was still set.
    isDayEndActive = false;
    shouldShowDayEndMask = false;
    HidePanels();
    ResolveReferences();
    if (moonYearProgressBar) {
        moonYearProgressBar->ContinueToNextMoonYear();
    }
}

// The day end stays active behind the technology panel, so the player can still continue
// afterwards.
void DayEndManager::OpenTechnologyPanel() {
    if (!isDayEndActive || isWaitingForDiscard) {
        return;
    }
    ResolveReferences();
    if (!technologyManager) {
        engine::Log::Error("DayEndManager 没有找到 TechnologyManager。", this);
        return;
    }
    technologyManager->ShowPanel();
}

void DayEndManager::UpdateDayEndMask() {
    if (!dayEndMask) {
        return;
    }
    float target = shouldShowDayEndMask || MoonYearProgressBar::IsPaused() ? dayEndMaskOpacity : 0.0f;
    if (target > 0.0f && !dayEndMask->Owner().ActiveSelf()) {
        dayEndMask->Owner().SetActive(true);
    }
    if (dayEndMaskFadeDuration <= 0.0f) {
        dayEndMask->alpha = target;
        return;
    }
    // Covers the full opacity in the fade duration: 0.6 over 0.3 s moves 0.032 in a 0.016 s frame.
    // Unscaled time keeps the fade running when game time is slowed or stopped, and the 0.001
    // floor keeps the step above zero when the opacity is 0.
    float step = std::max(0.001f, dayEndMaskOpacity) / dayEndMaskFadeDuration *
                 GetScene().GetTime().UnscaledDeltaTime();
    float alpha = dayEndMask->alpha;
    // Clamping to the target stops the alpha from overshooting and flickering around it.
    dayEndMask->alpha = alpha < target ? std::min(target, alpha + step) : std::max(target, alpha - step);
}

}  // namespace game
