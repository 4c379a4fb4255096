#pragma once

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "platform/sdl/RunSettings.h"

namespace platform {

// The headless game's line protocol: one command per line in, one JSON object per answer out.
// Input commands only set the input of the coming frame; `step` runs frames with it. The
// commands and answers are described in docs/control-protocol.md.
class ControlProtocol {
public:
    // Adds the game's own members to a state answer.
    using StateWriter = std::function<void(engine::Scene&, nlohmann::json&)>;
    // Draws the scene into a PNG at a path; answers why it failed, or nothing.
    using ScreenshotWriter = std::function<std::string(engine::Scene&, const std::string& path)>;

    // A command the game adds: the words after its name go to `run`, which answers an error or "".
    struct GameCommand {
        std::string name;
        std::function<std::string(const std::vector<std::string>& arguments)> run;
    };

    // `earlierLog` holds lines logged before the protocol started (loading); the first state reports them.
    // Frames last settings.HeadlessStep() seconds on a screen of settings' size.
    ControlProtocol(engine::Scene& scene, const RunSettings& settings, StateWriter writeState,
                    ScreenshotWriter writeScreenshot, std::vector<engine::LogLine> earlierLog = {},
                    std::vector<GameCommand> gameCommands = {});
    ~ControlProtocol();
    ControlProtocol(const ControlProtocol&) = delete;
    ControlProtocol& operator=(const ControlProtocol&) = delete;

    // Runs one command line and answers it with one line of JSON (without the newline). A bad line
    // is answered with an error and changes nothing.
    std::string Handle(const std::string& line);
    // True once `quit` was handled, the game asked to end or the process was told to stop.
    bool QuitRequested() const;

    static constexpr int Version = 2;
    static constexpr long long MaxStepsPerCommand = 1000000;
    // The largest coordinate of a world or screen point a command may give.
    static constexpr float MaxCoordinate = 1.0e6f;

    // One line split up: the command word, the words after it, and everything after the command word.
    struct Command {
        std::string name;
        std::vector<std::string> arguments;
        std::string rest;
    };

private:
    // Keeps a logged line for the next state answer.
    void Keep(const engine::LogLine& line);
    std::string Dispatch(const Command& command);
    std::string Step(const Command& command);
    std::string Pointer(const Command& command);
    std::string PointerScreen(const Command& command);
    std::string TouchCommand(const Command& command);
    std::string Wheel(const Command& command);
    std::string Key(const Command& command);
    std::string State(const Command& command);
    std::string Screenshot(const Command& command);
    std::string Quit(const Command& command);

    // Presses, moves or releases (by index of down, move, up) the left button at an engine screen point.
    void ApplyPointer(size_t action, engine::Vec2 screen);
    // A world point through the main camera as an engine screen point; an error without a camera.
    engine::Vec2 WorldToScreen(engine::Vec2 world);
    // Gives the main camera and the UI the headless screen size.
    void FitScreen();

    engine::Scene& scene;
    float stepSeconds;
    int screenWidth;
    int screenHeight;
    StateWriter writeState;
    ScreenshotWriter writeScreenshot;
    std::vector<GameCommand> gameCommands;
    static constexpr size_t MaximumUnreportedLines = 1000;
    std::deque<engine::LogLine> unreported;  // the newest MaximumUnreportedLines lines
    long long droppedLines = 0;              // older lines that did not fit, since the last state
    int sinkHandle;
    bool quitRequested = false;
};

}  // namespace platform
