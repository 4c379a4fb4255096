#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cards/CardDefinition.h"
#include "game/common/ButtonBinding.h"
#include "game/flow/GameOverCheck.h"
#include "game/packs/ShopArea.h"
#include "game/save/GameSaveData.h"

namespace game {

// The game scene's top-level flow: the frame rate, the start menu, beginning play, the periodic
// game-over test, the win, restarting, and the frames-per-second overlay. The scene always opens on the
// start menu with the clock held; a new game reloads the scene, which then begins play.
class GameSceneManager : public engine::Component {
public:
    int targetFrameRate = 60;
    engine::Ref<engine::GameObject> startPanel;
    engine::Ref<engine::Button> continueSaveButton;
    engine::Ref<engine::Button> newGameButton;
    engine::Ref<engine::Button> logoutAccountButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> quitButton;
    bool requireTapTapAccess = true;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::GameObject> gameWinPanel;
    engine::Ref<engine::Button> continueGameButton;
    engine::Ref<engine::Button> returnToMainMenuButton;
    // The start menu's line saying that a save exists but cannot be continued.
    engine::Ref<engine::Text> saveNoticeText;
    // The shop whose remaining price decides whether the player can still buy ingredients.
    engine::Ref<ShopArea> gameOverCheckShop;
    const CardDefinition* breadTopDefinition = nullptr;
    const CardDefinition* breadBottomDefinition = nullptr;
    float gameOverCheckInterval = 0.25f;
    bool showFpsDebug = true;
    float debugTextFontSize = 28.0f;
    float debugTextTopOffset = 16.0f;

    static void DeclareFields(engine::FieldList<GameSceneManager>& fields);

    bool HasGameStarted() const { return gameStarted; }
    bool HasTapTapAccess() const { return !requireTapTapAccess || tapTapAccessGranted; }
    bool IsGameOver() const { return gameOverTriggered; }
    bool IsGameWon() const { return gameWon; }
    bool IsWinPanelShown() const { return gameWinPanel && gameWinPanel->ActiveSelf(); }

    // Continue the saved game when there is one, else begin a new game in place.
    void StartGame();
    void ContinueGame();
    // Reload the scene into a fresh game.
    void StartNewGame();
    // Reload the scene to the start menu after a loss.
    void RestartGame();
    // Hide the win panel and keep playing.
    void ContinueAfterWin();
    // Reload the scene to the start menu.
    void ReturnToMainMenu();
    // Raise the win panel once; the final goal calls it when the final burger is delivered.
    void ShowGameWin();
    // Raise the game-over panel when the player can no longer make progress.
    void CheckGameOver();
    // Asks the account gate to switch account.
    void LogoutAccount();
    // Ends the program from the start menu.
    void QuitGame();
    // Shows or hides the frames-per-second overlay.
    void SetFpsOverlayShown(bool shown);
    void RefreshStartMenuButtons();
    // Opens or closes the account gate for this scene: the start menu waits for it, and a running game
    // freezes while it is closed.
    void SetTapTapAccessGranted(bool granted);
    // Whether the game was won and the win panel shows, for the save file.
    GameSceneSaveData CaptureSaveData() const;
    // Takes a saved win back; a game saved while lost reopens in progress.
    void RestoreSaveData(const GameSceneSaveData& data);
    // What the game-over test reads from the table now.
    GameOverCheck ReadGameOverCheck() const;

    // Carries the wish for a fresh game across the scene reload.
    static inline bool startFreshGameAfterSceneReload = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool EnsureTapTapAccess() const;
    void BeginGame(bool isResumingSavedGame);
    void TryStartFreshGameAfterReload();
    static bool HasAvailableSave();
    void ShowGameOver();
    void ScheduleNextGameOverCheck();
    // Saves now through the scene's save manager, when there is one.
    void SaveNow();
    void DeleteSave();
    void UpdateFpsDebug();
    void CreateDebugOverlay();
    void SetDebugOverlayText(const std::string& value);

    bool gameStarted = false;
    bool tapTapAccessGranted = false;
    bool sceneStartupCompleted = false;
    bool pausedByTapTapAccess = false;
    bool gameOverTriggered = false;
    bool gameWon = false;
    double nextGameOverCheckTime = 0.0;
    engine::Ref<engine::GameObject> debugOverlayRoot;
    engine::Ref<engine::Text> debugOverlayText;
    int shownFps = -1;
    ButtonBinding continueBinding;
    ButtonBinding newGameBinding;
    ButtonBinding logoutBinding;
    ButtonBinding settingsBinding;
    ButtonBinding quitBinding;
    ButtonBinding restartBinding;
    ButtonBinding continueGameBinding;
    ButtonBinding returnToMainMenuBinding;
};

}  // namespace game
