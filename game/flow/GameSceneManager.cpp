#include "game/flow/GameSceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/account/TapTapSdkManager.h"
#include "game/day/GameSpeed.h"
#include "game/day/MoonYearProgressBar.h"

namespace game {

void GameSceneManager::Awake() {
    engine::Time& time = GetScene().GetTime();
    time.SetVSyncCount(0);
    time.SetTargetFrameRate(std::max(targetFrameRate, 1));
    tapTapAccessGranted = !requireTapTapAccess;
    if (requireTapTapAccess && startPanel) {
        startPanel->SetActive(false);
    }
    if (continueSaveButton) {
        continueSubscription = continueSaveButton->onClick.Subscribe([this] { ContinueGame(); });
    }
    if (newGameButton) {
        newGameSubscription = newGameButton->onClick.Subscribe([this] { StartNewGame(); });
    }
    if (logoutAccountButton) {
        logoutSubscription = logoutAccountButton->onClick.Subscribe([this] { LogoutAccount(); });
    }
    RefreshStartMenuButtons();
}

void GameSceneManager::Start() {
    if (MoonYearProgressBar* clock = MoonYearProgressBar::Instance()) {
        clock->SetStartMenuPaused(true);
    }
    RefreshStartMenuButtons();
    sceneStartupCompleted = true;
    TryStartFreshGameAfterReload();
}

void GameSceneManager::OnDestroy() {
    if (continueSaveButton) {
        continueSaveButton->onClick.Unsubscribe(continueSubscription);
    }
    if (newGameButton) {
        newGameButton->onClick.Unsubscribe(newGameSubscription);
    }
    if (logoutAccountButton) {
        logoutAccountButton->onClick.Unsubscribe(logoutSubscription);
    }
}

void GameSceneManager::RefreshStartMenuButtons() {
    bool access = HasTapTapAccess();
    if (continueSaveButton) {
        continueSaveButton->Owner().SetActive(access && HasAvailableSave());
        continueSaveButton->interactable = access;
    }
    if (newGameButton) {
        newGameButton->interactable = access;
    }
}

bool GameSceneManager::HasAvailableSave() {
    // A save can only be continued through a save manager, and this game has none yet.
    return false;
}

void GameSceneManager::SetTapTapAccessGranted(bool granted) {
    tapTapAccessGranted = granted || !requireTapTapAccess;
    // A game in play is frozen once while the gate is closed, and thawed when it opens again.
    const bool freeze = !tapTapAccessGranted && gameStarted;
    if (freeze != pausedByTapTapAccess) {
        pausedByTapTapAccess = freeze;
        if (GameSpeed* speed = GameSpeed::Instance()) {
            speed->SetStopped(TimeStopReason::AccountGate, freeze);
        }
        if (MoonYearProgressBar* clock = MoonYearProgressBar::Instance()) {
            clock->SetStartMenuPaused(freeze);
        }
    }
    if (startPanel) {
        startPanel->SetActive(tapTapAccessGranted && !gameStarted);
    }
    if (tapTapAccessGranted) {
        TryStartFreshGameAfterReload();
    }
    RefreshStartMenuButtons();
}

void GameSceneManager::LogoutAccount() {
    TapTapSdkManager* gate = TapTapSdkManager::Instance();
    if (!gate) {
        engine::Log::Error("[GameSceneManager] 场景中未找到 TapTapSdkManager，无法退出账号。", this);
        return;
    }
    gate->SwitchAccount();
}

bool GameSceneManager::EnsureTapTapAccess() const {
    if (HasTapTapAccess()) {
        return true;
    }
    engine::Log::Warning("[GameSceneManager] TapTap 登录或合规认证尚未通过，不能进入游戏。", this);
    return false;
}

void GameSceneManager::StartGame() {
    if (!EnsureTapTapAccess()) {
        return;
    }
    if (HasAvailableSave()) {
        ContinueGame();
    } else {
        BeginGame(false);
    }
}

void GameSceneManager::ContinueGame() {
    if (!EnsureTapTapAccess()) {
        return;
    }
    engine::Log::Warning("[GameSceneManager] 场景中未找到 SaveGameManager，无法继续游戏。", this);
    RefreshStartMenuButtons();
}

void GameSceneManager::StartNewGame() {
    if (!EnsureTapTapAccess()) {
        return;
    }
    startFreshGameAfterSceneReload = true;
    GetScene().RequestReload();
}

void GameSceneManager::BeginGame(bool isResumingSavedGame) {
    if (!EnsureTapTapAccess()) {
        return;
    }
    if (!startPanel) {
        engine::Log::Warning("[GameSceneManager] 未配置 Start Panel。", this);
        return;
    }
    startPanel->SetActive(false);
    gameStarted = true;
    if (MoonYearProgressBar* clock = MoonYearProgressBar::Instance()) {
        if (!isResumingSavedGame) {
            clock->StartTimer();
        }
        clock->SetStartMenuPaused(false);
    }
}

void GameSceneManager::TryStartFreshGameAfterReload() {
    if (sceneStartupCompleted && startFreshGameAfterSceneReload && HasTapTapAccess()) {
        startFreshGameAfterSceneReload = false;
        BeginGame(false);
    }
}

}  // namespace game
