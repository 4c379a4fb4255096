#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/ButtonBinding.h"
#include "game/flow/PlayerSettings.h"

namespace game {

// The settings panel, which the start menu and the pause menu open: the three volumes in steps, full
// screen, the text size and the frames-per-second overlay. Every change goes to GameSettings at once.
class SettingsPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> masterDownButton;
    engine::Ref<engine::Button> masterUpButton;
    engine::Ref<engine::Text> masterValueText;
    engine::Ref<engine::Button> effectsDownButton;
    engine::Ref<engine::Button> effectsUpButton;
    engine::Ref<engine::Text> effectsValueText;
    engine::Ref<engine::Button> musicDownButton;
    engine::Ref<engine::Button> musicUpButton;
    engine::Ref<engine::Text> musicValueText;
    engine::Ref<engine::Button> fullscreenButton;
    engine::Ref<engine::Text> fullscreenValueText;
    engine::Ref<engine::Button> textScaleButton;
    engine::Ref<engine::Text> textScaleValueText;
    engine::Ref<engine::Button> fpsButton;
    engine::Ref<engine::Text> fpsValueText;
    float volumeStep = 0.1f;  // a press changes a volume by this, rounded to one n-th of full volume
    // The text sizes the text size button cycles through.
    std::vector<float> textScales{1.0f, 1.15f, 1.3f};
    std::string onText = "开";
    std::string offText = "关";
    std::string percentFormat = "{0}%";

    static void DeclareFields(engine::FieldList<SettingsPanel>& fields);
    static SettingsPanel* Instance() { return instance; }

    bool IsOpen() const { return panel && panel->ActiveSelf(); }
    void Open();
    void Close();
    // Opens the scene's settings panel, when there is one.
    static void OpenShared() {
        if (instance) {
            instance->Open();
        }
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Binds a button to a change of the settings.
    void BindChange(engine::Button* button, std::function<void(PlayerSettings&)> change);
    // Shows the current settings on the panel's labels.
    void Refresh();
    static float Stepped(float volume, float step);

    std::vector<std::unique_ptr<ButtonBinding>> bindings;
    static inline SettingsPanel* instance = nullptr;
};

}  // namespace game
