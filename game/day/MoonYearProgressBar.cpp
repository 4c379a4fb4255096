/*
 * Counts the seconds of the current day, shows them as a bar and halts at the end of each day
 * until it is told to go on. Update adds time only while isRunning is set and none of the pause
 * flags holds; at the full duration it raises the completion events and waits for
 * ContinueToNextMoonYear. The pause flags are independent, so lifting one leaves the others in
 * force. Changes to the state are followed by a refresh of the widgets they affect.
 */
#include "game/day/MoonYearProgressBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"
#include "game/common/SingleInstance.h"

namespace game {

void MoonYearProgressBar::DeclareFields(engine::FieldList<MoonYearProgressBar>& fields) {
    fields.Add("durationSeconds", &MoonYearProgressBar::durationSeconds).AtLeast(0)
        .Add("startingMoonYear", &MoonYearProgressBar::startingMoonYear)
        .Add("enablePauseShortcut", &MoonYearProgressBar::enablePauseShortcut)
        .Add("pauseShortcutKey", &MoonYearProgressBar::pauseShortcutKey)
        .Add("progressFill", &MoonYearProgressBar::progressFill)
        .Add("moonYearText", &MoonYearProgressBar::moonYearText)
        .Add("moonYearTextFormat", &MoonYearProgressBar::moonYearTextFormat)
        .Add("pauseButton", &MoonYearProgressBar::pauseButton)
        .Add("pauseButtonText", &MoonYearProgressBar::pauseButtonText)
        .Add("pauseSymbol", &MoonYearProgressBar::pauseSymbol)
        .Add("resumeSymbol", &MoonYearProgressBar::resumeSymbol)
        .Add("hoverInfoPanel", &MoonYearProgressBar::hoverInfoPanel)
        .Add("hoverTitle", &MoonYearProgressBar::hoverTitle)
        .Add("hoverDescriptionFormat", &MoonYearProgressBar::hoverDescriptionFormat)
        .Add("speedShortcutKey", &MoonYearProgressBar::speedShortcutKey);
}

// Reads the registered instance; without one the game counts as not paused. The four flags are a
// manual pause, a finished day, the technology screen and the start menu.
bool MoonYearProgressBar::IsPaused() {
    return instance && (instance->isManuallyPaused || instance->isWaitingForContinue ||
                        instance->isTechnologyPanelPaused || instance->isStartMenuPaused);
}

float MoonYearProgressBar::Progress() const {
    // A duration of 0 shows a full bar and avoids the division by zero.
    return durationSeconds <= 0.0f ? 1.0f : std::clamp(elapsedSeconds / durationSeconds, 0.0f, 1.0f);
}

float MoonYearProgressBar::RemainingSeconds() const {
    return std::max(0.0f, durationSeconds - elapsedSeconds);
}

void MoonYearProgressBar::Awake() {
    if (!ClaimSingleInstance(instance, *this, "MoonYearProgressBar")) {
        return;
    }
    currentMoonYear = std::max(1, startingMoonYear);
    if (progressFill) {
        progressFill->fillMethod = engine::FillMethod::Horizontal;
        progressFill->fillOrigin = engine::FillOrigin::Left;
    }
    if (pauseButton) {
        clickSubscription = pauseButton->onClick.Subscribe([this] { TogglePause(); });
    }
    // The clock wakes doubly held: it has to be set running, and the start menu's pause has to be
    // lifted, before time counts.
    isRunning = false;
    isStartMenuPaused = true;
    RefreshAll();
}

void MoonYearProgressBar::Update() {
    const engine::Input& input = GetScene().GetInput();
    // The key is handled before time is added, so a pause pressed in this frame already keeps the
    // frame's time out.
    if (enablePauseShortcut && input.GetKeyDown(pauseShortcutKey)) {
        TogglePause();
    }
    if (isRunning && !IsPaused()) {
        elapsedSeconds += GetScene().GetTime().DeltaTime();
        ProcessCompletedMoonYears();
        RefreshBar();
    }
    RefreshHoverInformation();
}

void MoonYearProgressBar::ProcessCompletedMoonYears() {
    // The lower bound makes a day take some time even with a duration of 0.
    float duration = std::max(0.01f, durationSeconds);
    if (elapsedSeconds < duration) {
        return;
    }
    // Time beyond the end is dropped, not carried over: with a duration of 60, 60.02 becomes 60
    // and the next day starts from 0.
    elapsedSeconds = duration;
    isRunning = false;
    // Set before the events, so a listener finds the clock waiting and its call to
    // ContinueToNextMoonYear would be accepted. The refresh after the events then shows whatever
    // state the listeners left.
    isWaitingForContinue = true;
    onMoonYearCompleted.Invoke(currentMoonYear);
    MoonYearCompleted.Invoke(currentMoonYear);
    RefreshAll();
}

void MoonYearProgressBar::ContinueToNextMoonYear() {
    // Guards against skipping a day: a second call, or one in the middle of a day, changes
    // nothing.
    if (!isWaitingForContinue) {
        return;
    }
    isWaitingForContinue = false;
    isRunning = true;
    // A manual pause does not carry into the new day.
    isManuallyPaused = false;
    elapsedSeconds = 0.0f;
    ++currentMoonYear;
    RefreshAll();
}

void MoonYearProgressBar::SetTechnologyPanelPaused(bool paused) {
    // Only a real change refreshes the widgets, so callers may repeat the same value freely.
    if (isTechnologyPanelPaused != paused) {
        isTechnologyPanelPaused = paused;
        RefreshPauseButton();
        RefreshHoverInformation();
    }
}

void MoonYearProgressBar::SetStartMenuPaused(bool paused) {
    if (isStartMenuPaused != paused) {
        isStartMenuPaused = paused;
        RefreshPauseButton();
        RefreshHoverInformation();
    }
}

void MoonYearProgressBar::StartTimer() {
    // A finished day is left through ContinueToNextMoonYear; running on from the full duration
    // would complete the same day again.
    if (!isWaitingForContinue) {
        isRunning = true;
    }
}

// Starts over from the first day and drops the manual pause and the day-end wait. The pauses of
// the technology screen and the start menu stay, as their owners set them.
void MoonYearProgressBar::ResetTimer() {
    currentMoonYear = std::max(1, startingMoonYear);
    elapsedSeconds = 0.0f;
    isRunning = true;
    isManuallyPaused = false;
    isWaitingForContinue = false;
    RefreshAll();
}

void MoonYearProgressBar::PauseGame() {
    // Refused during the day-end wait, where the clock is held anyway.
    if (!isManuallyPaused && !isWaitingForContinue) {
        isManuallyPaused = true;
        RefreshPauseButton();
    }
}

void MoonYearProgressBar::ResumeGame() {
    if (isManuallyPaused && !isWaitingForContinue) {
        isManuallyPaused = false;
        RefreshPauseButton();
    }
}

// The button and the shortcut key both end here, and the check is the same one that makes the
// button unpressable, so the key can't do what the button refuses.
void MoonYearProgressBar::TogglePause() {
    if (IsBlockedForPlayer()) {
        return;
    }
    isManuallyPaused = !isManuallyPaused;
    RefreshPauseButton();
}

void MoonYearProgressBar::SetElapsedSeconds(float seconds) {
    // Setting the full duration does not end the day here; the next Update that counts time does.
    elapsedSeconds = std::clamp(seconds, 0.0f, std::max(0.01f, durationSeconds));
    RefreshBar();
}

MoonYearSaveData MoonYearProgressBar::CaptureSaveData() const {
    // The pauses of the technology screen and the start menu are left out, as they belong to open
    // screens and not to the day.
    return {currentMoonYear, elapsedSeconds, isRunning, isManuallyPaused, isWaitingForContinue};
}

void MoonYearProgressBar::RestoreSaveData(const MoonYearSaveData& data) {
    currentMoonYear = std::max(1, data.currentMoonYear);
    // Clamped to the present duration, so a save with 90 seconds in a 60 second day comes back as
    // 60. The start menu's pause is not touched and still holds the restored clock until it is
    // lifted.
    elapsedSeconds = std::clamp(data.elapsedSeconds, 0.0f, std::max(0.01f, durationSeconds));
    isRunning = data.isRunning;
    isManuallyPaused = data.isManuallyPaused;
    isWaitingForContinue = data.isWaitingForContinue;
    isTechnologyPanelPaused = false;
    RefreshAll();
}

void MoonYearProgressBar::RefreshAll() {
    if (moonYearText) {
        moonYearText->SetText(engine::FormatText(moonYearTextFormat, {static_cast<double>(currentMoonYear)}));
    }
    RefreshBar();
    RefreshPauseButton();
}

void MoonYearProgressBar::RefreshBar() {
    if (progressFill) {
        progressFill->fillAmount = Progress();
    }
}

void MoonYearProgressBar::RefreshPauseButton() {
    if (pauseButtonText) {
        // The symbol names what a press would do: resume while paused, pause while running.
        pauseButtonText->SetText(IsPaused() ? resumeSymbol : pauseSymbol);
    }
    if (pauseButton) {
        pauseButton->interactable = !IsBlockedForPlayer();
    }
}

void MoonYearProgressBar::RefreshHoverInformation() {
    // Called from each Update, so the remaining seconds count down while the pointer rests on the
    // bar.
    if (!hover.IsHovering()) {
        return;
    }
    std::string description =
        engine::FormatText(hoverDescriptionFormat,
                           {static_cast<double>(RemainingSeconds()), pauseShortcutKey, speedShortcutKey});
    hover.Show(hoverTitle, description);
}

void MoonYearProgressBar::OnPointerEnter(const engine::PointerEventData&) {
    hover.Enter();
    RefreshHoverInformation();
}

void MoonYearProgressBar::OnPointerExit(const engine::PointerEventData&) {
    hover.Exit();
}

void MoonYearProgressBar::OnDisable() {
    hover.Hide();
}

void MoonYearProgressBar::OnDestroy() {
    if (pauseButton) {
        // The click handler holds a pointer to this object, so it must go before the object does;
        // a later click would otherwise call into a destroyed component.
        pauseButton->onClick.Unsubscribe(clickSubscription);
    }
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace game
