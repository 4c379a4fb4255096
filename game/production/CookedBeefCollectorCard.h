#pragma once

#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "game/cards/CardDefinition.h"
#include "game/cards/CardDraggable.h"
#include "game/production/SingleJobMachineCard.h"

namespace game {

// A cooked-beef collector: whenever a frying pan on the table holds cooked beef that may go onto the top
// of the collector's stack, it waits a while and then moves that beef there.
class CookedBeefCollectorCard : public SingleJobMachineCard {
public:
    const CardDefinition* cookedBeefDefinition = nullptr;
    const CardDefinition* fryingPanDefinition = nullptr;
    float processingDuration = 2.0f;

    static void DeclareFields(engine::FieldList<CookedBeefCollectorCard>& fields);

    bool IsProcessing() const override { return static_cast<bool>(processingCookedBeef); }
    // The pan holding the beef being taken and that beef, none when idle.
    const CardDraggable* SourceFryingPan() const { return sourceFryingPan.Get(); }
    const CardDraggable* ProcessingCookedBeef() const { return processingCookedBeef.Get(); }

protected:
    const char* MachineName() const override { return "CookedBeefCollectorCard"; }
    float JobDuration() const override { return processingDuration; }
    bool HoldsJobCards() const override { return sourceFryingPan || processingCookedBeef; }
    void TryStartProcessing() override;
    void AdvanceProcessing() override;
    void CancelProcessing() override;

private:
    // The nearest pan holding cooked beef that may go onto `top`, none without one.
    CardDraggable* FindNearestPanWithCookedBeef(CardDraggable& top) const;
    bool IsCollectable(const CardDraggable& pan, CardDraggable& top) const;
    bool IsJobStillValid() const;

    engine::Ref<CardDraggable> sourceFryingPan;
    engine::Ref<CardDraggable> processingCookedBeef;
};

}  // namespace game
