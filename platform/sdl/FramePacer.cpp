/*
 * Turns SDL's performance counter into frame times: BeginFrame stamps the start of a frame and
 * returns the clamped time since the last stamp, and WaitForTarget, called after the frame's work,
 * sleeps for what is left counted from that stamp.
 */
#include "platform/sdl/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

FramePacer::FramePacer()
    : frameStart(SDL_GetPerformanceCounter()),
      secondsPerCount(1.0 / static_cast<double>(SDL_GetPerformanceFrequency())) {}

double FramePacer::SecondsSince(std::uint64_t counter) const {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) * secondsPerCount;
}

float FramePacer::BeginFrame() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - frameStart) * secondsPerCount;
    frameStart = now;
    return ClampFrame(seconds);
}

void FramePacer::WaitForTarget(int targetFrameRate) const {
    if (std::uint32_t milliseconds = SleepMilliseconds(SecondsSince(frameStart), targetFrameRate)) {
        SDL_Delay(milliseconds);
    }
}

float FramePacer::ClampFrame(double seconds) {
    // The negated test also sends NaN to 0, which a plain comparison with zero would let through.
    if (!(seconds > 0.0)) {
        return 0.0f;
    }
    return static_cast<float>(std::min(seconds, static_cast<double>(MaxFrameSeconds)));
}

std::uint32_t FramePacer::SleepMilliseconds(double elapsedSeconds, int targetFrameRate) {
    if (targetFrameRate <= 0) {
        return 0;
    }
    // At 60 frames per second with 0.010 s spent, about 0.0067 s remain and the result is 6 ms.
    const double remaining = 1.0 / targetFrameRate - std::max(elapsedSeconds, 0.0);
    return remaining > 0.0 ? static_cast<std::uint32_t>(std::floor(remaining * 1000.0)) : 0;
}

}  // namespace platform
