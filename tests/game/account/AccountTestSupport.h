#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/account/ScriptedStoreSdk.h"
#include "game/account/StorePlatform.h"
#include "game/account/TapTapSdkManager.h"
#include "tests/support/SceneHarness.h"

namespace account_tests {

// A scripted store for the length of a test; the desktop's account again afterwards.
class ScriptedStore {
public:
    ScriptedStore() : sdk(game::StorePlatform::UseScripted()) {}
    ~ScriptedStore() { game::StorePlatform::UseDesktop(); }
    ScriptedStore(const ScriptedStore&) = delete;
    ScriptedStore& operator=(const ScriptedStore&) = delete;

    game::ScriptedStoreSdk& operator*() const { return *sdk; }
    game::ScriptedStoreSdk* operator->() const { return sdk.get(); }

    // Runs one step of a script: "frame" runs a frame, "login", "retry" and "switch" press the
    // manager's operations, anything else is a `store` answer that must be accepted.
    void Run(const std::string& step, testing_support::SceneHarness& harness) const {
        game::TapTapSdkManager* manager = game::TapTapSdkManager::Instance();
        if (step == "frame") {
            harness.Step();
        } else if (step == "login") {
            manager->Login();
        } else if (step == "retry") {
            manager->Retry();
        } else if (step == "switch") {
            manager->SwitchAccount();
        } else {
            std::istringstream in(step);
            std::vector<std::string> words;
            for (std::string word; in >> word;) {
                words.push_back(word);
            }
            ASSERT_EQ(sdk->Answer(words), "") << step;
        }
    }

private:
    std::shared_ptr<game::ScriptedStoreSdk> sdk;
};

}  // namespace account_tests
