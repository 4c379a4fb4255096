/*
 * Lets the player edit the settings through buttons, holding no settings of its own. Each press
 * copies the current values from GameSettings, alters one field of the copy, hands it back through
 * Change and redraws the labels. Awake sets up all the bindings, and Open and Close only show or
 * hide the panel object. The static instance lets other menus reach the scene's panel without a
 * reference to it.
 */
#include "game/flow/SettingsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TextFormat.h"
#include "game/common/SingleInstance.h"
#include "game/flow/GameSettings.h"

namespace game {

void SettingsPanel::DeclareFields(engine::FieldList<SettingsPanel>& fields) {
    // Two of these limits protect later arithmetic: volumeStep of at least 0.01 keeps Stepped from
    // dividing by zero, and a non-empty textScales keeps the size button from taking a remainder
    // by zero.
    fields.Add("panel", &SettingsPanel::panel)
        .Add("closeButton", &SettingsPanel::closeButton)
        .Add("masterDownButton", &SettingsPanel::masterDownButton)
        .Add("masterUpButton", &SettingsPanel::masterUpButton)
        .Add("masterValueText", &SettingsPanel::masterValueText)
        .Add("effectsDownButton", &SettingsPanel::effectsDownButton)
        .Add("effectsUpButton", &SettingsPanel::effectsUpButton)
        .Add("effectsValueText", &SettingsPanel::effectsValueText)
        .Add("musicDownButton", &SettingsPanel::musicDownButton)
        .Add("musicUpButton", &SettingsPanel::musicUpButton)
        .Add("musicValueText", &SettingsPanel::musicValueText)
        .Add("fullscreenButton", &SettingsPanel::fullscreenButton)
        .Add("fullscreenValueText", &SettingsPanel::fullscreenValueText)
        .Add("textScaleButton", &SettingsPanel::textScaleButton)
        .Add("textScaleValueText", &SettingsPanel::textScaleValueText)
        .Add("fpsButton", &SettingsPanel::fpsButton)
        .Add("fpsValueText", &SettingsPanel::fpsValueText)
        .Add("volumeStep", &SettingsPanel::volumeStep).Between(0.01, 1)
        .Add("textScales", &SettingsPanel::textScales).NotEmpty()
            .Between(PlayerSettings::MinimumTextScale, PlayerSettings::MaximumTextScale)
        .Add("onText", &SettingsPanel::onText)
        .Add("offText", &SettingsPanel::offText)
        .Add("percentFormat", &SettingsPanel::percentFormat);
}

void SettingsPanel::Awake() {
    // A panel that fails to claim the instance binds no buttons, so it cannot change the settings.
    if (!ClaimSingleInstance(instance, *this, "SettingsPanel")) {
        return;
    }
    bindings.push_back(std::make_unique<ButtonBinding>());
    bindings.back()->Bind(closeButton.Get(), [this] { Close(); });
    // The step is captured by value, so changing volumeStep after Awake does not affect the volume
    // buttons.
    float step = volumeStep;
    BindChange(masterDownButton.Get(), [step](PlayerSettings& s) { s.masterVolume = Stepped(s.masterVolume, -step); });
    BindChange(masterUpButton.Get(), [step](PlayerSettings& s) { s.masterVolume = Stepped(s.masterVolume, step); });
    BindChange(effectsDownButton.Get(),
               [step](PlayerSettings& s) { s.effectsVolume = Stepped(s.effectsVolume, -step); });
    BindChange(effectsUpButton.Get(), [step](PlayerSettings& s) { s.effectsVolume = Stepped(s.effectsVolume, step); });
    BindChange(musicDownButton.Get(), [step](PlayerSettings& s) { s.musicVolume = Stepped(s.musicVolume, -step); });
    BindChange(musicUpButton.Get(), [step](PlayerSettings& s) { s.musicVolume = Stepped(s.musicVolume, step); });
    BindChange(fullscreenButton.Get(), [](PlayerSettings& s) { s.fullscreen = !s.fullscreen; });
    BindChange(fpsButton.Get(), [](PlayerSettings& s) { s.showFps = !s.showFps; });
    BindChange(textScaleButton.Get(), [this](PlayerSettings& s) {
        // The next size after the nearest one in the list.
        auto nearest = std::ranges::min_element(
            textScales, {}, [&](float scale) { return std::fabs(scale - s.textScale); });
        // The remainder wraps the last size to the first. With sizes 1.0, 1.15 and 1.3, a current
        // 1.15 is index 1 and gives 1.3, while 1.3 gives index 3 % 3 = 0, which is 1.0. A size not
        // in the list, such as 1.5, is treated as its nearest entry, 1.3, and also goes to 1.0.
        size_t next = (static_cast<size_t>(nearest - textScales.begin()) + 1) % textScales.size();
        s.textScale = textScales[next];
    });
}

void SettingsPanel::OnDestroy() {
    // Only the registered panel clears the pointer, so the end of a duplicate does not unregister
    // the working one.
    if (instance == this) {
        instance = nullptr;
    }
}

void SettingsPanel::BindChange(engine::Button* button, std::function<void(PlayerSettings&)> change) {
    // Holding each binding through a unique_ptr keeps its address fixed while the vector grows.
    bindings.push_back(std::make_unique<ButtonBinding>());
    bindings.back()->Bind(button, [this, change = std::move(change)] {
        if (GameSettings* settings = GameSettings::Instance()) {
            // The change is made on a copy because Change compares it with the current settings to
            // decide whether there is anything to apply and write.
            PlayerSettings changed = settings->Settings();
            change(changed);
            settings->Change(changed);
        }
        Refresh();
    });
}

void SettingsPanel::Open() {
    if (panel) {
        panel->SetActive(true);
    }
    // Settings can change while the panel is closed, by F11 for instance, so the labels are
    // refreshed at each opening.
    Refresh();
}

void SettingsPanel::Close() {
    if (panel) {
        panel->SetActive(false);
    }
}

float SettingsPanel::Stepped(float volume, float step) {
    // Whole steps of one n-th of full volume, so that n presses from silence give exactly full volume.
    float stepsPerVolume = std::max(1.0f, std::round(1.0f / std::fabs(step)));
    // The volume is first rounded to the nearest whole step, then moved by one. With a step of
    // 0.1, 0.25 becomes 3 steps, so up gives 0.4 and down gives 0.2. A step of 0.3 rounds to 3
    // steps per volume, making each press a third. The clamp holds presses at either end to 0 or
    // 1.
    float steps = std::round(volume * stepsPerVolume) + (step < 0.0f ? -1.0f : 1.0f);
    return std::clamp(steps / stepsPerVolume, 0.0f, 1.0f);
}

void SettingsPanel::Refresh() {
    // Without a GameSettings in the scene the labels show the defaults.
    PlayerSettings shown = GameSettings::Instance() ? GameSettings::Instance()->Settings() : PlayerSettings{};
    auto percent = [this](float value) {
        return engine::FormatText(percentFormat, {static_cast<double>(std::lround(value * 100.0f))});
    };
    auto set = [](const engine::Ref<engine::Text>& label, const std::string& text) {
        if (label) {
            label->SetText(text);
        }
    };
    set(masterValueText, percent(shown.masterVolume));
    set(effectsValueText, percent(shown.effectsVolume));
    set(musicValueText, percent(shown.musicVolume));
    set(fullscreenValueText, shown.fullscreen ? onText : offText);
    set(textScaleValueText, percent(shown.textScale));
    set(fpsValueText, shown.showFps ? onText : offText);
}

}  // namespace game
