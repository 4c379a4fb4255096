#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Button.h"

namespace game {

// The game scene's top-level flow: the frame rate, the start menu and beginning play. The scene always
// opens on the start menu with the clock held; a new game reloads the scene, which then begins play.
class GameSceneManager : public engine::Component {
public:
    int targetFrameRate = 60;
    engine::Ref<engine::GameObject> startPanel;
    engine::Ref<engine::Button> continueSaveButton;
    engine::Ref<engine::Button> newGameButton;
    engine::Ref<engine::Button> logoutAccountButton;
    bool requireTapTapAccess = true;

    static void DeclareFields(engine::FieldList<GameSceneManager>& fields) {
        fields.Add("targetFrameRate", &GameSceneManager::targetFrameRate)
            .Add("startPanel", &GameSceneManager::startPanel)
            .Add("continueSaveButton", &GameSceneManager::continueSaveButton)
            .Add("newGameButton", &GameSceneManager::newGameButton)
            .Add("logoutAccountButton", &GameSceneManager::logoutAccountButton)
            .Add("requireTapTapAccess", &GameSceneManager::requireTapTapAccess);
    }

    bool HasGameStarted() const { return gameStarted; }
    bool HasTapTapAccess() const { return !requireTapTapAccess || tapTapAccessGranted; }

    // Continue the saved game when there is one, else begin a new game in place.
    void StartGame();
    void ContinueGame();
    // Reload the scene into a fresh game.
    void StartNewGame();
    // Asks the account gate to switch account.
    void LogoutAccount();
    void RefreshStartMenuButtons();
    // Opens or closes the account gate for this scene: the start menu waits for it, and a running game
    // freezes while it is closed.
    void SetTapTapAccessGranted(bool granted);

    // Carries the wish for a fresh game across the scene reload.
    static inline bool startFreshGameAfterSceneReload = false;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool EnsureTapTapAccess() const;
    void BeginGame(bool isResumingSavedGame);
    void TryStartFreshGameAfterReload();
    static bool HasAvailableSave();

    bool gameStarted = false;
    bool tapTapAccessGranted = false;
    bool sceneStartupCompleted = false;
    bool pausedByTapTapAccess = false;
    engine::Event<>::Handle continueSubscription = 0;
    engine::Event<>::Handle newGameSubscription = 0;
    engine::Event<>::Handle logoutSubscription = 0;
};

}  // namespace game
