#pragma once

#include <string>

namespace platform {

// How the game runs, from the command line.
struct RunSettings {
    std::string contentFolder = "content";
    std::string fontPath;        // empty: look for a font
    std::string saveFolder;      // where saves go
    float fixedStep = 0.0f;      // seconds per frame; 0: real time in a window, DefaultHeadlessStep headless
    std::string screenshotPath;  // when set: run screenshotFrames frames, write this PNG and stop
    int screenshotFrames = 0;
    int screenWidth = 1280;  // the window's first size, and the headless screen
    int screenHeight = 720;

    // Seconds per frame when running headless.
    float HeadlessStep() const { return fixedStep > 0.0f ? fixedStep : DefaultHeadlessStep; }

    static constexpr float DefaultHeadlessStep = 1.0f / 60.0f;
};

}  // namespace platform
