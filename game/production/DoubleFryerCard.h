#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "game/cards/CardDefinition.h"
#include "game/cards/CardDraggable.h"
#include "game/production/FryingMachineCard.h"

namespace game {

// A double fryer: up to two cards may lie above it, and each raw chicken leg or raw fries among them is
// fried on its own timer with its own bar; each fried card goes to the top of the stack. A third card
// above it cancels both jobs.
class DoubleFryerCard : public FryingMachineCard {
public:
    // One of the two frying slots; a slot with a raw card is active.
    struct FryingJob {
        engine::Ref<CardDraggable> RawIngredient;
        const CardDefinition* RawDefinition = nullptr;
        const engine::Prefab* CookedPrefab = nullptr;
        float ProcessingDuration = 0.0f;
        std::string RecipeName;
        Timer timer;
        bool IsActive() const { return static_cast<bool>(RawIngredient); }
    };

    static constexpr int MaximumCardsAbove = 2;

    float secondProgressBarExtraYOffset = 0.3f;

    static void DeclareFields(engine::FieldList<DoubleFryerCard>& fields);

    bool IsProcessing() const { return firstJob.IsActive() || secondJob.IsActive(); }
    // Seconds fried so far per slot, for the save; 0 for an idle slot.
    void GetSaveProgress(float& first, float& second) const;
    // The next job of each slot starts this many seconds in.
    void RestoreSaveProgress(float first, float second);
    const FryingJob& FirstJob() const { return firstJob; }
    const FryingJob& SecondJob() const { return secondJob; }
    // A slot's share done, 0 when idle.
    static float JobProgress(const FryingJob& job);

protected:
    const char* MachineName() const override { return "DoubleFryerCard"; }
    void Update() override;
    void OnDisable() override;

private:
    bool CollectCardsAbove();
    bool IsJobValid(const FryingJob& job) const;
    void TryStartJobs();
    bool HasJobFor(const CardDraggable* card) const;
    void AdvanceJob(FryingJob& job);
    void CompleteJob(FryingJob& job);
    void CancelJob(FryingJob& job);
    void PlaceBars();

    FryingJob firstJob;
    FryingJob secondJob;
    std::vector<CardDraggable*> cardsAboveFryer;
};

}  // namespace game
