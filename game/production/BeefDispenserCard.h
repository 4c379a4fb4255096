#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "game/cards/CardDefinition.h"
#include "game/cards/CardDraggable.h"
#include "game/production/SingleJobMachineCard.h"

namespace game {

// A beef dispenser: laid on a pile of raw beef, it waits a while whenever an empty frying pan lies on
// the table and then moves the raw beef directly beneath it onto the nearest such pan. The dispenser
// and the cards above it close up onto the next raw beef of the pile.
class BeefDispenserCard : public SingleJobMachineCard {
public:
    const CardDefinition* rawBeefDefinition = nullptr;
    const CardDefinition* fryingPanDefinition = nullptr;
    float processingDuration = 2.0f;
    float progressBarExtraYOffsetWhenStackerWorking = 0.3f;

    static void DeclareFields(engine::FieldList<BeefDispenserCard>& fields);

    bool IsProcessing() const override { return processingRawBeef && targetFryingPan; }
    // The raw beef being moved and the pan it goes to, none when idle.
    const CardDraggable* ProcessingRawBeef() const { return processingRawBeef.Get(); }
    const CardDraggable* TargetFryingPan() const { return targetFryingPan.Get(); }

    // Raw beef cards moved onto pans since the program started.
    static int SuccessfulTransferCount() { return successfulTransferCount; }
    static void SetSuccessfulTransferCount(int value) { successfulTransferCount = value; }
    // Some beef dispenser is at work in a stack where a stacker is at work too.
    static bool IsAnyWorkingWithStacker() { return AnyWorkingWithStacker(activeInstances); }
    // Every enabled beef dispenser.
    static const std::vector<engine::Ref<BeefDispenserCard>>& ActiveInstances() { return activeInstances; }
    // Back to no transfers and no dispensers; once when the program starts.
    static void ResetRuntimeState();

protected:
    const char* MachineName() const override { return "BeefDispenserCard"; }
    float JobDuration() const override { return processingDuration; }
    void OnEnable() override;
    void OnDisable() override;
    bool HoldsJobCards() const override { return processingRawBeef || targetFryingPan; }
    void TryStartProcessing() override;
    void AdvanceProcessing() override;
    void CancelProcessing() override;

private:
    // The nearest pan with nothing on it that the raw beef may go onto, none without one.
    CardDraggable* FindNearestEmptyPan(CardDraggable& rawBeef) const;
    bool IsJobStillValid() const;

    engine::Ref<CardDraggable> processingRawBeef;
    engine::Ref<CardDraggable> targetFryingPan;

    static inline int successfulTransferCount = 0;
    static inline std::vector<engine::Ref<BeefDispenserCard>> activeInstances;
};

}  // namespace game
