#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the player asked for on the command line.
struct LaunchOptions {
    bool headless = false;
    bool help = false;
    float dt = 0.0f;  // 0: not given
    std::optional<std::uint64_t> seed;
    std::string saveDir;
    std::string contentDir;
    std::string fontPath;
    std::string screenshotPath;
    int frames = 0;
    bool scriptedStore = false;  // --store scripted: the account gate answers through the `store` command
    int screenWidth = 1280;  // the window's first size, and the headless screen
    int screenHeight = 720;

    // Reads the arguments after the program name; false with a message for the player on a mistake.
    static bool Parse(const std::vector<std::string>& arguments, LaunchOptions& out, std::string& error);
    // The usage text printed for --help and after a mistake.
    static const char* Usage();
};

}  // namespace app
