#include "platform/sdl/WindowedRunner.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "platform/sdl/Audio.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/EventTranslator.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/FontMeasure.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/ScreenSpace.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/Window.h"

namespace platform {

namespace {
// Brings the translator, the main camera and the UI up to date with the window's current size.
void FollowWindowSize(const Window& window, EventTranslator& translator, engine::Scene& scene) {
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    window.WindowSize(windowWidth, windowHeight);
    window.PixelSize(pixelWidth, pixelHeight);
    translator.SetScreen(windowWidth, windowHeight, pixelWidth, pixelHeight);
    ScreenSpace::SetScreenSize(scene, pixelWidth, pixelHeight);
}
// Keeps the window and the game's wish for the full screen the same: a change the window made itself
// since the last frame (F11) is told to the game, else the window follows the game.
void FollowFullscreen(Window& window, engine::Scene& scene, bool& shownBefore) {
    bool& wanted = scene.Service<engine::Application>().fullscreen;
    if (window.Fullscreen() != shownBefore) {
        wanted = window.Fullscreen();
    } else if (wanted != window.Fullscreen()) {
        window.SetFullscreen(wanted);
    }
    shownBefore = window.Fullscreen();
}
// Tells the game when the window loses or regains the player, or the program goes to the background.
void ReportAttention(const SDL_Event& event, engine::Scene& scene) {
    engine::Event<bool>& pauseChanged = scene.Service<engine::Application>().pauseChanged;
    if (event.type == SDL_APP_WILLENTERBACKGROUND ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
        pauseChanged.Invoke(true);
    } else if (event.type == SDL_APP_DIDENTERFOREGROUND ||
               (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)) {
        pauseChanged.Invoke(false);
    }
}

}  // namespace

int WindowedRunner::Run(engine::Scene& scene, const RunSettings& settings) {
    Window window;
    std::string error;
    if (!window.Open(settings.screenWidth, settings.screenHeight, error)) {
        engine::Log::Error("Quillmoor cannot start: " + error);
        return 1;
    }
    DrawListRenderer renderer(window.Renderer(), settings.contentFolder,
                              FontLocator::Locate(settings.fontPath, settings.contentFolder));
    const FontMeasure measure(scene, renderer.Texts());
    Audio audio(settings.contentFolder);
    audio.Open();
    EventTranslator translator;
    FramePacer pacer;
    engine::Time& time = scene.GetTime();
    FollowWindowSize(window, translator, scene);
    bool fullscreenShown = window.Fullscreen();
    for (int frame = 1; !window.QuitRequested() && !scene.QuitRequested(); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            window.HandleEvent(event);
            if (event.type == SDL_WINDOWEVENT) {
                FollowWindowSize(window, translator, scene);
            }
            ReportAttention(event, scene);
            if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
                renderer.TargetsLost();
            }
            translator.Translate(event, scene.GetInput());
        }
        FollowFullscreen(window, scene, fullscreenShown);
        // Again after the events: a reloaded scene brings a new camera.
        FollowWindowSize(window, translator, scene);
        const float measured = pacer.BeginFrame();
        scene.Step(settings.fixedStep > 0.0f ? settings.fixedStep : measured);
        audio.PlayQueued(scene.Service<engine::AudioOutput>());
        renderer.Render(scene);
        if (!settings.screenshotPath.empty() && frame >= settings.screenshotFrames) {
            if (!Screenshot::Write(window.Renderer(), settings.screenshotPath, error)) {
                engine::Log::Error("The screenshot was not saved: " + error);
                return 1;
            }
            return 0;
        }
        SDL_RenderPresent(window.Renderer());
        window.SetVSync(time.VSyncCount() > 0);
        if (time.VSyncCount() <= 0) {
            pacer.WaitForTarget(time.TargetFrameRate());
        }
    }
    scene.Service<engine::Application>().quitting.Invoke();
    return 0;
}

}  // namespace platform
