/*
 * Holds callbacks in `entries` until they are due; Run then moves the due ones to `running` and
 * calls them in the order they were added. BeginFrame has to set the frame number and clock first,
 * as both adding and running measure against them. An action added during a run waits in `entries`
 * for a later run, and one whose owner has died is dropped uncalled.
 */
#include "engine/core/Routines.h"

#include <algorithm>

namespace engine {

Routines::Handle Routines::NextFrame(const Object& owner, std::function<void()> action) {
    return Add(owner, When::NextFrame, 0.0, std::move(action));
}

Routines::Handle Routines::EndOfFrame(const Object& owner, std::function<void()> action) {
    return Add(owner, When::EndOfFrame, 0.0, std::move(action));
}

Routines::Handle Routines::AfterUnscaledSeconds(const Object& owner, double seconds,
                                                std::function<void()> action) {
    return Add(owner, When::AfterSeconds, unscaledTime + std::max(seconds, 0.0), std::move(action));
}

Routines::Handle Routines::Add(const Object& owner, When when, double dueTime, std::function<void()> action) {
    Handle handle = nextHandle++;
    // The frame number matters to NextFrame alone: an action added in frame 7 runs in frame 8,
    // even when added before frame 7's own RunFrame.
    entries.push_back(
        {handle, owner.InstanceId(), owner.Life(), when, frameCount + 1, dueTime, std::move(action)});
    return handle;
}

void Routines::Cancel(Handle handle) {
    std::erase_if(entries, [handle](const Entry& e) { return e.handle == handle; });
    for (Entry& e : running) {
        if (e.handle == handle) {
            // Blanked and not erased, so that the index loop in Run keeps its place.
            e.action = nullptr;
        }
    }
}

void Routines::CancelAll(const Object& owner) {
    std::int64_t id = owner.InstanceId();
    std::erase_if(entries, [id](const Entry& e) { return e.ownerId == id; });
    for (Entry& e : running) {
        if (e.ownerId == id) {
            e.action = nullptr;
        }
    }
}

bool Routines::IsPending(Handle handle) const {
    return std::any_of(entries.begin(), entries.end(),
                       [handle](const Entry& e) { return e.handle == handle; });
}

void Routines::BeginFrame(int frame, double now) {
    frameCount = frame;
    unscaledTime = now;
}

void Routines::RunFrame() {
    Run(When::NextFrame);
    Run(When::AfterSeconds);
}

void Routines::RunEndOfFrame() {
    Run(When::EndOfFrame);
}

void Routines::Run(When when) {
    // Take the due entries out first: an action may add or cancel routines.
    std::vector<Entry> due;
    for (auto it = entries.begin(); it != entries.end();) {
        bool isDue = it->when == when &&
                     (when == When::EndOfFrame || (when == When::NextFrame && it->frame <= frameCount) ||
                      (when == When::AfterSeconds && it->dueTime <= unscaledTime));
        if (isDue) {
            due.push_back(std::move(*it));
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    running = std::move(due);
    for (size_t i = 0; i < running.size(); ++i) {
        if (running[i].ownerLife->alive && running[i].action) {
            // Moved to a local first, so that an action cancelling itself does not destroy the
            // function being executed.
            std::function<void()> action = std::move(running[i].action);
            action();
        }
    }
    running.clear();
}

}  // namespace engine
