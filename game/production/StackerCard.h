#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "game/cards/CardDraggable.h"
#include "game/production/MachineCard.h"

namespace game {

// A stacker: laid directly on the bottom card of a stack, it gathers cards of that bottom card's kind.
// Whenever a pile elsewhere on the table holds only cards of that kind, it waits a while, then takes the
// top card of the nearest such pile and puts it directly above itself.
class StackerCard : public MachineCard {
public:
    float processingDuration = 2.0f;

    static void DeclareFields(engine::FieldList<StackerCard>& fields);

    // Cards gathered by every stacker since the program started.
    static int SuccessfulStackingCount() { return successfulStackingCount; }
    static void SetSuccessfulStackingCount(int value) { successfulStackingCount = value; }
    // Forgets the count; once when the program starts.
    static void ResetRuntimeState() { successfulStackingCount = 0; }

    bool IsProcessing() const { return rootTargetCard && processingSourceCard; }
    // Seconds worked on the card being fetched, for the save; 0 when idle.
    float GetSaveProgress() const;
    // The next fetch starts this many seconds in.
    void RestoreSaveProgress(float savedElapsedTime);
    // The fetch's share done, 0 when idle.
    float CurrentProgress() const;
    // The bottom card whose kind is gathered, while fetching.
    const CardDraggable* RootTargetCard() const { return rootTargetCard.Get(); }
    // The card being fetched, none when idle.
    const CardDraggable* ProcessingSourceCard() const { return processingSourceCard.Get(); }

protected:
    const char* MachineName() const override { return "StackerCard"; }
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    // The bottom card the idle stacker lies on, when both are free to work; else none.
    CardDraggable* FindRootTarget() const;
    // Whether the card tops a pile made only of cards of the kind, none of them this stack's.
    bool IsUniformSourceStack(CardDraggable* sourceTop, const CardDefinition* kind, bool ignoreBusy);
    // The top of the nearest pile that could be fetched from now, or none.
    CardDraggable* FindNearestSource(CardDraggable& root);
    void TryStartProcessing();
    void AdvanceProcessing();
    bool IsJobStillValid();
    void CompleteProcessing();
    void CancelProcessing();

    Timer timer;
    std::vector<CardDraggable*> sourceStackSnapshot;
    engine::Ref<CardDraggable> rootTargetCard;
    engine::Ref<CardDraggable> processingSourceCard;

    static inline int successfulStackingCount = 0;
};

}  // namespace game
