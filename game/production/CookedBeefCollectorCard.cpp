/*
 * Moves cooked beef from a frying pan onto the collector's own stack after a timed wait.
 * TryStartProcessing picks the nearest suitable pan and remembers pan and beef; AdvanceProcessing
 * then checks that pair again on each call before it advances the timer. The beef stays on its pan
 * during the wait, so moving it or changing the collector's top card can end the job.
 * CancelProcessing clears the state after success as well as after failure.
 */
#include "game/production/CookedBeefCollectorCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/production/NearestCard.h"

namespace game {

void CookedBeefCollectorCard::DeclareFields(engine::FieldList<CookedBeefCollectorCard>& fields) {
    fields.Add("cookedBeefDefinition", &CookedBeefCollectorCard::cookedBeefDefinition)
        .Add("fryingPanDefinition", &CookedBeefCollectorCard::fryingPanDefinition)
        .Add("processingDuration", &CookedBeefCollectorCard::processingDuration).AtLeast(0);
    DeclareMachineFields(fields);
}

void CookedBeefCollectorCard::TryStartProcessing() {
    CardDraggable* collector = ownCard.Get();
    if (!collector || !cookedBeefDefinition || !fryingPanDefinition || collector->IsBusyForRecipe()) {
        return;
    }
    CardDraggable* top = collector->TopCard();
    if (!top || top->IsBusyForRecipe()) {
        return;
    }
    CardDraggable* pan = FindNearestPanWithCookedBeef(*top);
    if (!pan) {
        return;
    }
    sourceFryingPan = pan;
    // FindNearestPanWithCookedBeef has just accepted this card through IsCollectable, so it is
    // present and is cooked beef.
    processingCookedBeef = pan->CardAbove();
    BeginJob();
}

CardDraggable* CookedBeefCollectorCard::FindNearestPanWithCookedBeef(CardDraggable& top) const {
    return NearestCard(GetTransform().Position(), fryingPanDefinition, [&](CardDraggable& card) {
        return !card.IsBusyForRecipe() && IsCollectable(card, top);
    });
}

// The beef must lie directly on the pan with nothing on top of it, and the links must agree in
// both directions. CanStackOn is asked about the collector's current top card, not the collector
// itself.
bool CookedBeefCollectorCard::IsCollectable(const CardDraggable& pan, CardDraggable& top) const {
    CardDraggable* beef = pan.CardAbove();
    return IsPresent(beef) && beef->CardBelow() == &pan && beef->Definition() == cookedBeefDefinition &&
           beef->IsTopOfStack() && !beef->IsBusyForRecipe() && beef->CanStackOn(&top);
}

// Busy cards don't make the job invalid; AdvanceProcessing merely holds back the move for them.
// The top card is read afresh, so the collector's stack may grow during the wait as long as the
// beef still fits on it.
bool CookedBeefCollectorCard::IsJobStillValid() const {
    CardDraggable* collector = ownCard.Get();
    CardDraggable* top = collector ? collector->TopCard() : nullptr;
    CardDraggable* pan = sourceFryingPan.Get();
    CardDraggable* beef = processingCookedBeef.Get();
    return top && IsPresent(collector) && IsPresent(pan) && IsPresent(beef) &&
           pan->Definition() == fryingPanDefinition && pan->CardAbove() == beef && beef->CardBelow() == pan &&
           beef->Definition() == cookedBeefDefinition && beef->IsTopOfStack() && beef->CanStackOn(top);
}

void CookedBeefCollectorCard::AdvanceProcessing() {
    if (!IsJobStillValid()) {
        CancelProcessing();
        return;
    }
    float progress = AdvanceJob();
    // ownCard, pan and beef can be used without null checks here because IsJobStillValid has just
    // required them.
    CardDraggable* top = ownCard->TopCard();
    CardDraggable* pan = sourceFryingPan.Get();
    CardDraggable* beef = processingCookedBeef.Get();
    // A finished timer with a busy card keeps the job, and the move is tried again on a later
    // call.
    if (progress < 1.0f || ownCard->IsBusyForRecipe() || top->IsBusyForRecipe() || pan->IsBusyForRecipe() ||
        beef->IsBusyForRecipe()) {
        return;
    }
    if (beef->TryMoveSingleCardOnTopOf(top)) {
        PlayHeapSound();
    }
    // Also runs when the move was refused, so another attempt needs a new search and a full new
    // wait.
    CancelProcessing();
}

void CookedBeefCollectorCard::CancelProcessing() {
    CancelTimer(timer);
    sourceFryingPan = nullptr;
    processingCookedBeef = nullptr;
}

}  // namespace game
