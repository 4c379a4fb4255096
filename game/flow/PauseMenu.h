#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Button.h"
#include "game/common/ButtonBinding.h"
#include "game/flow/GameSceneManager.h"

namespace game {

// The small menu the menu key opens during play: resume, the settings, back to the start menu, quit. While it is open
// the table's time stands still, as under the player's pause.
class PauseMenu : public engine::Component {
public:
    std::string menuKey = "Escape";
    engine::Ref<engine::GameObject> menuPanel;
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> startMenuButton;
    engine::Ref<engine::Button> quitButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<GameSceneManager> gameSceneManager;

    static void DeclareFields(engine::FieldList<PauseMenu>& fields);

    bool IsOpen() const { return isOpen; }
    // Opens the menu; only during play.
    void Open();
    // Closes the menu and lets time run again.
    void Resume();
    // Leaves the game for the start menu.
    void BackToStartMenu();
    // Ends the program.
    void Quit();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetOpen(bool open);

    bool isOpen = false;
    ButtonBinding resumeBinding;
    ButtonBinding startMenuBinding;
    ButtonBinding quitBinding;
    ButtonBinding settingsBinding;
};

}  // namespace game
