/*
 * Runs the frame cycle of a machine with a single job: Update either advances the job or tries to
 * start one, and the derived class's hooks call BeginJob and AdvanceJob for clock and bar.
 */
#include "game/production/SingleJobMachineCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/production/StackerCard.h"

namespace game {

float SingleJobMachineCard::GetSaveProgress() const {
    return IsProcessing() ? std::max(0.0f, timer.elapsedTime) : 0.0f;
}

void SingleJobMachineCard::RestoreSaveProgress(float savedElapsedTime) {
    // Clamped to 0 because a negative value marks "nothing restored" in the timer.
    timer.pendingRestoredElapsedTime = std::max(0.0f, savedElapsedTime);
}

float SingleJobMachineCard::CurrentProgress() const {
    return IsProcessing() ? Progress(timer.elapsedTime, JobDuration()) : 0.0f;
}

void SingleJobMachineCard::Update() {
    // A leftover card or bar also leads here, so a broken job reaches AdvanceProcessing before a
    // new one can start.
    if (HoldsJobCards() || timer.progressBar) {
        AdvanceProcessing();
    } else {
        TryStartProcessing();
    }
}

void SingleJobMachineCard::BeginJob(engine::Color fillColor) {
    StartTimer(timer, JobDuration(), fillColor);
    PlaceJobBar(0.0f);
}

float SingleJobMachineCard::AdvanceJob(float barLift) {
    float progress = AdvanceTimer(timer, JobDuration());
    PlaceJobBar(barLift);
    return progress;
}

bool SingleJobMachineCard::IsStackerWorkingInStack() {
    // The result can be ignored: a failed snapshot is empty, and the search then answers false.
    TakeStackSnapshot();
    return std::ranges::any_of(stackSnapshot, [](const CardDraggable* card) {
        const auto* stacker = card ? card->Owner().GetComponent<StackerCard>() : nullptr;
        return stacker && stacker->IsProcessing();
    });
}

void SingleJobMachineCard::PlaceJobBar(float barLift) {
    TakeStackSnapshot();
    PlaceBar(timer, {0.0f, barLift}, 0);
}

}  // namespace game
