#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Timed callbacks owned by an object: they never run after their owner is destroyed,
// and the owner can cancel them one by one or all at once.
class Routines {
public:
    using Handle = std::int64_t;

    // After the per-frame steps of the next frame.
    Handle NextFrame(const Object& owner, std::function<void()> action);
    // After the late-frame steps of this frame.
    Handle EndOfFrame(const Object& owner, std::function<void()> action);
    // After the per-frame steps of the first frame at least this many real seconds from now.
    Handle AfterUnscaledSeconds(const Object& owner, double seconds, std::function<void()> action);

    void Cancel(Handle handle);
    void CancelAll(const Object& owner);
    bool IsPending(Handle handle) const;

    // Frame loop side.
    void BeginFrame(int frameCount, double unscaledTime);
    void RunFrame();
    void RunEndOfFrame();

private:
    enum class When { NextFrame, EndOfFrame, AfterSeconds };
    struct Entry {
        Handle handle;
        std::int64_t ownerId;
        std::shared_ptr<LifeToken> ownerLife;
        When when;
        int frame;       // NextFrame: the frame to run in
        double dueTime;  // AfterSeconds: unscaled time to run at
        std::function<void()> action;
    };

    Handle Add(const Object& owner, When when, double dueTime, std::function<void()> action);
    void Run(When when);

    std::vector<Entry> entries;
    std::vector<Entry> running;  // due entries of the current run; cancelling clears their action
    Handle nextHandle = 1;
    int frameCount = 0;
    double unscaledTime = 0.0;
};

}  // namespace engine
