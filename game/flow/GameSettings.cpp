/*
 * Holds the player's settings, pushes them into audio, window, interface scale and the frame-rate
 * overlay, and keeps them on disk. Awake reads the file, Start applies the values, and later
 * changes pass through Change.
 */
#include "game/flow/GameSettings.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiScreen.h"
#include "game/common/SingleInstance.h"
#include "game/flow/GameSceneManager.h"
#include "game/flow/SettingsFile.h"

namespace game {

void GameSettings::Awake() {
    if (!ClaimSingleInstance(instance, *this, "GameSettings")) {
        return;
    }
    SettingsFile file(GetScene().Service<engine::Application>().persistentDataPath);
    std::string problem;
    // Whatever Read returns is used even when it reports a problem, which is logged and does not
    // stop start-up.
    settings = file.Read(problem);
    if (!problem.empty()) {
        engine::Log::Warning(DamagedFileWarning + file.Path() + "（" + problem + "）", this);
    }
}

void GameSettings::Start() {
    Apply();
}

void GameSettings::Update() {
    const engine::Application& application = GetScene().Service<engine::Application>();
    // Catches a fullscreen switch made outside the settings. Change then makes both values equal,
    // so the next frame finds nothing to do.
    if (application.fullscreen != settings.fullscreen) {
        PlayerSettings flipped = settings;
        flipped.fullscreen = application.fullscreen;
        Change(flipped);
    }
}

void GameSettings::OnDestroy() {
    // A duplicate that failed its claim must not clear the holder's pointer.
    if (instance == this) {
        instance = nullptr;
    }
}

void GameSettings::Change(const PlayerSettings& wanted) {
    // Equal values cause no disk write and no event.
    if (wanted == settings) {
        return;
    }
    settings = wanted;
    Apply();
    Write();
    // Raised last, so listeners find the new values already in force.
    changed.Invoke();
}

void GameSettings::Apply() {
    engine::Scene& scene = GetScene();
    engine::AudioOutput& audio = scene.Service<engine::AudioOutput>();
    audio.masterVolume = settings.masterVolume;
    audio.effectsVolume = settings.effectsVolume;
    audio.musicVolume = settings.musicVolume;
    scene.Service<engine::Application>().fullscreen = settings.fullscreen;
    scene.Service<engine::UiScreen>().scale = settings.textScale;
    if (auto* flow = scene.FindObjectOfType<GameSceneManager>(true)) {
        flow->SetFpsOverlayShown(settings.showFps);
    }
}

void GameSettings::Write() {
    const std::string& folder = GetScene().Service<engine::Application>().persistentDataPath;
    if (folder.empty()) {
        return;  // nothing is kept for this run
    }
    if (std::string error; !SettingsFile(folder).Write(settings, error)) {
        engine::Log::Warning(WriteFailedWarning + error, this);
    }
}

}  // namespace game
