/*
 * Drives the scene without a window in one of two ways. `Serve` reads commands line by line and
 * lets a `ControlProtocol` run them, while `CaptureScreenshot` steps a set number of frames and
 * saves one picture. Both open the offscreen renderer before any frame runs, so text is measured
 * with its font from the start.
 */
#include "platform/headless/HeadlessRunner.h"

#include <istream>
#include <ostream>
#include <string>

#include "engine/core/Application.h"
#include "platform/headless/OffscreenRenderer.h"
#include "platform/sdl/ScreenSpace.h"

namespace platform {

HeadlessRunner::HeadlessRunner(engine::Scene& scene, RunSettings settings,
                               ControlProtocol::StateWriter writeState,
                               std::vector<ControlProtocol::GameCommand> gameCommands)
    : scene(scene),
      settings(std::move(settings)),
      writeState(std::move(writeState)),
      gameCommands(std::move(gameCommands)) {}

HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::OpenRenderer() {
    // A renderer that failed is kept too, so it is not tried again, and its error is returned by
    // each screenshot. `Drawer` may only be used when `Ok` is true.
    if (offscreen) {
        return;
    }
    offscreen = std::make_unique<OffscreenRenderer>(settings.screenWidth, settings.screenHeight,
                                                    settings.contentFolder, settings.fontPath);
    if (offscreen->Ok()) {
        fontMeasure.emplace(scene, offscreen->Drawer().Texts());
    }
}

std::string HeadlessRunner::Screenshot(const std::string& path) {
    OpenRenderer();
    return offscreen->SaveScreenshot(scene, path);
}

int HeadlessRunner::Serve(std::istream& in, std::ostream& out, std::vector<engine::LogLine> earlierLog) {
    ControlProtocol protocol(
        scene, settings, writeState,
        [this](engine::Scene&, const std::string& path) { return Screenshot(path); }, std::move(earlierLog),
        gameCommands);
    // Once the protocol listens, so that a missing font is reported by the first state.
    OpenRenderer();
    std::string line;
    // Quitting is tested first, so the loop does not wait for another line after `quit`. Each
    // answer is flushed because a client may wait for it before sending more.
    while (!protocol.QuitRequested() && std::getline(in, line)) {
        out << protocol.Handle(line) << '\n' << std::flush;
    }
    // Reached after `quit`, a stop and the end of the input alike.
    scene.Service<engine::Application>().quitting.Invoke();
    return 0;
}

int HeadlessRunner::CaptureScreenshot() {
    OpenRenderer();
    for (int frame = 0; frame < settings.screenshotFrames; ++frame) {
        ScreenSpace::SetScreenSize(scene, settings.screenWidth, settings.screenHeight);
        scene.Step(settings.HeadlessStep());
    }
    if (std::string error = Screenshot(settings.screenshotPath); !error.empty()) {
        engine::Log::Error("The screenshot was not saved: " + error);
        return 1;
    }
    return 0;
}

}  // namespace platform
