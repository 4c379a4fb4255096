/*
 * Connects the menu key and four buttons to the pause menu. SetOpen is the one place that changes
 * its state, moving the flag, the panel and GameSpeed's PauseMenu stop together. Update turns the
 * key into Open or Resume, and Open does nothing until GameSceneManager reports that the game has
 * started. The settings button opens the shared SettingsPanel without closing this menu, so its
 * time stop stays in force.
 */
#include "game/flow/PauseMenu.h"
#include "game/flow/SettingsPanel.h"

#include "game/technology/TechnologyManager.h"

#include "engine/core/Scene.h"
#include "game/day/GameSpeed.h"

namespace game {

void PauseMenu::DeclareFields(engine::FieldList<PauseMenu>& fields) {
    fields.Add("menuKey", &PauseMenu::menuKey)
        .Add("menuPanel", &PauseMenu::menuPanel)
        .Add("resumeButton", &PauseMenu::resumeButton)
        .Add("startMenuButton", &PauseMenu::startMenuButton)
        .Add("quitButton", &PauseMenu::quitButton)
        .Add("settingsButton", &PauseMenu::settingsButton)
        .Add("gameSceneManager", &PauseMenu::gameSceneManager);
}

void PauseMenu::Awake() {
    if (menuPanel) {
        menuPanel->SetActive(false);
    }
    resumeBinding.Bind(resumeButton.Get(), [this] { Resume(); });
    startMenuBinding.Bind(startMenuButton.Get(), [this] { BackToStartMenu(); });
    quitBinding.Bind(quitButton.Get(), [this] { Quit(); });
    settingsBinding.Bind(settingsButton.Get(), [] { SettingsPanel::OpenShared(); });
}

void PauseMenu::OnDestroy() {
    resumeBinding.Unbind();
    startMenuBinding.Unbind();
    quitBinding.Unbind();
    settingsBinding.Unbind();
    // A menu destroyed while open still has to lift its own time stop, since nothing here could do
    // so afterwards.
    if (isOpen) {
        SetOpen(false);
    }
}

void PauseMenu::Update() {
    // The open technology screen takes the key to close itself (late in the same frame).
    if (TechnologyManager::IsSceneInteractionBlocked()) {
        return;
    }
    if (GetScene().GetInput().GetKeyDown(menuKey)) {
        if (isOpen) {
            Resume();
        } else {
            Open();
        }
    }
}

void PauseMenu::Open() {
    // An unset reference is looked up when first needed and then kept; if none is found, the menu
    // stays closed.
    if (!gameSceneManager) {
        gameSceneManager = GetScene().FindObjectOfType<GameSceneManager>();
    }
    if (!isOpen && gameSceneManager && gameSceneManager->HasGameStarted()) {
        SetOpen(true);
    }
}

void PauseMenu::Resume() {
    if (isOpen) {
        SetOpen(false);
    }
}

void PauseMenu::BackToStartMenu() {
    // Closing first lifts the time stop before the main menu takes over.
    Resume();
    if (gameSceneManager) {
        gameSceneManager->ReturnToMainMenu();
    }
}

void PauseMenu::Quit() {
    GetScene().RequestQuit();
}

void PauseMenu::SetOpen(bool open) {
    isOpen = open;
    if (menuPanel) {
        menuPanel->SetActive(open);
    }
    if (GameSpeed* speed = GameSpeed::Instance()) {
        speed->SetStopped(TimeStopReason::PauseMenu, open);
    }
}

}  // namespace game
