/*
 * Runs one small scene through the headless and the windowed runner and checks the answers, exit
 * codes, frame counts and pictures that come out, then feeds events to a window by hand. The
 * fixture gives the runner tests a green camera background, a temporary content folder and a 160
 * by 90 screen; a test adds its own screenshot settings before it starts a runner. Pictures are
 * read back from the saved file, so saving is tested along with drawing. SDL must already be
 * running, which the program's main sees to.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiScreen.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WindowedRunner.h"
#include "tests/platform/PixelReader.h"
#include "tests/support/TempFolder.h"
#include "tests/support/SceneFixture.h"

namespace {

using nlohmann::json;
using testing_support::PixelReader;

// Records, during each frame, the UI's screen size and whether UI text is measured with a font (the
// fixed metric gives "iiii" the width of "WWWW").
class UiProbe : public engine::Component {
public:
    struct Frame {
        int width = 0;
        int height = 0;
        bool fontMeasured = false;
    };
    std::vector<Frame> frames;

    // Compares the floats exactly, which is enough because the fixed metric gives both four-letter
    // strings the same width. It takes the scene as an argument so that a test can also ask after
    // a run, outside any frame.
    static bool FontMeasured(engine::Scene& scene) {
        const engine::TextMeasurer& measurer = scene.Service<engine::TextMeasurer>();
        return measurer.LineWidth("iiii", 20.0f, false) != measurer.LineWidth("WWWW", 20.0f, false);
    }

protected:
    // Looks the services up again in each frame, so an entry shows what the runner had in place
    // while that frame ran.
    void Update() override {
        const engine::UiScreen& screen = GetScene().Service<engine::UiScreen>();
        frames.push_back({screen.width, screen.height, FontMeasured(GetScene())});
    }
};

class RunnerTest : public testing_support::SceneFixture {
protected:
    RunnerTest() {
        // Half green is 0.5 * 255 = 127.5, so the picture tests expect 128 and leave the rounding
        // to the tolerance of Near.
        harness.MakeCamera().backgroundColor = {0.0f, 0.5f, 0.0f, 1.0f};
        settings.contentFolder = folder.Path().string();
        settings.screenWidth = 160;
        settings.screenHeight = 90;
    }

    // Frames run in this scene (the engine counts frames for the whole process).
    int FramesRun() { return scene.GetTime().FrameCount() - firstFrame; }

    // Set when the fixture is built, before the test body runs a frame, so FramesRun starts from 0
    // in each test.
    int firstFrame = scene.GetTime().FrameCount();
    testing_support::TempFolder folder;
    platform::RunSettings settings;
};

TEST_F(RunnerTest, HeadlessAnswersEachLineUntilQuit) {
    // Six commands go in but only five answers may come out. The unknown `fly` has to be refused
    // without ending the session, as the `state` after it must still be answered.
    std::istringstream in("state\nstep 3\nfly\nstate\nquit\nstep 5\n");
    std::ostringstream out;
    platform::HeadlessRunner runner(scene, settings, [](engine::Scene&, json& state) { state["coins"] = 7; });
    EXPECT_EQ(runner.Serve(in, out, {}), 0);

    std::vector<json> answers;
    std::istringstream lines(out.str());
    // Each answer takes exactly one line; json::parse throws on a line that is not complete JSON,
    // which fails the test.
    for (std::string line; std::getline(lines, line);) {
        answers.push_back(json::parse(line));
    }
    ASSERT_EQ(answers.size(), 5u) << "nothing is read after quit";
    EXPECT_EQ(answers[0]["frame"], firstFrame);
    EXPECT_EQ(answers[0]["screen"], json({160, 90}));
    EXPECT_EQ(answers[1]["ok"], true);
    EXPECT_EQ(answers[2]["ok"], false);
    EXPECT_EQ(answers[3]["frame"], firstFrame + 3);
    EXPECT_EQ(answers[3]["coins"], 7);
    EXPECT_EQ(answers[4], json({{"ok", true}}));
    EXPECT_EQ(FramesRun(), 3);
    EXPECT_NEAR(scene.GetTime().UnscaledTime(), 3.0 / 60.0, 1e-6) << "the default step is 1/60 s";
}

TEST_F(RunnerTest, HeadlessScreenshotRunsTheFramesAtTheGivenStep) {
    // A quarter of a second is exact in binary, so four steps add up to 1.0 without rounding.
    settings.fixedStep = 0.25f;
    settings.screenshotPath = folder / "shot.png";
    settings.screenshotFrames = 4;
    platform::HeadlessRunner runner(scene, settings, nullptr);
    EXPECT_EQ(runner.CaptureScreenshot(), 0);
    EXPECT_EQ(FramesRun(), 4);
    EXPECT_DOUBLE_EQ(scene.GetTime().UnscaledTime(), 1.0);
    PixelReader image(settings.screenshotPath);
    // Width and Near read the surface without a null check, so the test must stop here if the
    // picture did not load.
    ASSERT_TRUE(image.Loaded());
    EXPECT_EQ(image.Width(), 160);
    EXPECT_TRUE(image.Near(80, 45, {0, 128, 0}));
}

TEST_F(RunnerTest, WindowedScreenshotRunsTheFramesAndStops) {
    settings.screenshotPath = folder / "window.png";
    settings.screenshotFrames = 2;
    EXPECT_EQ(platform::WindowedRunner::Run(scene, settings), 0);
    EXPECT_EQ(FramesRun(), 2);
    PixelReader image(settings.screenshotPath);
    ASSERT_TRUE(image.Loaded());
    EXPECT_EQ(image.Width(), 160);
    EXPECT_EQ(image.Height(), 90);
    EXPECT_TRUE(image.Near(5, 5, {0, 128, 0}));
}

TEST_F(RunnerTest, RunsLayOutTheUiForTheirScreenWithTheFontTheyDrawWith) {
    // Whether a font is installed depends on the machine, so the runs are held to what the locator
    // finds, with or without a font.
    const bool font = platform::FontLocator::Locate("", settings.contentFolder).found;
    settings.screenshotPath = folder / "ui.png";
    settings.screenshotFrames = 2;
    UiProbe& probe = harness.MakeObject("Probe").AddComponent<UiProbe>();
    struct Run {
        const char* name;
        std::function<int()> run;
    };
    const Run runs[] = {
        {"headless", [&] { return platform::HeadlessRunner(scene, settings, nullptr).CaptureScreenshot(); }},
        {"windowed", [&] { return platform::WindowedRunner::Run(scene, settings); }},
    };
    for (const Run& run : runs) {
        // One probe serves both runs. Without this the second run would be checked against four
        // frames instead of two.
        probe.frames.clear();
        EXPECT_EQ(run.run(), 0) << run.name;
        ASSERT_EQ(probe.frames.size(), 2u) << run.name;
        for (const UiProbe::Frame& frame : probe.frames) {
            EXPECT_EQ(frame.width, 160) << run.name;
            EXPECT_EQ(frame.height, 90) << run.name;
            EXPECT_EQ(frame.fontMeasured, font) << run.name;
        }
        EXPECT_FALSE(UiProbe::FontMeasured(scene)) << run.name << ": the fixed metric is back after the run";
    }
}

TEST(Window, F11TogglesFullscreenAndClosingQuits) {
    platform::Window window;
    std::string error;
    ASSERT_TRUE(window.Open(320, 200, error)) << error;
    int width = 0;
    int height = 0;
    window.PixelSize(width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    EXPECT_STREQ(SDL_GetWindowTitle(window.Handle()), "Quillmoor");
    EXPECT_TRUE(SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_RESIZABLE);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    // The same key-down event is handed over twice with no key-up between: the first enters
    // fullscreen, the second leaves it.
    window.HandleEvent(key);
    EXPECT_TRUE(window.Fullscreen());
    window.HandleEvent(key);
    EXPECT_FALSE(window.Fullscreen());
    EXPECT_FALSE(window.QuitRequested());

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(window.Handle());
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error.
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    SDL_Event received{};
    // Opening the window and switching fullscreen may have queued events ahead of the close
    // request, so the queue is emptied rather than read once.
    while (SDL_PollEvent(&received)) {
        window.HandleEvent(received);
    }
    EXPECT_TRUE(window.QuitRequested());
}

}  // namespace
