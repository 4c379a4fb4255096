/*
 * Starts the game: reads the options, brings up SDL, loads the content into a scene and hands that
 * scene to the windowed or the headless runner. The exit status is 2 for a bad command line, 1
 * when SDL or the content fails, and otherwise the runner's own. The order of the steps in main
 * matters, since the seed, the store and the save folder are set before the scene is built.
 */
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "game/account/StorePlatform.h"
#include "game/flow/GameContent.h"
#include "game/save/SaveReport.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/ContentFolder.h"
#include "platform/sdl/ContentReader.h"
#include "platform/sdl/RunSettings.h"
#include "platform/sdl/SaveFolder.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/WindowedRunner.h"

namespace {

// Goes to stderr because in a headless run stdout carries the protocol's answers.
void PrintErrors(const std::string& what, const std::vector<engine::ContentError>& errors) {
    std::fprintf(stderr, "quillmoor: %s:\n", what.c_str());
    for (const engine::ContentError& error : errors) {
        std::fprintf(stderr, "  %s\n", error.ToString().c_str());
    }
}

// Reads the content and builds the game scene from it; false after printing what is wrong.
bool LoadGame(const std::string& contentFolder, engine::AssetRegistry& assets, engine::Scene& scene) {
    platform::ContentSet content;
    std::vector<engine::ContentError> errors;
    if (!platform::ContentReader::Read(contentFolder, content, errors)) {
        PrintErrors("the content in " + contentFolder + " could not be read", errors);
        return false;
    }
    if (!game::GameContent::LoadAssets(content.files, assets, errors)) {
        PrintErrors("the content in " + contentFolder + " has errors", errors);
        return false;
    }
    // Comes after LoadAssets because the scene is built from the registry filled there.
    if (!game::GameContent::LoadScene(scene, assets, content.scene, errors)) {
        PrintErrors("the scene " + content.scene.name + " has errors", errors);
        return false;
    }
    return true;
}

// Empty folder options are passed on as they are, and Locate and Resolve turn them into real
// folders. Resolve is also told whether the run is headless, which the clean-up at the end of main
// relies on. A dt of 0 goes through as "not given".
platform::RunSettings SettingsFrom(const app::LaunchOptions& options) {
    platform::RunSettings settings;
    settings.contentFolder = platform::ContentFolder::Locate(options.contentDir);
    settings.fontPath = options.fontPath;
    settings.saveFolder = platform::SaveFolder::Resolve(options.saveDir, options.headless);
    settings.fixedStep = options.dt;
    settings.screenshotPath = options.screenshotPath;
    settings.screenshotFrames = options.frames;
    settings.screenWidth = options.screenWidth;
    settings.screenHeight = options.screenHeight;
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    app::LaunchOptions options;
    std::string error;
    if (!app::LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "quillmoor: %s\n%s", error.c_str(), app::LaunchOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(app::LaunchOptions::Usage(), stdout);
        return 0;
    }
    // Tests whether a seed was given, not its value, so "--seed 0" seeds too. It comes before
    // loading so that random numbers drawn there follow the seed.
    if (options.seed) {
        engine::Random::Seed(*options.seed);
    }
    // Declared before the registry and the scene, so it is destroyed after them.
    platform::SdlRuntime sdl(options.headless ? platform::SdlRuntime::Mode::Headless
                                              : platform::SdlRuntime::Mode::Windowed);
    if (!sdl.Ok()) {
        std::fprintf(stderr, "quillmoor: %s\n", sdl.Error().c_str());
        return 1;
    }
    if (options.scriptedStore) {
        game::StorePlatform::UseScripted();
    }
    const platform::RunSettings settings = SettingsFrom(options);
    // What loading logs is reported by the first state answer of the control protocol.
    auto startupLog = std::make_unique<engine::LogCapture>();
    game::GameContent::RegisterTypes();
    game::GameContent::ResetRuntimeState();
    // The registry is declared before the scene and so outlives it.
    engine::AssetRegistry assets;
    engine::Scene scene;
    // Set before LoadGame, so that code run while the scene loads already sees this run's save
    // folder.
    scene.Service<engine::Application>().persistentDataPath = settings.saveFolder;
    if (!LoadGame(settings.contentFolder, assets, scene)) {
        return 1;
    }
    // The lines are taken out before the reset destroys the capture, which is meant to cover
    // loading only. A windowed run does not use them.
    std::vector<engine::LogLine> earlierLog = startupLog->Lines();
    startupLog.reset();
    if (!options.headless) {
        return platform::WindowedRunner::Run(scene, settings);
    }
    platform::HeadlessRunner runner(
        scene, settings, &game::GameContent::WriteState,
        {{"store", &game::StorePlatform::Answer}, {"save", &game::SaveReport::SaveCommand}});
    // Testing the path is enough: Parse lets it through only together with a frame count.
    int status = settings.screenshotPath.empty() ? runner.Serve(std::cin, std::cout, std::move(earlierLog))
                                                 : runner.CaptureScreenshot();
    // Only headless runs get here. A folder named with --save-dir belongs to the player and must
    // stay.
    if (options.saveDir.empty() && !settings.saveFolder.empty()) {
        // The headless run's own temporary save folder goes with it.
        std::error_code ignored;
        // The overload with an error code keeps a failed removal from throwing, so the runner's
        // status is still returned.
        std::filesystem::remove_all(settings.saveFolder, ignored);
    }
    return status;
}
