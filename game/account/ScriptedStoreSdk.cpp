/*
 * Plays a store whose calls are parked until someone answers them. Calls from the game queue a
 * callback or an open id, and the Answer methods take the oldest entry and run the matching
 * callback. Answer parses a command's words, builds the result and goes through those same
 * methods, so commands and direct calls behave alike. A refusal stored beforehand short-circuits
 * the next call of its kind, which then queues nothing. Across the calls that return text, an
 * empty string means accepted or done.
 */
#include "game/account/ScriptedStoreSdk.h"

#include <charconv>
#include <utility>

namespace game {

namespace {

struct NamedCode {
    const char* name;
    int code;
};

// The compliance results by the names the `store` command knows them by.
constexpr NamedCode ComplianceNames[] = {
    {"ok", TapTapComplianceCode::LoginSuccess},
    {"expired", TapTapComplianceCode::Exited},
    {"switch", TapTapComplianceCode::SwitchAccount},
    {"curfew", TapTapComplianceCode::PeriodRestrict},
    {"restricted", TapTapComplianceCode::DurationLimit},
    {"age", TapTapComplianceCode::AgeLimit},
    {"failed", TapTapComplianceCode::InvalidClientOrNetworkError},
    {"unverified", TapTapComplianceCode::RealNameStop},
};

constexpr const char* Usage =
    "store init ok|fail CODE [MESSAGE], store account ok ID|none|fail CODE [MESSAGE], "
    "store login ok [ID]|none|cancel|fail CODE [MESSAGE], store compliance NAME|CODE [MESSAGE] "
    "(names: ok, expired, switch, curfew, restricted, age, failed, unverified), "
    "store refuse init|compliance|exit [MESSAGE]";

// The words from `first` on, joined by blanks.
std::string Join(const std::vector<std::string>& words, size_t first) {
    std::string text;
    for (size_t i = first; i < words.size(); ++i) {
        text += (i == first ? "" : " ") + words[i];
    }
    return text;
}

// Accepts a word only if the whole of it is a decimal int: "12" and "-3" pass, while "", "12x",
// "+5" and a number too large for int give nothing.
std::optional<int> Code(const std::string& word) {
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string ScriptedStoreSdk::Initialize(const InitOptions& options) {
    // Checked before anything is recorded, so a refused initialisation neither waits for an answer
    // nor replaces the last options.
    if (auto refusal = TakeRefusal(Call::Init)) {
        return *refusal;
    }
    lastInitOptions = options;
    initWaiting = true;
    return "";
}

void ScriptedStoreSdk::LoginWithScopes(const std::vector<std::string>& scopes, LoginCallback done) {
    // The scopes are kept as a record and stay after the login is answered; only the callback
    // leaves its queue.
    loginScopes.push_back(scopes);
    logins.push_back(std::move(done));
}

std::string ScriptedStoreSdk::Startup(const std::string& openId) {
    if (auto refusal = TakeRefusal(Call::Compliance)) {
        return *refusal;
    }
    complianceChecks.push_back(openId);
    // Remembered apart from the queue, so that AnswerCompliance can still address this account
    // once its check has been answered.
    lastCheckedOpenId = openId;
    return "";
}

std::string ScriptedStoreSdk::Exit() {
    // Refused exits are counted too.
    ++exitCount;
    return TakeRefusal(Call::Exit).value_or("");
}

std::optional<std::string> ScriptedStoreSdk::TakeRefusal(Call call) {
    // The exchange empties the slot, so one refusal hits one call. The enum value is the array
    // index, which ties the order of Call to that of CallNames.
    return std::exchange(refusals[static_cast<int>(call)], std::nullopt);
}

bool ScriptedStoreSdk::AnswerInit(bool succeeded, int errorCode, const std::string& errorMessage) {
    if (!initWaiting) {
        return false;
    }
    // Cleared before the listener runs, so a listener that calls Initialize again starts a new
    // wait that is not wiped out afterwards.
    initWaiting = false;
    if (initListener && succeeded) {
        initListener->OnInitSuccess();
    } else if (initListener) {
        initListener->OnInitFail(errorCode, errorMessage);
    }
    return true;
}

bool ScriptedStoreSdk::AnswerAccountLookup(const TapTapLoginResult& result) {
    return AnswerOldest(accountLookups, result);
}

bool ScriptedStoreSdk::AnswerLogin(const TapTapLoginResult& result) {
    return AnswerOldest(logins, result);
}

bool ScriptedStoreSdk::AnswerOldest(std::deque<LoginCallback>& waiting, const TapTapLoginResult& result) {
    if (waiting.empty()) {
        return false;
    }
    // The callback is moved out and removed from the queue before it runs, so it can queue a
    // further call without disturbing the deque entry in use.
    LoginCallback done = std::move(waiting.front());
    waiting.pop_front();
    done(result);
    return true;
}

bool ScriptedStoreSdk::AnswerCompliance(int code, const std::string& message) {
    // With checks for "a" and then "b" waiting, the first answer goes to "a", the second to "b",
    // and a third goes to "b" again because it was checked last.
    std::string openId = lastCheckedOpenId;
    if (!complianceChecks.empty()) {
        openId = complianceChecks.front();
        complianceChecks.pop_front();
    } else if (openId.empty()) {
        return false;
    }
    // Without a registered callback the check still counts as answered and has already left the
    // queue.
    if (complianceCallback) {
        complianceCallback(openId, code, message);
    }
    return true;
}

TapTapAccount ScriptedStoreSdk::AccountFor(const std::string& openId) {
    return {openId, "scripted " + openId};
}

std::vector<std::string> ScriptedStoreSdk::Pending() const {
    std::vector<std::string> pending;
    if (initWaiting) {
        pending.emplace_back("init");
    }
    // Inserts one copy of the word per waiting call, so two open logins show up as two "login"
    // entries.
    pending.insert(pending.end(), accountLookups.size(), "account");
    pending.insert(pending.end(), logins.size(), "login");
    for (const std::string& openId : complianceChecks) {
        pending.push_back("compliance " + openId);
    }
    return pending;
}

std::string ScriptedStoreSdk::AnswerLoginWords(const std::vector<std::string>& words, bool interactive) {
    // Both branches convert to a temporary string, and binding it to the reference keeps it alive
    // until the function ends.
    const std::string& how = words.size() > 1 ? words[1] : "";
    // Only an interactive login may leave out the ID, in which case "player" is used below;
    // "account ok" without one is rejected.
    const bool ok = how == "ok" && (words.size() == 3 || (interactive && words.size() == 2));
    const bool none = how == "none" && words.size() == 2;
    const bool cancel = how == "cancel" && interactive && words.size() == 2;
    const bool fail = how == "fail" && words.size() >= 3 && Code(words[2]);
    // The words are checked in full before a result is sent, so a mistyped command leaves the
    // waiting calls untouched.
    if (!ok && !none && !cancel && !fail) {
        return "unknown store answer \"" + Join(words, 0) + "\" (usage: " + Usage + ")";
    }
    // For "none" this default result goes out as it is, with no account filled in.
    TapTapLoginResult result;
    if (ok) {
        result.account = AccountFor(words.size() == 3 ? words[2] : "player");
    } else if (cancel) {
        result.outcome = TapTapLoginResult::Outcome::Cancelled;
    } else if (fail) {
        result.outcome = TapTapLoginResult::Outcome::Failed;
        // The words "login fail 7 no network" give "code 7: no network", and without a message
        // just "code 7".
        result.failure = "code " + words[2] + (words.size() > 3 ? ": " + Join(words, 3) : "");
    }
    const bool answered = interactive ? AnswerLogin(result) : AnswerAccountLookup(result);
    if (!answered) {
        return std::string("no ") + (interactive ? "login" : "stored-login look-up") + " is waiting for an answer";
    }
    return "";
}

std::string ScriptedStoreSdk::Answer(const std::vector<std::string>& words) {
    const std::string& kind = words.empty() ? "" : words[0];
    if (kind == "account" || kind == "login") {
        return AnswerLoginWords(words, kind == "login");
    }
    if (kind == "init" && words.size() == 2 && words[1] == "ok") {
        return AnswerInit(true) ? "" : "no initialisation is waiting for an answer";
    }
    if (kind == "init" && words.size() >= 3 && words[1] == "fail" && Code(words[2])) {
        return AnswerInit(false, *Code(words[2]), Join(words, 3)) ? ""
                                                                  : "no initialisation is waiting for an answer";
    }
    if (kind == "compliance" && words.size() >= 2) {
        // A number is taken as it stands, and a known name sets the code in the loop: "curfew"
        // parses to nothing and then becomes 1030. An unknown name leaves the code empty and ends
        // at the usage error.
        std::optional<int> code = Code(words[1]);
        for (const NamedCode& named : ComplianceNames) {
            code = words[1] == named.name ? named.code : code;
        }
        if (code) {
            return AnswerCompliance(*code, Join(words, 2)) ? "" : "no compliance check was ever started";
        }
    }
    if (kind == "refuse" && words.size() >= 2) {
        for (size_t i = 0; i < std::size(CallNames); ++i) {
            if (words[1] == CallNames[i]) {
                // The default text matters because an empty refusal would look like acceptance to
                // the caller. The cast relies on CallNames following the order of Call.
                RefuseNext(static_cast<Call>(i), words.size() > 2 ? Join(words, 2) : "scripted refusal");
                return "";
            }
        }
    }
    return "unknown store answer \"" + Join(words, 0) + "\" (usage: " + Usage + ")";
}

}  // namespace game
