#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "game/cards/CardDraggable.h"
#include "game/production/CardStackRecipeProgressBar.h"

namespace game {

// What every machine card shares: it lies in a stack with its own card, works on that stack by itself
// on a timer that stands still while the game clock is paused, shows each job's progress as a bar above
// the stack's root, and can pick up a job's progress from a save.
class MachineCard : public engine::Component {
public:
    // One timed job: its bar and clock, and the progress a save handed over for the next job.
    struct Timer {
        engine::Ref<CardStackRecipeProgressBar> progressBar;
        float elapsedTime = 0.0f;
        float pendingRestoredElapsedTime = -1.0f;  // -1: none
    };

    // Progress bar style.
    engine::Vec2 progressBarOffsetFromRootTop{0.0f, 0.15f};
    engine::Vec2 progressBarSize{1.7f, 0.2f};
    float progressBarBorderThickness = 0.05f;
    float progressBarInnerPadding = 0.0f;
    engine::Color progressBarBorderColor{0.08f, 0.075f, 0.065f, 1.0f};
    engine::Color progressBarTrackColor{0.9f, 0.88f, 0.8f, 1.0f};
    engine::Color progressBarInkColor{0.18f, 0.18f, 0.17f, 1.0f};
    engine::Color progressBarShadowColor{0.0f, 0.0f, 0.0f, 0.24f};
    engine::Vec2 progressBarShadowOffset{0.025f, -0.025f};
    int progressBarSortingOffset = 20;
    bool enableDebugLogs = false;

    static constexpr float MinimumBorderThickness = 0.005f;

    // The settings every machine declares, for a machine type's own field list.
    template <typename Machine>
    static void DeclareMachineFields(engine::FieldList<Machine>& fields) {
        fields.Add("progressBarOffsetFromRootTop", &MachineCard::progressBarOffsetFromRootTop)
            .Add("progressBarSize", &MachineCard::progressBarSize).AtLeast(0)
            .Add("progressBarBorderThickness", &MachineCard::progressBarBorderThickness).AtLeast(0.005)
            .Add("progressBarInnerPadding", &MachineCard::progressBarInnerPadding).AtLeast(0)
            .Add("progressBarBorderColor", &MachineCard::progressBarBorderColor)
            .Add("progressBarTrackColor", &MachineCard::progressBarTrackColor)
            .Add("progressBarInkColor", &MachineCard::progressBarInkColor)
            .Add("progressBarShadowColor", &MachineCard::progressBarShadowColor)
            .Add("progressBarShadowOffset", &MachineCard::progressBarShadowOffset)
            .Add("progressBarSortingOffset", &MachineCard::progressBarSortingOffset).AtLeast(1)
            .Add("enableDebugLogs", &MachineCard::enableDebugLogs);
    }

    // The card this machine is.
    CardDraggable* OwnCard() const { return ownCard.Get(); }

    // Share of a job done: 1 for a job without duration, else elapsed over duration within 0..1.
    static float Progress(float elapsed, float duration);

protected:
    void Awake() override;

    // The class name that starts each debug line.
    virtual const char* MachineName() const = 0;

    // Lists the stack holding the own card, root first; on failure the list is empty.
    bool TakeStackSnapshot();
    CardDraggable* StackRoot() const { return stackSnapshot.empty() ? nullptr : stackSnapshot.front(); }
    // True when the stack cannot be listed or a card of it is gone or busy.
    bool IsAnyStackCardBusy();
    // Starts a job's clock (from the restored progress when a save left one) and gives it a new bar.
    void StartTimer(Timer& timer, float duration) { StartTimer(timer, duration, progressBarInkColor); }
    // The same with a bar filled in another colour.
    void StartTimer(Timer& timer, float duration, engine::Color fillColor);
    // Adds the frame time unless the clock is paused, shows the progress; returns it.
    float AdvanceTimer(Timer& timer, float duration);
    // Puts a job's bar above the stack's root, moved by the extra offset and drawn that much higher.
    void PlaceBar(const Timer& timer, engine::Vec2 extraOffset, int extraSortingOffset);
    // Removes the job's bar and rewinds its clock; restored progress waits for the next job.
    void CancelTimer(Timer& timer);
    // A copy of the product template where `at` lies, as a loose card; none when it is no card.
    CardDraggable* InstantiateProduct(const engine::Prefab& prefab, const CardDraggable& at);
    // Removes a product that could not be placed.
    void DiscardProduct(CardDraggable& product);
    // The sound of a product landing on the stack, when the scene has card sounds.
    static void PlayHeapSound();
    // An information line "[Class:object] message" when debug lines are on.
    void DebugLog(const std::string& message) const;

    // Exists, is active and enabled.
    static bool IsPresent(const CardDraggable* card);

    engine::Ref<CardDraggable> ownCard;
    std::vector<CardDraggable*> stackSnapshot;
};

}  // namespace game
