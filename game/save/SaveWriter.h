#pragma once

#include <future>
#include <string>

#include "game/save/GameSaveData.h"
#include "game/save/SaveFileStore.h"

namespace game {

// Turns a captured game into the save file's text and writes it through the store on a thread of its
// own, one write at a time: the frame that hands the record over goes on at once, and the outcome is
// collected on the main thread once the write is complete. Destroying the writer waits for its write.
class SaveWriter {
public:
    // What a finished write left: the record it wrote, and whether the file holds it (if not, why).
    struct Outcome {
        GameSaveData data;
        bool written = false;
        std::string error;
        // Unix time, in seconds, when the file was complete.
        double writtenAt = 0.0;
    };

    // Whether a write was handed over and its outcome not collected yet.
    bool IsBusy() const { return pending.valid(); }
    // Whether the write handed over is complete, so that collecting it does not wait.
    bool IsFinished() const;
    // Hands a record over to be written; only when not busy.
    void Start(SaveFileStore store, GameSaveData data);
    // Waits for the write handed over to be complete and gives its outcome; only when busy.
    Outcome Collect();

    // The work of one write, on whichever thread runs it.
    static Outcome Write(const SaveFileStore& store, GameSaveData data);

private:
    std::future<Outcome> pending;
};

}  // namespace game
