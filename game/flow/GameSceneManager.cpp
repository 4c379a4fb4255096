/*
 * Carries a session from the start menu through play to a loss or a win. Awake binds the buttons
 * and hides the result panels, Start holds the clock and listens for the final order, and Update
 * runs the timed loss test. Continuing and starting fresh both end in BeginGame, which sets
 * gameStarted; the new-game button gets there through a scene reload, with a static flag carrying
 * the request. The loss test runs while gameStarted is set and neither gameOverTriggered nor
 * gameWon is. The account gate can hold back the menu or freeze a game in play.
 */
#include "game/flow/GameSceneManager.h"
#include "game/flow/SettingsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/account/TapTapSdkManager.h"
#include "game/cards/CardDraggable.h"
#include "game/day/FinalBurgerOrderManager.h"
#include "game/day/GameSpeed.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/day/SceneCardCounter.h"
#include "game/packs/StackedCardPackMarker.h"
#include "game/save/SaveGameManager.h"

namespace game {

namespace {

// The shortest period of the game-over test, in seconds of real time.
constexpr float MinimumGameOverCheckInterval = 0.05f;

// Accepts an unset reference, so a panel missing from the scene is skipped; callers that want a
// warning test the reference themselves.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

// The font size gets its lower bound here, while the frame rate and the check interval are clamped
// where they are used.
void GameSceneManager::DeclareFields(engine::FieldList<GameSceneManager>& fields) {
    fields.Add("targetFrameRate", &GameSceneManager::targetFrameRate)
        .Add("startPanel", &GameSceneManager::startPanel)
        .Add("continueSaveButton", &GameSceneManager::continueSaveButton)
        .Add("newGameButton", &GameSceneManager::newGameButton)
        .Add("logoutAccountButton", &GameSceneManager::logoutAccountButton)
        .Add("settingsButton", &GameSceneManager::settingsButton)
        .Add("quitButton", &GameSceneManager::quitButton)
        .Add("requireTapTapAccess", &GameSceneManager::requireTapTapAccess)
        .Add("gameOverPanel", &GameSceneManager::gameOverPanel)
        .Add("restartButton", &GameSceneManager::restartButton)
        .Add("gameWinPanel", &GameSceneManager::gameWinPanel)
        .Add("continueGameButton", &GameSceneManager::continueGameButton)
        .Add("returnToMainMenuButton", &GameSceneManager::returnToMainMenuButton)
        .Add("saveNoticeText", &GameSceneManager::saveNoticeText)
        .Add("gameOverCheckShop", &GameSceneManager::gameOverCheckShop)
        .Add("breadTopDefinition", &GameSceneManager::breadTopDefinition)
        .Add("breadBottomDefinition", &GameSceneManager::breadBottomDefinition)
        .Add("gameOverCheckInterval", &GameSceneManager::gameOverCheckInterval)
        .Add("showFpsDebug", &GameSceneManager::showFpsDebug)
        .Add("debugTextFontSize", &GameSceneManager::debugTextFontSize).Above(0)
        .Add("debugTextTopOffset", &GameSceneManager::debugTextTopOffset);
}

void GameSceneManager::Awake() {
    engine::Time& time = GetScene().GetTime();
    time.SetVSyncCount(0);
    // A configured rate of 0 or less becomes 1.
    time.SetTargetFrameRate(std::max(targetFrameRate, 1));
    // A scene that needs no account starts with access granted. Otherwise the menu stays hidden
    // until SetTapTapAccessGranted(true) shows it.
    tapTapAccessGranted = !requireTapTapAccess;
    if (requireTapTapAccess) {
        SetShown(startPanel, false);
    }
    // Apart from the settings one, these callbacks capture the raw this pointer, so OnDestroy has
    // to unbind them before the manager goes away.
    continueBinding.Bind(continueSaveButton.Get(), [this] { ContinueGame(); });
    newGameBinding.Bind(newGameButton.Get(), [this] { StartNewGame(); });
    logoutBinding.Bind(logoutAccountButton.Get(), [this] { LogoutAccount(); });
    settingsBinding.Bind(settingsButton.Get(), [] { SettingsPanel::OpenShared(); });
    quitBinding.Bind(quitButton.Get(), [this] { QuitGame(); });
    restartBinding.Bind(restartButton.Get(), [this] { RestartGame(); });
    continueGameBinding.Bind(continueGameButton.Get(), [this] { ContinueAfterWin(); });
    returnToMainMenuBinding.Bind(returnToMainMenuButton.Get(), [this] { ReturnToMainMenu(); });
    SetShown(gameOverPanel, false);
    SetShown(gameWinPanel, false);
    RefreshStartMenuButtons();
    if (!breadTopDefinition || !breadBottomDefinition) {
        engine::Log::Warning("[GameSceneManager] 请配置面包(上)和面包(下)的 CardDefinition。", this);
    }
    if (!gameOverCheckShop) {
        engine::Log::Warning("[GameSceneManager] 请配置用于失败判定的 ShopArea。", this);
    }
    CreateDebugOverlay();
}

void GameSceneManager::Start() {
    // This hold lasts until BeginGame lifts it, so no game time passes on the start menu.
    if (MoonYearProgressBar* clock = MoonYearProgressBar::Instance()) {
        clock->SetStartMenuPaused(true);
    }
    RefreshStartMenuButtons();
    // Delivering the final burger wins the game.
    if (FinalBurgerOrderManager* goal = FinalBurgerOrderManager::Instance()) {
        // OnDestroy does not end this subscription, so the handler keeps a Ref and tests it
        // instead of capturing this.
        goal->FinalOrderCompleted.Subscribe([self = engine::Ref<GameSceneManager>(this)] {
            if (self) {
                self->ShowGameWin();
            }
        });
    }
    // Must be set before the call below, which does nothing without it. If access is still missing
    // at this point, SetTapTapAccessGranted tries again later.
    sceneStartupCompleted = true;
    TryStartFreshGameAfterReload();
}

void GameSceneManager::Update() {
    UpdateFpsDebug();
    // Measured in unscaled time, so the test keeps its pace whatever the game speed is.
    if (gameStarted && !gameOverTriggered && !gameWon &&
        GetScene().GetTime().UnscaledTime() >= nextGameOverCheckTime) {
        ScheduleNextGameOverCheck();
        CheckGameOver();
    }
}

void GameSceneManager::OnDestroy() {
    continueBinding.Unbind();
    newGameBinding.Unbind();
    logoutBinding.Unbind();
    settingsBinding.Unbind();
    quitBinding.Unbind();
    restartBinding.Unbind();
    continueGameBinding.Unbind();
    returnToMainMenuBinding.Unbind();
}

void GameSceneManager::RefreshStartMenuButtons() {
    bool access = HasTapTapAccess();
    if (continueSaveButton) {
        // Without a usable save the continue button disappears, whereas the new-game button stays
        // visible and merely stops responding while access is missing.
        continueSaveButton->Owner().SetActive(access && HasAvailableSave());
        continueSaveButton->interactable = access;
    }
    if (newGameButton) {
        newGameButton->interactable = access;
    }
    if (saveNoticeText) {
        SaveGameManager* saves = SaveGameManager::Instance();
        // The empty string wipes an earlier notice when access is lost or there is no save
        // manager.
        saveNoticeText->SetText(access && saves ? saves->UnusableSaveNotice() : std::string());
    }
}

bool GameSceneManager::HasAvailableSave() {
    SaveGameManager* saves = SaveGameManager::Instance();
    return saves && saves->CanContinueGame();
}

void GameSceneManager::SetTapTapAccessGranted(bool granted) {
    // With requireTapTapAccess off, a call with false still leaves access granted.
    tapTapAccessGranted = granted || !requireTapTapAccess;
    // A game in play is frozen once while the gate is closed, and thawed when it opens again.
    const bool freeze = !tapTapAccessGranted && gameStarted;
    // Acts on a change of state, so repeated calls with the same answer do nothing. Before play
    // begins freeze is false and matches the flag, so granting access on the menu does not release
    // the clock hold set in Start.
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
        // Testing gameStarted keeps the menu from reappearing over a running game when the gate
        // reopens.
        startPanel->SetActive(tapTapAccessGranted && !gameStarted);
    }
    if (tapTapAccessGranted) {
        // Completes a new game whose reloaded scene finished Start before access was granted.
        TryStartFreshGameAfterReload();
    }
    RefreshStartMenuButtons();
}

void GameSceneManager::QuitGame() {
    GetScene().RequestQuit();
}

void GameSceneManager::SetFpsOverlayShown(bool shown) {
    showFpsDebug = shown;
    // An overlay that does not exist yet needs no work here: once showFpsDebug is true, the next
    // UpdateFpsDebug builds it.
    if (engine::GameObject* overlay = debugOverlayRoot.Get()) {
        overlay->SetActive(shown);
    }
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
    // If the save then fails to load, the player stays on the menu; there is no fallback to a new
    // game that would pass over the save.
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
    SaveGameManager* saves = SaveGameManager::Instance();
    if (!saves) {
        engine::Log::Warning("[GameSceneManager] 场景中未找到 SaveGameManager，无法继续游戏。", this);
        RefreshStartMenuButtons();
        return;
    }
    // A save already in memory is used without reading it again. Otherwise LoadNow runs after
    // CanContinueGame agrees, and play begins if the load succeeds.
    if (saves->HasLoadedSave() || (saves->CanContinueGame() && saves->LoadNow())) {
        BeginGame(true);
        return;
    }
    engine::Log::Warning("[GameSceneManager] 没有可读取的存档，无法继续游戏。", this);
    RefreshStartMenuButtons();
}

void GameSceneManager::StartNewGame() {
    if (!EnsureTapTapAccess()) {
        return;
    }
    DeleteSave();
    // Static, so it outlives the reload; the new scene's manager reads it in
    // TryStartFreshGameAfterReload and begins play without stopping at the menu.
    startFreshGameAfterSceneReload = true;
    GetScene().RequestReload();
}

// Leaves startFreshGameAfterSceneReload alone, which is why the reloaded scene waits on the start
// menu, unlike after StartNewGame.
void GameSceneManager::RestartGame() {
    DeleteSave();
    GetScene().RequestReload();
}

void GameSceneManager::ContinueAfterWin() {
    // Hidden before saving, so that CaptureSaveData reports a won game with its panel closed and a
    // later load does not raise it again. gameWon stays true, which keeps the loss test off for
    // the rest of this game.
    SetShown(gameWinPanel, false);
    SaveNow();
}

void GameSceneManager::ReturnToMainMenu() {
    SetShown(gameWinPanel, false);
    SaveNow();
    GetScene().RequestReload();
}

void GameSceneManager::SaveNow() {
    if (SaveGameManager* saves = SaveGameManager::Instance()) {
        saves->SaveNow(true);
    }
}

void GameSceneManager::DeleteSave() {
    if (SaveGameManager* saves = SaveGameManager::Instance()) {
        saves->DeleteSaveFile();
    }
}

GameSceneSaveData GameSceneManager::CaptureSaveData() const {
    // Filled by position, so the order must match the members of GameSceneSaveData. A loss is not
    // recorded.
    return {gameWon, IsWinPanelShown()};
}

void GameSceneManager::RestoreSaveData(const GameSceneSaveData& data) {
    gameOverTriggered = false;
    gameWon = data.gameWon;
    SetShown(gameOverPanel, false);
    // Both values must be true: a win whose panel was dismissed comes back as won with the panel
    // hidden. gameStarted is left to BeginGame.
    SetShown(gameWinPanel, data.gameWon && data.gameWinPanelVisible);
}

// Shared last step of continuing and starting fresh. Both early returns come before any state
// changes, so a refused start leaves the menu and the clock hold as they were.
void GameSceneManager::BeginGame(bool isResumingSavedGame) {
    if (!EnsureTapTapAccess()) {
        return;
    }
    if (!startPanel) {
        engine::Log::Warning("[GameSceneManager] 未配置 Start Panel。", this);
        return;
    }
    startPanel->SetActive(false);
    gameOverTriggered = false;
    gameStarted = true;
    if (MoonYearProgressBar* clock = MoonYearProgressBar::Instance()) {
        // A resumed game skips StartTimer and just has its hold lifted.
        if (!isResumingSavedGame) {
            clock->StartTimer();
        }
        clock->SetStartMenuPaused(false);
    }
    // A resumed game keeps the win state that RestoreSaveData may have set.
    if (!isResumingSavedGame) {
        gameWon = false;
        SetShown(gameWinPanel, false);
    }
    // nextGameOverCheckTime starts at 0, so without this the first Update in play would run the
    // loss test at once.
    ScheduleNextGameOverCheck();
    SetShown(gameOverPanel, false);
}

void GameSceneManager::TryStartFreshGameAfterReload() {
    if (sceneStartupCompleted && startFreshGameAfterSceneReload && HasTapTapAccess()) {
        // Cleared first so that the request is used once and a later reload opens on the menu.
        startFreshGameAfterSceneReload = false;
        BeginGame(false);
    }
}

void GameSceneManager::ScheduleNextGameOverCheck() {
    // Counted from now, so a long frame causes one late test and not a burst. At time 10 an
    // interval of 0.25 gives 10.25, and an interval of 0 gives 10.05.
    nextGameOverCheckTime =
        GetScene().GetTime().UnscaledTime() + std::max(gameOverCheckInterval, MinimumGameOverCheckInterval);
}

// Gathers the inputs for IsLost. With a price of 30, 10 coins and 15 of sellable cards, 25 is
// below 30 and the game is lost, unless a pack is left or both breads are on the table.
GameOverCheck GameSceneManager::ReadGameOverCheck() const {
    GameOverCheck check;
    check.hasActivePack = StackedCardPackMarker::HasAnyActive();
    check.remainingPrice = gameOverCheckShop ? gameOverCheckShop->RemainingPrice() : 0;
    if (SceneCardCounter* counter = SceneCardCounter::Instance()) {
        // Recount before reading, so that the coins match the table at this moment.
        counter->RefreshCounts();
        check.coins = counter->CoinCount();
    }
    // With either bread unset both flags stay false, and the result rests on packs and money
    // alone.
    bool breadsConfigured = breadTopDefinition && breadBottomDefinition;
    for (const CardDraggable* card : CardDraggable::AllCards()) {
        const CardDefinition* kind = card ? card->Definition() : nullptr;
        if (!kind || !card->IsActiveAndEnabled() || card->Owner().IsDestroyed()) {
            continue;
        }
        // Coins are left out because the counter has already supplied them; adding them here would
        // count the same money twice.
        if (kind->Type() != CardType::Coin && kind->CanDiscard()) {
            check.sellableValue += kind->SellPrice();
        }
        // Matched by definition pointer, and one card of each kind is enough.
        check.hasBreadTop = check.hasBreadTop || (breadsConfigured && kind == breadTopDefinition);
        check.hasBreadBottom = check.hasBreadBottom || (breadsConfigured && kind == breadBottomDefinition);
    }
    return check;
}

void GameSceneManager::CheckGameOver() {
    // Repeats the tests in Update because this method is public. The counter and the shop are
    // required because without them coins or price would read as 0 and the verdict would mean
    // nothing.
    if (!gameStarted || gameOverTriggered || gameWon || !SceneCardCounter::Instance() || !gameOverCheckShop) {
        return;
    }
    if (ReadGameOverCheck().IsLost()) {
        ShowGameOver();
    }
}

void GameSceneManager::ShowGameOver() {
    // Set before the panel test, so a missing panel logs one warning and not one per check.
    gameOverTriggered = true;
    if (!gameOverPanel) {
        engine::Log::Warning("[GameSceneManager] 未配置 Game Over Panel。", this);
        return;
    }
    gameOverPanel->SetActive(true);
}

void GameSceneManager::ShowGameWin() {
    if (gameWon) {
        return;
    }
    // A win overrides a loss already shown: the flag is cleared and its panel hidden.
    gameOverTriggered = false;
    gameWon = true;
    SetShown(gameOverPanel, false);
    if (!gameWinPanel) {
        engine::Log::Warning("[GameSceneManager] 未配置 Game Win Panel。", this);
    } else {
        gameWinPanel->SetActive(true);
    }
    // Saved last, once the flag and panel are set, so that a reload can bring the win panel back.
    SaveNow();
}

void GameSceneManager::CreateDebugOverlay() {
    // The root reference makes repeated calls harmless, which UpdateFpsDebug relies on when it
    // calls this every frame.
    if (!showFpsDebug || debugOverlayRoot) {
        return;
    }
    engine::Scene& scene = GetScene();
    engine::GameObject& root = scene.CreateObject("FPS Debug Overlay", &GetTransform());
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>([](engine::Canvas& canvas) {
        canvas.sortingOrder = 32760;
        canvas.referenceResolution = {1920.0f, 1080.0f};
        canvas.matchWidthOrHeight = 0.5f;
    });
    engine::GameObject& label = scene.CreateObject("Debug Text", &root.GetTransform());
    label.AddComponent<engine::RectTransform>([&](engine::RectTransform& rect) {
        // Anchors and pivot share the top centre, so an offset of 16 puts the label's top edge 16
        // units below the top of the screen.
        rect.SetAnchorMin({0.5f, 1.0f});
        rect.SetAnchorMax({0.5f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetAnchoredPosition({0.0f, -debugTextTopOffset});
        rect.SetSizeDelta({500.0f, 80.0f});
    });
    debugOverlayText = &label.AddComponent<engine::Text>([&](engine::Text& text) {
        text.SetText("FPS：--");
        text.SetFontSize(debugTextFontSize);
        text.SetBold(true);
        text.alignment = engine::TextAnchor::MiddleCenter;
        text.color = {0.0f, 0.0f, 0.0f, 1.0f};
        text.outlineColor = {1.0f, 1.0f, 1.0f, 230.0f / 255.0f};
        text.outlineWidth = 0.16f;
        text.SetWrapping(false);
        text.overflow = engine::Text::OverflowMode::Overflow;
        // Keeps the label from taking clicks meant for controls beneath it.
        text.raycastTarget = false;
    });
    debugOverlayRoot = &root;
}

void GameSceneManager::UpdateFpsDebug() {
    if (!showFpsDebug) {
        return;
    }
    CreateDebugOverlay();
    float frame = GetScene().GetTime().UnscaledDeltaTime();
    // A frame of zero length would divide by zero below, so the last figure stays.
    if (frame <= 0.0f) {
        return;
    }
    // Rounded half to even; the text is rewritten only when the figure changes.
    int fps = static_cast<int>(std::nearbyint(1.0f / frame));
    // A frame of 0.017 s gives 58.8, shown as 59; one of 0.0169 s also rounds to 59 and leaves the
    // text alone. shownFps starts at -1, so the first figure is written.
    if (fps != shownFps) {
        shownFps = fps;
        SetDebugOverlayText(engine::FormatText("FPS:{0}", {static_cast<double>(fps)}));
    }
}

void GameSceneManager::SetDebugOverlayText(const std::string& value) {
    if (showFpsDebug && debugOverlayText) {
        debugOverlayText->SetText(value);
    }
}

}  // namespace game
