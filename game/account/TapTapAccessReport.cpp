/*
 * Builds the "store" object of the reported state from three sources: the platform's current
 * store, the SDK manager and the scene's login panel. Sources that are absent leave null or empty
 * values, so the keys of "store" stay the same.
 */
#include "game/account/TapTapAccessReport.h"

#include <nlohmann/json.hpp>

#include "game/account/StorePlatform.h"
#include "game/account/TapTapLoginPanelController.h"
#include "game/account/TapTapSdkManager.h"

namespace game {

namespace {

// Null means that no button is assigned, as opposed to a button that exists but is hidden.
nlohmann::json ButtonState(const engine::Button* button) {
    if (!button) {
        return nullptr;
    }
    // Hierarchy activity is used so that a button under a hidden panel reports as not shown.
    return {{"shown", button->Owner().ActiveInHierarchy()}, {"interactable", button->IsInteractable()}};
}

nlohmann::json PanelState(engine::Scene& scene) {
    const auto* panel = scene.FindObjectOfType<TapTapLoginPanelController>(true);
    if (!panel) {
        return nullptr;
    }
    const engine::GameObject* root = panel->panelRoot.Get();
    return {{"shown", root && root->ActiveInHierarchy()},
            {"login", ButtonState(panel->tapTapLoginButton.Get())},
            {"switchAccount", ButtonState(panel->switchAccountButton.Get())},
            {"exit", ButtonState(panel->exitButton.Get())}};
}

}  // namespace

void TapTapAccessReport::Write(engine::Scene& scene, nlohmann::json& state) {
    // The null state and empty message remain when there is no manager.
    nlohmann::json store = {{"sdk", StorePlatform::Name()}, {"state", nullptr}, {"message", ""}};
    if (const TapTapSdkManager* manager = TapTapSdkManager::Instance()) {
        store["state"] = TapTapAccessStateName(manager->State());
        store["message"] = manager->StatusMessage();
    }
    // Created as an array so that a store without a script reports [] rather than null.
    nlohmann::json pending = nlohmann::json::array();
    if (const ScriptedStoreSdk* scripted = StorePlatform::Scripted()) {
        pending = scripted->Pending();
    }
    store["pending"] = std::move(pending);
    store["panel"] = PanelState(scene);
    state["store"] = std::move(store);
}

}  // namespace game
