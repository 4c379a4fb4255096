/*
 * Runs one save on its own thread and returns the result through a future, whose validity doubles
 * as the busy flag.
 */
#include "game/save/SaveWriter.h"

#include <chrono>
#include <utility>

#include "game/save/SaveJson.h"

namespace game {

bool SaveWriter::IsFinished() const {
    // A zero wait only polls; valid() must come first, as waiting on an empty future is undefined.
    return pending.valid() && pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void SaveWriter::Start(SaveFileStore store, GameSaveData data) {
    pending = std::async(std::launch::async, [store = std::move(store), data = std::move(data)]() mutable {
        return Write(store, std::move(data));
    });
}

SaveWriter::Outcome SaveWriter::Collect() {
    // get() also empties the future, which ends the busy state.
    return pending.get();
}

SaveWriter::Outcome SaveWriter::Write(const SaveFileStore& store, GameSaveData data) {
    Outcome outcome;
    outcome.written = store.Write(SaveJson::Write(data, true), outcome.error);
    outcome.writtenAt =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Moved only after the text was made from it.
    outcome.data = std::move(data);
    return outcome;
}

}  // namespace game
