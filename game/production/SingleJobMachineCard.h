#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/production/MachineCard.h"

namespace game {

// A machine with one timed job at a time, whose progress the save keeps as one number. Each frame it
// advances the job it holds, or else looks for one to start.
class SingleJobMachineCard : public MachineCard {
public:
    // A job is under way.
    virtual bool IsProcessing() const = 0;
    // Seconds worked on the job so far, for the save; 0 when idle.
    float GetSaveProgress() const;
    // The next job starts this many seconds in.
    void RestoreSaveProgress(float savedElapsedTime);
    // The job's share done, 0 when idle.
    float CurrentProgress() const;

protected:
    void Update() override;
    void OnDisable() override { CancelProcessing(); }

    // How long the job under way takes.
    virtual float JobDuration() const = 0;
    // Some card of a job is still recorded, even when the job is no longer whole.
    virtual bool HoldsJobCards() const = 0;
    virtual void TryStartProcessing() = 0;
    virtual void AdvanceProcessing() = 0;
    // Ends the job: its bar goes, its cards are forgotten, its clock rewinds.
    virtual void CancelProcessing() = 0;

    // Starts the job's clock with a bar of that fill above the stack's root.
    void BeginJob(engine::Color fillColor);
    void BeginJob() { BeginJob(progressBarInkColor); }
    // Runs the job's clock and places its bar, raised by `barLift`; returns the progress.
    float AdvanceJob(float barLift = 0.0f);
    // A stacker in this machine's stack is fetching a card.
    bool IsStackerWorkingInStack();
    // Whether one of the machines is enabled, at work, and shares its stack with a working stacker;
    // walks the list from its end, dropping machines that are gone.
    template <typename Machine>
    static bool AnyWorkingWithStacker(std::vector<engine::Ref<Machine>>& instances) {
        for (std::size_t i = instances.size(); i-- > 0;) {
            Machine* machine = instances[i].Get();
            if (!machine) {
                instances.erase(instances.begin() + static_cast<long>(i));
            } else if (machine->IsActiveAndEnabled() && machine->IsProcessing() &&
                       machine->IsStackerWorkingInStack()) {
                return true;
            }
        }
        return false;
    }

    Timer timer;

private:
    // The bar above the stack's root, raised by `barLift`.
    void PlaceJobBar(float barLift);
};

}  // namespace game
