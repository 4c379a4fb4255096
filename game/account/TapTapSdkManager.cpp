/*
 * Takes the player from SDK start-up to permission to play as a chain of callbacks: initialisation
 * leads to a look-up of the stored login, a usable account leads to the compliance check, and the
 * result code decides the final state. States are published through SetState, so the state, its
 * message and StateChanged move together. initRequested and loginOperationRunning are set before
 * the SDK call they cover, because the answer may arrive during that call. complianceOpenId names
 * the account whose compliance results still count.
 */
#include "game/account/TapTapSdkManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/core/TextFormat.h"
#include "game/account/StorePlatform.h"

namespace game {

namespace {

constexpr const char* LogPrefix = "[TapTapSdkManager] ";
constexpr const char* PleaseLogIn = "请登录 TapTap 账号。 ";

// A look-up can succeed without an account, and a blank id gives the compliance check nothing to
// go by, so both count as not logged in.
bool HasOpenId(const std::optional<TapTapAccount>& account) {
    return account && !engine::IsBlank(account->openId);
}

}  // namespace

void TapTapSdkManager::Awake() {
    if (instance && instance != this) {
        // The duplicate leaves before it takes the instance or fetches the SDKs, which is why
        // Start and OnDestroy check the instance before doing anything.
        GetScene().Destroy(Owner());
        return;
    }
    instance = this;
    GetScene().KeepOnReload(Owner());
    loginSdk = StorePlatform::Login();
    complianceSdk = StorePlatform::Compliance();
    // The callback can be called after the manager is gone; the reference then gives null and the
    // result is dropped.
    engine::Ref<TapTapSdkManager> self(this);
    complianceCallback = [self](const std::string& openId, int code, const std::string& message) {
        if (TapTapSdkManager* manager = self.Get()) {
            manager->ReceiveComplianceResult(openId, code, message);
        }
    };
}

void TapTapSdkManager::Start() {
    if (instance == this) {
        InitializeSdk();
    }
}

void TapTapSdkManager::OnDestroy() {
    if (instance != this) {
        return;
    }
    // The SDK holds a plain pointer to this object, so it must be taken back before the object
    // goes away.
    if (initCallbackRegistered) {
        loginSdk->SetInitListener(nullptr);
    }
    instance = nullptr;
}

void TapTapSdkManager::SetState(TapTapAccessState newState, const std::string& message) {
    // Both values are stored before the event is raised, so a handler that asks State() or
    // StatusMessage() sees the new ones.
    state = newState;
    statusMessage = message;
    StateChanged.Invoke(state, statusMessage);
}

void TapTapSdkManager::InitializeSdk() {
    if (initRequested || sdkInitialized) {
        return;
    }
    TapTapLoginSdk::InitOptions options;
    options.clientId = engine::Trimmed(clientId);
    options.clientToken = engine::Trimmed(clientToken);
    // Checked before initRequested is set, so missing credentials do not block a later attempt.
    // After trimming, a value made only of spaces counts as missing.
    if (options.clientId.empty() || options.clientToken.empty()) {
        SetState(TapTapAccessState::Error, "请在 TapTapSdkManager 中配置 Client ID 和 Client Token。");
        return;
    }
    // Set ahead of Initialize: OnInitSuccess or OnInitFail may run inside that call and clears the
    // flag, which a later assignment would wrongly raise again.
    initRequested = true;
    SetState(TapTapAccessState::Initializing, "正在初始化 TapTap SDK……");
    options.enableLog = enableSdkLog;
    options.showSwitchAccount = showSwitchAccount;
    options.useAgeRange = useAgeRange;
    loginSdk->SetInitListener(this);
    initCallbackRegistered = true;
    // A refusal at once is not repeated to the listener, so the flag is cleared and the error
    // published here.
    if (std::string refusal = loginSdk->Initialize(options); !refusal.empty()) {
        initRequested = false;
        SetState(TapTapAccessState::Error, "TapTap SDK 初始化异常：" + refusal);
    }
}

void TapTapSdkManager::OnInitSuccess() {
    initRequested = false;
    sdkInitialized = true;
    engine::Log::Info(std::string(LogPrefix) + "TapTap SDK 初始化成功。", this);
    // The receiver has to be in place before the look-up, which can run straight on into a
    // compliance check.
    EnsureComplianceCallbackRegistered();
    CheckExistingLogin();
}

void TapTapSdkManager::OnInitFail(int errorCode, const std::string& errorMessage) {
    initRequested = false;
    sdkInitialized = false;
    const std::string message =
        errorCode == 1001 ? std::string("TapTap 应用配置不匹配，请检查 Client ID、Client Token、包名和签名。")
                          : engine::FormatText("TapTap SDK 初始化失败（{0}）：{1}",
                                              {static_cast<double>(errorCode), errorMessage});
    engine::Log::Error(LogPrefix + message, this);
    SetState(TapTapAccessState::Error, message);
}

// Called both after initialisation and before each check; the flag keeps the callback from being
// registered twice.
void TapTapSdkManager::EnsureComplianceCallbackRegistered() {
    if (complianceCallbackRegistered) {
        return;
    }
    complianceSdk->RegisterCallback(complianceCallback);
    complianceCallbackRegistered = true;
    engine::Log::Info(std::string(LogPrefix) + "合规认证回调已注册。", this);
}

void TapTapSdkManager::CheckExistingLogin() {
    if (!sdkInitialized || loginOperationRunning) {
        return;
    }
    // FinishLogin lowers this flag again, possibly before GetCurrentAccount returns.
    loginOperationRunning = true;
    SetState(TapTapAccessState::Initializing, "正在检查 TapTap 登录状态……");
    engine::Ref<TapTapSdkManager> self(this);
    loginSdk->GetCurrentAccount([self](const TapTapLoginResult& result) {
        if (TapTapSdkManager* manager = self.Get()) {
            manager->FinishLogin(result, false);
        }
    });
}

void TapTapSdkManager::Login() {
    // Ready also blocks a login, so changing the account goes through SwitchAccount, which first
    // returns to LoginRequired.
    if (!sdkInitialized || loginOperationRunning || state == TapTapAccessState::Ready) {
        return;
    }
    loginOperationRunning = true;
    SetState(TapTapAccessState::LoggingIn, "正在登录 TapTap……");
    engine::Ref<TapTapSdkManager> self(this);
    loginSdk->LoginWithScopes({"public_profile"}, [self](const TapTapLoginResult& result) {
        if (TapTapSdkManager* manager = self.Get()) {
            manager->FinishLogin(result, true);
        }
    });
}

// Sorts the outcome for both kinds of login. A failed or cancelled look-up of the stored login
// only asks the player to log in, while a failed interactive login is an error and a cancelled one
// is not.
void TapTapSdkManager::FinishLogin(const TapTapLoginResult& result, bool interactive) {
    using Outcome = TapTapLoginResult::Outcome;
    if (result.outcome == Outcome::Succeeded && HasOpenId(result.account)) {
        StartCompliance(result.account->openId);
    } else if (result.outcome == Outcome::Succeeded) {
        SetState(TapTapAccessState::LoginRequired,
                 interactive ? "没有取得有效的 TapTap 账号，请重新登录。" : PleaseLogIn);
    } else if (!interactive) {
        engine::Log::Warning(std::string(LogPrefix) + "无法取得本地登录状态：" + result.failure, this);
        SetState(TapTapAccessState::LoginRequired, PleaseLogIn);
    } else if (result.outcome == Outcome::Cancelled) {
        SetState(TapTapAccessState::LoginRequired, "玩家取消了 TapTap 登录。 ");
    } else {
        engine::Log::Error(std::string(LogPrefix) + "TapTap 登录失败：" + result.failure, this);
        SetState(TapTapAccessState::Error, "TapTap 登录失败，请检查网络后重试。");
    }
    // Lowered last, so no second login can start while this result is still being handled.
    loginOperationRunning = false;
}

void TapTapSdkManager::StartCompliance(const std::string& openId) {
    EnsureComplianceCallbackRegistered();
    // Stored before Startup, because a result that arrives during the call is compared with this
    // id and would otherwise be ignored.
    complianceOpenId = openId;
    SetState(TapTapAccessState::CheckingCompliance, "正在进行实名认证和防沉迷检查……");
    if (std::string refusal = complianceSdk->Startup(openId); !refusal.empty()) {
        engine::Log::Error(std::string(LogPrefix) + "启动合规认证失败：" + refusal, this);
        SetState(TapTapAccessState::Error, "无法启动合规认证，请重新尝试。");
    }
}

void TapTapSdkManager::ReceiveComplianceResult(const std::string& openId, int code, const std::string& message) {
    engine::Log::Info(
        engine::FormatText(std::string(LogPrefix) + "合规认证回调：{0}，{1}", {static_cast<double>(code), message}),
        this);
    // A check started before the player switched account must not decide for the new one.
    if (complianceOpenId.empty() || openId != complianceOpenId) {
        engine::Log::Warning(std::string(LogPrefix) + "A compliance result (" + std::to_string(code) +
                                 ") for an account that is no longer being checked was ignored.",
                             this);
        return;
    }
    HandleComplianceResult(code);
}

// Maps each known code to one state. A pass keeps complianceOpenId, so a later restriction for the
// same account can still move the state from Ready to Restricted.
void TapTapSdkManager::HandleComplianceResult(int code) {
    namespace Code = TapTapComplianceCode;
    switch (code) {
        case Code::LoginSuccess:
            SetState(TapTapAccessState::Ready, "登录和合规认证已通过。 ");
            return;
        case Code::Exited:
        case Code::SwitchAccount:
            loginSdk->Logout();
            // With the id empty, late results for the account just logged out are ignored.
            complianceOpenId.clear();
            SetState(TapTapAccessState::LoginRequired,
                     code == Code::Exited ? "登录状态已失效，请重新登录。 " : "请切换并重新登录 TapTap 账号。 ");
            return;
        case Code::PeriodRestrict:
            SetState(TapTapAccessState::Restricted, "当前时间段无法进入游戏，可以退出或切换账号。");
            return;
        case Code::DurationLimit:
            SetState(TapTapAccessState::Restricted, "当前账号的可玩时长已经用完，可以退出或切换账号。");
            return;
        case Code::AgeLimit:
            SetState(TapTapAccessState::Restricted, "当前账号未达到游戏设置的最低年龄要求。");
            return;
        case Code::InvalidClientOrNetworkError:
            SetState(TapTapAccessState::Error, "合规认证请求失败，请检查网络和应用配置后重试。");
            return;
        case Code::RealNameStop:
            SetState(TapTapAccessState::Error, "实名认证尚未完成，请点击重试。");
            return;
        // An unknown code ends in Error, so access is granted only by LoginSuccess.
        default:
            engine::Log::Warning(
                engine::FormatText(std::string(LogPrefix) + "未处理的合规认证回调：{0}", {static_cast<double>(code)}),
                this);
            SetState(TapTapAccessState::Error,
                     engine::FormatText("合规认证返回未处理结果（{0}），请重新尝试。", {static_cast<double>(code)}));
    }
}

// Once the SDK is initialised only the login look-up is repeated; otherwise initialisation starts
// over, and InitializeSdk would return at once if initRequested were still set.
void TapTapSdkManager::Retry() {
    if (sdkInitialized) {
        CheckExistingLogin();
        return;
    }
    initRequested = false;
    InitializeSdk();
}

void TapTapSdkManager::SwitchAccount() {
    // A refused compliance reset is only logged; the log-out below goes ahead regardless.
    if (std::string refusal = complianceSdk->Exit(); !refusal.empty()) {
        engine::Log::Warning(std::string(LogPrefix) + "重置合规状态时出现异常：" + refusal, this);
    }
    complianceOpenId.clear();
    loginSdk->Logout();
    SetState(TapTapAccessState::LoginRequired, PleaseLogIn);
}

}  // namespace game
