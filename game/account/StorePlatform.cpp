/*
 * Keeps one process-wide store and hands it out through its login and compliance interfaces. The
 * accessors go through Current, which fills in the desktop store when nothing has been chosen.
 * Switching stores affects later look-ups only: a shared pointer handed out earlier keeps its old
 * store alive.
 */
#include "game/account/StorePlatform.h"

#include "game/account/DesktopStoreSdk.h"

namespace game {

namespace {

// The pointers share ownership of one object; `scripted` is null while the desktop store is in
// use.
struct Chosen {
    std::shared_ptr<TapTapLoginSdk> login;
    std::shared_ptr<TapTapComplianceSdk> compliance;
    std::shared_ptr<ScriptedStoreSdk> scripted;
};

Chosen& Current() {
    static Chosen chosen;
    if (!chosen.login || !chosen.compliance) {
        auto desktop = std::make_shared<DesktopStoreSdk>();
        chosen = {desktop, desktop, nullptr};
    }
    return chosen;
}

}  // namespace

void StorePlatform::UseDesktop() {
    // Only empties the choice; the next access builds a fresh desktop store, signed in again.
    Current() = {};
}

std::shared_ptr<ScriptedStoreSdk> StorePlatform::UseScripted() {
    auto scripted = std::make_shared<ScriptedStoreSdk>();
    Current() = {scripted, scripted, scripted};
    return scripted;
}

std::shared_ptr<TapTapLoginSdk> StorePlatform::Login() {
    return Current().login;
}

std::shared_ptr<TapTapComplianceSdk> StorePlatform::Compliance() {
    return Current().compliance;
}

const char* StorePlatform::Name() {
    return Scripted() ? "scripted" : "desktop";
}

ScriptedStoreSdk* StorePlatform::Scripted() {
    return Current().scripted.get();
}

std::string StorePlatform::Answer(const std::vector<std::string>& words) {
    if (ScriptedStoreSdk* scripted = Scripted()) {
        return scripted->Answer(words);
    }
    return "the store is not scripted here (start the game with --store scripted)";
}

}  // namespace game
