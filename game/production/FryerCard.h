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

// A fryer: the raw chicken leg or raw fries lying directly on it, with nothing on top, is fried for a
// while and then replaced by its fried card. Moving, covering or changing the raw card cancels frying.
class FryerCard : public FryingMachineCard {
public:
    static void DeclareFields(engine::FieldList<FryerCard>& fields);

    bool IsProcessing() const { return static_cast<bool>(processingRawIngredient); }
    // Seconds fried so far, for the save; 0 when idle.
    float GetSaveProgress() const;
    // The next frying job starts this many seconds in.
    void RestoreSaveProgress(float savedElapsedTime);
    // The job's share done, 0 when idle.
    float CurrentProgress() const;
    const std::string& ProcessingRecipeName() const { return processingRecipeName; }
    // The card being fried, none when idle.
    const CardDraggable* ProcessingRawIngredient() const { return processingRawIngredient.Get(); }

protected:
    const char* MachineName() const override { return "FryerCard"; }
    void Update() override;
    void OnDisable() override;

private:
    void TryStartProcessing();
    void AdvanceProcessing();
    bool IsJobStillValid() const;
    void CompleteProcessing();
    void CancelProcessing();

    Timer timer;
    std::vector<CardDraggable*> cardsToConsume;
    engine::Ref<CardDraggable> processingRawIngredient;
    const CardDefinition* processingRawDefinition = nullptr;
    const engine::Prefab* processingCookedPrefab = nullptr;
    float activeProcessingDuration = 0.0f;
    std::string processingRecipeName;
};

}  // namespace game
