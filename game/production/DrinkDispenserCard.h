#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "game/cards/CardDraggable.h"
#include "game/production/CardRemainingUses.h"
#include "game/production/DrinkOutputMapping.h"
#include "game/production/SingleJobMachineCard.h"

namespace game {

// A drink dispenser: laid directly on a syrup card, it pours one drink of that syrup onto the top of its
// stack every `processingDuration` seconds, each drink taking one of the syrup's uses. When the syrup is
// used up and gone, the dispenser, with every card above it, drops onto the card beneath it (the next
// syrup of a pile) and goes on. What it waits for is logged once per change.
class DrinkDispenserCard : public SingleJobMachineCard {
public:
    static constexpr int RequiredOutputCount = 3;
    static constexpr int AutoReconnectMaxAttempts = 30;

    std::vector<DrinkOutputMapping> drinkOutputs = std::vector<DrinkOutputMapping>(RequiredOutputCount);
    float processingDuration = 2.0f;
    float progressBarExtraYOffsetWhenStackerWorking = 0.3f;

    DrinkDispenserCard() { enableDebugLogs = true; }
    static void DeclareFields(engine::FieldList<DrinkDispenserCard>& fields);

    bool IsProcessing() const override {
        return processingSourceCard && processingRemainingUses && processingResultPrefab;
    }
    // The syrup card of the drink being poured, none when idle.
    const CardDraggable* ProcessingSourceCard() const { return processingSourceCard.Get(); }
    // The drink being poured, none when idle.
    const engine::Prefab* ProcessingResultPrefab() const { return processingResultPrefab; }
    // The first mapping that has a drink and matches the card, none without one.
    const DrinkOutputMapping* FindMapping(const CardDraggable* source) const;

    // Some drink dispenser is at work in a stack where a stacker is at work too.
    static bool IsAnyWorkingWithStacker() { return AnyWorkingWithStacker(activeInstances); }
    // Every enabled drink dispenser.
    static const std::vector<engine::Ref<DrinkDispenserCard>>& ActiveInstances() { return activeInstances; }
    // Empties the list of dispensers; once when the program starts.
    static void ResetRuntimeState() { activeInstances.clear(); }

protected:
    const char* MachineName() const override { return "DrinkDispenserCard"; }
    float JobDuration() const override { return processingDuration; }
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    bool HoldsJobCards() const override {
        return processingSourceCard || processingRemainingUses || processingResultPrefab;
    }
    void TryStartProcessing() override;
    void AdvanceProcessing() override;
    void CancelProcessing() override;

private:
    // Why the job no longer holds, empty while it does.
    std::string InvalidReason() const;
    void CompleteProcessing(CardDraggable& top);
    // True while the dispenser is still being re-seated after a syrup gave its use.
    bool TryRestoreStackConnectionAfterConsumption();
    bool WaitForReconnection();
    void EndReconnection();
    void ReportProgressQuarter(float progress);
    // An information line for a state, only when it differs from the last state logged.
    void LogState(const std::string& key, const std::string& message);
    std::string Prefix() const;
    std::string MappingText() const;

    engine::Ref<CardDraggable> processingSourceCard;
    engine::Ref<CardRemainingUses> processingRemainingUses;
    const engine::Prefab* processingResultPrefab = nullptr;
    engine::Color processingProgressBarColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::string lastDebugStateKey;
    int lastDebugProgressBucket = -1;
    std::int64_t pendingConsumedSourceInstanceId = 0;
    int autoReconnectAttemptsRemaining = 0;
    std::vector<CardDraggable*> carriedAbove;

    static inline std::vector<engine::Ref<DrinkDispenserCard>> activeInstances;
};

}  // namespace game
