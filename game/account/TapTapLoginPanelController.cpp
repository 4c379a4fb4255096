/*
 * Mirrors the SDK manager's access state onto the login panel and the game scene. Clicks go to the
 * manager, whose StateChanged event comes back to HandleStateChanged, where panel, buttons and
 * game access are set together. The click handlers do not touch the display themselves.
 */
#include "game/account/TapTapLoginPanelController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

void TapTapLoginPanelController::Awake() {
    // Falls back to the object holding this component, because later code uses panelRoot without a
    // null check.
    if (!panelRoot) {
        panelRoot = &Owner();
    }
    if (tapTapLoginButton) {
        loginSubscription = tapTapLoginButton->onClick.Subscribe([this] { Login(); });
    }
    if (switchAccountButton) {
        switchSubscription = switchAccountButton->onClick.Subscribe([this] { SwitchAccount(); });
    }
    if (exitButton) {
        exitSubscription = exitButton->onClick.Subscribe([this] { ExitApplication(); });
    }
}

void TapTapLoginPanelController::Start() {
    sdkManager = TapTapSdkManager::Instance();
    if (!sdkManager) {
        // Without a manager no login can succeed, so the game stays closed and exit is the one
        // button offered.
        SetGameAccess(false);
        engine::Log::Error(
            "[TapTapLoginPanelController] 场景中未找到 TapTapSdkManager，请检查 TapTapSDK 物体。", this);
        panelRoot->SetActive(true);
        Offer(tapTapLoginButton.Get(), false, false);
        Offer(switchAccountButton.Get(), false, false);
        Offer(exitButton.Get(), true, true);
        return;
    }
    stateSubscription = sdkManager->StateChanged.Subscribe(
        [this](TapTapAccessState state, const std::string& message) { HandleStateChanged(state, message); });
    // The event reports only later changes, so the state reached before subscribing has to be
    // applied by hand.
    HandleStateChanged(sdkManager->State(), sdkManager->StatusMessage());
}

void TapTapLoginPanelController::OnDestroy() {
    // The handlers capture `this`, so they must be removed before the panel goes away while the
    // manager or buttons live on.
    if (sdkManager) {
        sdkManager->StateChanged.Unsubscribe(stateSubscription);
    }
    if (tapTapLoginButton) {
        tapTapLoginButton->onClick.Unsubscribe(loginSubscription);
    }
    if (switchAccountButton) {
        switchAccountButton->onClick.Unsubscribe(switchSubscription);
    }
    if (exitButton) {
        exitButton->onClick.Unsubscribe(exitSubscription);
    }
}

void TapTapLoginPanelController::HandleStateChanged(TapTapAccessState state, const std::string& message) {
    if (statusText) {
        statusText->SetText(message);
    }
    // The buttons keep their last settings here, as hiding the panel hides those beneath it; the
    // next state other than Ready sets them again.
    if (state == TapTapAccessState::Ready) {
        panelRoot->SetActive(false);
        SetGameAccess(true);
        return;
    }
    SetGameAccess(false);
    panelRoot->SetActive(true);
    // Error and LoginRequired offer login, and Restricted offers switching accounts. A busy state
    // such as LoggingIn offers neither and leaves exit visible but not clickable.
    const bool loginOffered = state == TapTapAccessState::Error || state == TapTapAccessState::LoginRequired;
    const bool switchOffered = state == TapTapAccessState::Restricted;
    Offer(tapTapLoginButton.Get(), loginOffered, loginOffered);
    Offer(switchAccountButton.Get(), switchOffered, switchOffered);
    Offer(exitButton.Get(), true, !IsBusyAccessState(state));
}

void TapTapLoginPanelController::Offer(engine::Button* button, bool shown, bool clickable) {
    // Buttons are optional, so callers pass their references unchecked.
    if (button) {
        button->Owner().SetActive(shown);
        button->interactable = clickable;
    }
}

void TapTapLoginPanelController::SetGameAccess(bool granted) {
    if (gameSceneManager) {
        gameSceneManager->SetTapTapAccessGranted(granted);
    }
}

void TapTapLoginPanelController::Login() {
    if (!sdkManager) {
        return;
    }
    // The same button serves both cases, so the state at the moment of the click decides between
    // retry and login.
    if (sdkManager->State() == TapTapAccessState::Error) {
        sdkManager->Retry();
    } else {
        sdkManager->Login();
    }
}

void TapTapLoginPanelController::SwitchAccount() {
    if (sdkManager) {
        sdkManager->SwitchAccount();
    }
}

void TapTapLoginPanelController::ExitApplication() {
    GetScene().RequestQuit();
}

}  // namespace game
