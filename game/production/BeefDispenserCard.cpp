/*
 * Moves the raw beef lying directly under the dispenser onto a free frying pan once a timed job
 * has run. TryStartProcessing picks the beef and the pan and starts the job, AdvanceProcessing
 * checks both again before each step, and CancelProcessing ends the job after success as well as
 * failure. The two card references are set only for the length of a job, and activeInstances
 * follows which dispensers are enabled.
 */
#include "game/production/BeefDispenserCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/production/NearestCard.h"

namespace game {

void BeefDispenserCard::DeclareFields(engine::FieldList<BeefDispenserCard>& fields) {
    fields.Add("rawBeefDefinition", &BeefDispenserCard::rawBeefDefinition)
        .Add("fryingPanDefinition", &BeefDispenserCard::fryingPanDefinition)
        .Add("processingDuration", &BeefDispenserCard::processingDuration).AtLeast(0)
        .Add("progressBarExtraYOffsetWhenStackerWorking",
             &BeefDispenserCard::progressBarExtraYOffsetWhenStackerWorking).AtLeast(0);
    DeclareMachineFields(fields);
}

void BeefDispenserCard::ResetRuntimeState() {
    successfulTransferCount = 0;
    activeInstances.clear();
}

void BeefDispenserCard::OnEnable() {
    activeInstances.emplace_back(this);
}

void BeefDispenserCard::OnDisable() {
    // Compares the referenced object, so just this dispenser's entry goes; a running job ends with
    // it.
    std::erase_if(activeInstances, [this](const engine::Ref<BeefDispenserCard>& d) { return d.Get() == this; });
    CancelProcessing();
}

void BeefDispenserCard::TryStartProcessing() {
    CardDraggable* dispenser = ownCard.Get();
    // Both definitions must be set, and a dispenser busy with a recipe starts nothing.
    if (!dispenser || !rawBeefDefinition || !fryingPanDefinition || dispenser->IsBusyForRecipe()) {
        return;
    }
    CardDraggable* rawBeef = dispenser->CardBelow();
    if (!rawBeef || rawBeef->Definition() != rawBeefDefinition || rawBeef->IsBusyForRecipe()) {
        return;
    }
    CardDraggable* pan = FindNearestEmptyPan(*rawBeef);
    if (!pan) {
        return;
    }
    // Both references must be in place before the job begins, because each later step checks them.
    processingRawBeef = rawBeef;
    targetFryingPan = pan;
    BeginJob();
}

CardDraggable* BeefDispenserCard::FindNearestEmptyPan(CardDraggable& rawBeef) const {
    return NearestCard(GetTransform().Position(), fryingPanDefinition, [&](CardDraggable& card) {
        // A pan counts as empty when no card lies on it; the beef must also be allowed to stack
        // there.
        return card.IsTopOfStack() && !card.IsBusyForRecipe() &&
               rawBeef.CanStackOn(&card);
    });
}

bool BeefDispenserCard::IsJobStillValid() const {
    CardDraggable* dispenser = ownCard.Get();
    CardDraggable* rawBeef = processingRawBeef.Get();
    CardDraggable* pan = targetFryingPan.Get();
    // Checked anew on each step because the cards may be moved, covered or destroyed during the
    // job. Being busy is left out on purpose of this test: it delays the move but does not cancel
    // the job.
    return IsPresent(dispenser) && IsPresent(rawBeef) && IsPresent(pan) && dispenser->CardBelow() == rawBeef &&
           rawBeef->Definition() == rawBeefDefinition && pan->Definition() == fryingPanDefinition &&
           pan->IsTopOfStack() && rawBeef->CanStackOn(pan);
}

void BeefDispenserCard::AdvanceProcessing() {
    // Has to come first, as the code below uses the cards without null checks.
    if (!IsJobStillValid()) {
        CancelProcessing();
        return;
    }
    float progress =
        AdvanceJob(IsStackerWorkingInStack() ? progressBarExtraYOffsetWhenStackerWorking : 0.0f);
    CardDraggable* rawBeef = processingRawBeef.Get();
    CardDraggable* pan = targetFryingPan.Get();
    // A finished job whose cards are busy keeps its references and tries again on the next call.
    if (progress < 1.0f || ownCard->IsBusyForRecipe() || rawBeef->IsBusyForRecipe() || pan->IsBusyForRecipe()) {
        return;
    }
    // Only a completed move is counted and heard; a refused one still ends the job below, so a new
    // attempt has to choose its pan afresh.
    if (rawBeef->TryMoveSingleCardOnTopOf(pan)) {
        ++successfulTransferCount;
        PlayHeapSound();
    }
    CancelProcessing();
}

void BeefDispenserCard::CancelProcessing() {
    CancelTimer(timer);
    processingRawBeef = nullptr;
    targetFryingPan = nullptr;
}

}  // namespace game
