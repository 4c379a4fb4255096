#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/FieldList.h"
#include "game/account/TapTapAccessState.h"
#include "game/account/TapTapComplianceSdk.h"
#include "game/account/TapTapLoginSdk.h"

namespace game {

// Drives the store's login and compliance SDKs through the access state machine and publishes every
// state with its status message. Made once per process: it survives scene reloads, and a second one
// brought in by a reload removes itself.
class TapTapSdkManager : public engine::Component, public TapTapLoginSdk::InitListener {
public:
    // Issued by the store for the application; both are secrets, never logged, saved or reported.
    std::string clientId;
    std::string clientToken;
    bool showSwitchAccount = true;
    bool useAgeRange = false;
    bool enableSdkLog = true;

    static void DeclareFields(engine::FieldList<TapTapSdkManager>& fields) {
        fields.Add("clientId", &TapTapSdkManager::clientId)
            .Add("clientToken", &TapTapSdkManager::clientToken)
            .Add("showSwitchAccount", &TapTapSdkManager::showSwitchAccount)
            .Add("useAgeRange", &TapTapSdkManager::useAgeRange)
            .Add("enableSdkLog", &TapTapSdkManager::enableSdkLog);
    }

    static TapTapSdkManager* Instance() { return instance; }

    TapTapAccessState State() const { return state; }
    const std::string& StatusMessage() const { return statusMessage; }
    bool IsAccessGranted() const { return state == TapTapAccessState::Ready; }
    bool IsBusy() const { return IsBusyAccessState(state); }

    // Raised on every state set, also when the state stays the same.
    engine::Event<TapTapAccessState, const std::string&> StateChanged;

    // Starts the SDK (on the first frame, and again through Retry).
    void InitializeSdk();
    // Starts an interactive login.
    void Login();
    // After an error: looks the stored login up again, or initialises again.
    void Retry();
    // Resets compliance, logs out and asks for a new login; also the start menu's log-out.
    void SwitchAccount();

    void OnInitSuccess() override;
    void OnInitFail(int errorCode, const std::string& errorMessage) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CheckExistingLogin();
    // Finishes a look-up of the stored login or an interactive login.
    void FinishLogin(const TapTapLoginResult& result, bool interactive);
    void StartCompliance(const std::string& openId);
    void EnsureComplianceCallbackRegistered();
    // A result from the compliance SDK: applied only when it concerns the account being checked.
    void ReceiveComplianceResult(const std::string& openId, int code, const std::string& message);
    // Moves to the state a compliance result code calls for.
    void HandleComplianceResult(int code);
    void SetState(TapTapAccessState newState, const std::string& message);

    static inline TapTapSdkManager* instance = nullptr;
    std::shared_ptr<TapTapLoginSdk> loginSdk;
    std::shared_ptr<TapTapComplianceSdk> complianceSdk;
    TapTapComplianceSdk::Callback complianceCallback;
    TapTapAccessState state = TapTapAccessState::NotInitialized;
    std::string statusMessage;
    std::string complianceOpenId;  // the account whose compliance results count; empty after a log-out
    bool initRequested = false;
    bool initCallbackRegistered = false;
    bool complianceCallbackRegistered = false;
    bool sdkInitialized = false;
    bool loginOperationRunning = false;
};

}  // namespace game
