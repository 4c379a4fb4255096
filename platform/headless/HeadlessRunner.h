#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "platform/headless/ControlProtocol.h"
#include "platform/sdl/FontMeasure.h"
#include "platform/sdl/RunSettings.h"

namespace platform {

class OffscreenRenderer;

// Runs the scene without a window at a fixed time step, driven by the control protocol or for a
// set number of frames before a screenshot. UI text is laid out with the font screenshots draw it with.
class HeadlessRunner {
public:
    HeadlessRunner(engine::Scene& scene, RunSettings settings, ControlProtocol::StateWriter writeState,
                   std::vector<ControlProtocol::GameCommand> gameCommands = {});
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Answers each line of `in` on `out` until `quit` or the end of the input; the process exit code.
    int Serve(std::istream& in, std::ostream& out, std::vector<engine::LogLine> earlierLog);
    // Runs the screenshot frames and writes the screenshot; the process exit code.
    int CaptureScreenshot();

private:
    // Makes the offscreen renderer and lets its font measure the UI text, once.
    void OpenRenderer();
    // The screenshot of the scene as it is now; answers why it failed, or nothing.
    std::string Screenshot(const std::string& path);

    engine::Scene& scene;
    RunSettings settings;
    ControlProtocol::StateWriter writeState;
    std::vector<ControlProtocol::GameCommand> gameCommands;
    std::unique_ptr<OffscreenRenderer> offscreen;
    std::optional<FontMeasure> fontMeasure;  // goes before the renderer whose font it uses
};

}  // namespace platform
