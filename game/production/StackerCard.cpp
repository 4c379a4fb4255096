/*
 * Moves single cards from other piles to the place directly above the stacker. An idle frame looks
 * for a root and the nearest matching source; once both are recorded, later frames recheck them,
 * run the clock and finally make the move. The two card references and the timer form the job's
 * state, and each way out of a job passes through CancelProcessing, which resets them together.
 */
#include "game/production/StackerCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/production/NearestCard.h"
#include "game/tasks/TaskConditionSources.h"

namespace game {

void StackerCard::DeclareFields(engine::FieldList<StackerCard>& fields) {
    fields.Add("processingDuration", &StackerCard::processingDuration).AtLeast(0);
    DeclareMachineFields(fields);
}

float StackerCard::GetSaveProgress() const {
    return IsProcessing() ? std::max(0.0f, timer.elapsedTime) : 0.0f;
}

void StackerCard::RestoreSaveProgress(float savedElapsedTime) {
    timer.pendingRestoredElapsedTime = std::max(0.0f, savedElapsedTime);
}

float StackerCard::CurrentProgress() const {
    return IsProcessing() ? Progress(timer.elapsedTime, processingDuration) : 0.0f;
}

void StackerCard::Awake() {
    MachineCard::Awake();
    // The callback captures no stacker and reads the static count, so each further stacker may
    // install it again and it outlives them all.
    TaskConditionSources::stackerSuccessCount = [] { return successfulStackingCount; };
}

void StackerCard::Update() {
    // One remaining reference or a bar is enough to enter the job branch, where the validity check
    // clears up a job whose other card has vanished.
    if (rootTargetCard || processingSourceCard || timer.progressBar) {
        AdvanceProcessing();
    } else {
        TryStartProcessing();
    }
}

void StackerCard::OnDisable() {
    CancelProcessing();
}

CardDraggable* StackerCard::FindRootTarget() const {
    CardDraggable* stacker = ownCard.Get();
    if (!IsPresent(stacker) || stacker->IsBusyForRecipe()) {
        return nullptr;
    }
    CardDraggable* root = stacker->CardBelow();
    if (!root || root->IsStacked() || !root->Definition() || root->IsBusyForRecipe()) {
        return nullptr;
    }
    return root;
}

bool StackerCard::IsUniformSourceStack(CardDraggable* sourceTop, const CardDefinition* kind, bool ignoreBusy) {
    // The card must be the top one, both by having nothing above it and by ending the listed pile.
    if (!sourceTop || sourceTop->CardAbove() ||
        !sourceTop->TryCopyContainingStackBottomToTop(&sourceStackSnapshot) || sourceStackSnapshot.empty() ||
        sourceStackSnapshot.back() != sourceTop) {
        return false;
    }
    CardDraggable* stacker = ownCard.Get();
    // During a job the recorded root is excluded; without one, the card now below the stacker
    // takes its place.
    CardDraggable* root = rootTargetCard ? rootTargetCard.Get() : (stacker ? stacker->CardBelow() : nullptr);
    return std::ranges::all_of(sourceStackSnapshot, [&](const CardDraggable* card) {
        return IsPresent(card) && card != stacker && card != root && card->Definition() == kind &&
               (ignoreBusy || !card->IsBusyForRecipe());
    });
}

CardDraggable* StackerCard::FindNearestSource(CardDraggable& root) {
    CardDraggable* stacker = ownCard.Get();
    return NearestCard(stacker->GetTransform().Position(), root.Definition(), [&](CardDraggable& card) {
        return &card != stacker && &card != &root && !card.CardAbove() &&
               IsUniformSourceStack(&card, root.Definition(), false) &&
               card.CanExtractAndInsertSingleCardDirectlyAbove(stacker, false);
    });
}

void StackerCard::TryStartProcessing() {
    CardDraggable* root = FindRootTarget();
    if (!root) {
        return;
    }
    // Recorded before the search because IsUniformSourceStack reads it; reset below when no source
    // turns up, so that the stacker counts as idle again.
    rootTargetCard = root;
    CardDraggable* source = FindNearestSource(*root);
    if (!source) {
        rootTargetCard = nullptr;
        return;
    }
    processingSourceCard = source;
    StartTimer(timer, processingDuration);
    TakeStackSnapshot();
    PlaceBar(timer, {}, 0);
    DebugLog("开始收集" + source->Owner().Name() + "。");
}

void StackerCard::AdvanceProcessing() {
    // Must come first: it proves that the source reference is not null before it is used further
    // down.
    if (!IsJobStillValid()) {
        DebugLog("牌堆结构发生变化，取消本次堆叠。");
        CancelProcessing();
        return;
    }
    float progress = AdvanceTimer(timer, processingDuration);
    TakeStackSnapshot();
    PlaceBar(timer, {}, 0);
    // A full bar does not force the move. While a card is busy the job stays at progress 1 and
    // tries again next frame.
    if (progress >= 1.0f && !processingSourceCard->IsBusyForRecipe() && !IsAnyStackCardBusy()) {
        CompleteProcessing();
    }
}

bool StackerCard::IsJobStillValid() {
    CardDraggable* stacker = ownCard.Get();
    CardDraggable* root = rootTargetCard.Get();
    CardDraggable* source = processingSourceCard.Get();
    // The presence tests stand first, since the later ones dereference these pointers. Busy cards
    // are accepted here (the `true` arguments), so they delay the job instead of cancelling it.
    return IsPresent(stacker) && IsPresent(root) && IsPresent(source) && stacker->CardBelow() == root &&
           !root->IsStacked() && !source->CardAbove() && source->Definition() == root->Definition() &&
           source != stacker && IsUniformSourceStack(source, root->Definition(), true) &&
           source->CanExtractAndInsertSingleCardDirectlyAbove(stacker, true);
}

void StackerCard::CompleteProcessing() {
    if (processingSourceCard->TryExtractAndInsertSingleCardDirectlyAbove(ownCard.Get())) {
        ++successfulStackingCount;
        PlayHeapSound();
        DebugLog("堆叠完成。");
    }
    // Runs after a refused move too: nothing is counted then, and the next update searches afresh.
    CancelProcessing();
}

void StackerCard::CancelProcessing() {
    CancelTimer(timer);
    rootTargetCard = nullptr;
    processingSourceCard = nullptr;
}

}  // namespace game
