#pragma once

#include <cstdint>

namespace platform {

// Measures real frame times and sleeps away the rest of a frame to hold a target frame rate.
class FramePacer {
public:
    FramePacer();

    // Starts a frame: the real seconds since the previous one started, at most MaxFrameSeconds.
    float BeginFrame();
    // Sleeps for what is left of the frame at `targetFrameRate` per second; no wait when the rate is not
    // positive.
    void WaitForTarget(int targetFrameRate) const;

    // A measured frame time held to [0, MaxFrameSeconds], so a stall never becomes one huge step.
    static float ClampFrame(double seconds);
    // Whole milliseconds to sleep after `elapsedSeconds` of a frame at `targetFrameRate` (rounded down, so
    // the frame never runs long).
    static std::uint32_t SleepMilliseconds(double elapsedSeconds, int targetFrameRate);

    static constexpr float MaxFrameSeconds = 0.1f;

private:
    double SecondsSince(std::uint64_t counter) const;

    std::uint64_t frameStart;
    double secondsPerCount;
};

}  // namespace platform
