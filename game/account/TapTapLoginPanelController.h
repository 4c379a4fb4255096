#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/account/TapTapAccessState.h"
#include "game/account/TapTapSdkManager.h"
#include "game/flow/GameSceneManager.h"

namespace game {

// The blocking login panel of one game scene: shown with login, switch-account and exit whenever the
// account gate is not Ready, and tells the game scene whether the player may play.
class TapTapLoginPanelController : public engine::Component {
public:
    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<engine::Button> tapTapLoginButton;
    engine::Ref<engine::Button> switchAccountButton;
    engine::Ref<engine::Button> exitButton;
    engine::Ref<GameSceneManager> gameSceneManager;
    // Shows the gate's status message when set.
    engine::Ref<engine::Text> statusText;

    static void DeclareFields(engine::FieldList<TapTapLoginPanelController>& fields) {
        fields.Add("panelRoot", &TapTapLoginPanelController::panelRoot)
            .Add("tapTapLoginButton", &TapTapLoginPanelController::tapTapLoginButton)
            .Add("switchAccountButton", &TapTapLoginPanelController::switchAccountButton)
            .Add("exitButton", &TapTapLoginPanelController::exitButton)
            .Add("gameSceneManager", &TapTapLoginPanelController::gameSceneManager)
            .Add("statusText", &TapTapLoginPanelController::statusText);
    }

    // The login button: retries after an error, else starts a login.
    void Login();
    void SwitchAccount();
    // Quits the application.
    void ExitApplication();
    // Shows or hides the panel and its buttons for the gate's state, and opens or closes the game scene.
    void HandleStateChanged(TapTapAccessState state, const std::string& message);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Shows and enables a button, or hides and disables it.
    static void Offer(engine::Button* button, bool shown, bool clickable);
    void SetGameAccess(bool granted);

    engine::Ref<TapTapSdkManager> sdkManager;
    engine::Event<TapTapAccessState, const std::string&>::Handle stateSubscription = 0;
    engine::Event<>::Handle loginSubscription = 0;
    engine::Event<>::Handle switchSubscription = 0;
    engine::Event<>::Handle exitSubscription = 0;
};

}  // namespace game
