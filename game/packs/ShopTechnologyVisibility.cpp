/*
 * Decides from a technology's level whether the shop is shown, and applies the answer only when it
 * changes. Two paths lead to RefreshVisibility: the level-changed event, which reacts at once, and
 * a timed poll, which also notices a manager that appears late or fields changed at run time.
 * Hiding either deactivates a separate target object or switches off the shop's own components
 * after recording their states, which showing it again puts back.
 */
#include "game/packs/ShopTechnologyVisibility.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/technology/TechnologyManager.h"

namespace game {

void ShopTechnologyVisibility::DeclareFields(engine::FieldList<ShopTechnologyVisibility>& fields) {
    fields.Add("requireTechnology", &ShopTechnologyVisibility::requireTechnology)
        .Add("requiredTechnology", &ShopTechnologyVisibility::requiredTechnology)
        .Add("requiredLevel", &ShopTechnologyVisibility::requiredLevel)
        .AtLeast(1)
        .Add("technologyManager", &ShopTechnologyVisibility::technologyManager)
        .Add("visibilityTarget", &ShopTechnologyVisibility::visibilityTarget)
        .Add("refreshInterval", &ShopTechnologyVisibility::refreshInterval)
        .AtLeast(0.05);
}

void ShopTechnologyVisibility::Awake() {
    // A component that starts disabled must not subscribe or hide anything yet; OnEnable polls
    // once it is switched on.
    if (Enabled()) {
        Poll();
    }
}

void ShopTechnologyVisibility::OnEnable() {
    Poll();
}

void ShopTechnologyVisibility::Update() {
    if (GetScene().GetTime().UnscaledTime() >= nextRefreshTime) {
        Poll();
    }
}

void ShopTechnologyVisibility::OnDisable() {
    Unsubscribe();
}

void ShopTechnologyVisibility::OnDestroy() {
    Unsubscribe();
}

void ShopTechnologyVisibility::Poll() {
    // The next time is set before the work and in unscaled time, so polling goes on while the game
    // is paused.
    nextRefreshTime = GetScene().GetTime().UnscaledTime() + std::max(0.05f, refreshInterval);
    ResolveManager();
    Subscribe();
    RefreshVisibility();
}

TechnologyManager* ShopTechnologyVisibility::ResolveManager() {
    if (!technologyManager) {
        technologyManager = GetScene().FindObjectOfType<TechnologyManager>(true);
    }
    return technologyManager.Get();
}

void ShopTechnologyVisibility::Subscribe() {
    // Poll comes here repeatedly; without this guard every poll would add another listener and
    // lose the previous handle.
    if (subscribed) {
        return;
    }
    // The listener holds a bare this, so it has to be removed before the component is gone;
    // OnDisable and OnDestroy both do so, and the flag makes the second call harmless.
    levelSubscription = TechnologyManager::TechnologyLevelChanged.Subscribe(
        [this](const TechnologyDefinition* definition, int, int) {
            if (requireTechnology && definition == requiredTechnology) {
                RefreshVisibility();
            }
        });
    subscribed = true;
}

void ShopTechnologyVisibility::Unsubscribe() {
    if (subscribed) {
        TechnologyManager::TechnologyLevelChanged.Unsubscribe(levelSubscription);
        subscribed = false;
    }
}

bool ShopTechnologyVisibility::IsRequirementMet() {
    if (!requireTechnology) {
        return true;
    }
    TechnologyManager* manager = ResolveManager();
    // With the requirement on, a missing definition or manager keeps the shop hidden. A required
    // level of 0 is treated as 1.
    return requiredTechnology && manager &&
           manager->GetTechnologyLevel(requiredTechnology) >= std::max(1, requiredLevel);
}

void ShopTechnologyVisibility::RefreshVisibility() {
    bool visible = IsRequirementMet();
    // isVisible starts as true without anything having been applied, so the first result must go
    // through even if it is equal.
    if (hasAppliedVisibility && visible == isVisible) {
        return;
    }
    ApplyVisibility(visible);
    isVisible = visible;
    hasAppliedVisibility = true;
}

void ShopTechnologyVisibility::ApplyVisibility(bool visible) {
    engine::GameObject* target = visibilityTarget.Get();
    // A target that is the shop's own object is handled like an empty one: deactivating it would
    // also stop this component's Update, and with it the polling.
    if (target && target != &Owner()) {
        if (target->ActiveSelf() != visible) {
            target->SetActive(visible);
        }
        return;
    }
    visible ? RestoreComponents() : HideComponents();
}

void ShopTechnologyVisibility::HideComponents() {
    // Must not run twice in a row, since the second pass would record everything as disabled; the
    // comparison in RefreshVisibility prevents that.
    componentStates.clear();
    std::vector<engine::Component*> found = Owner().GetComponentsInChildren<engine::Component>(true);
    for (engine::Component* component : found) {
        if (component != this) {
            componentStates.push_back({component, component->Enabled()});
        }
    }
    // A separate pass, so that all states are recorded before switching one component off can
    // affect another.
    for (ComponentState& state : componentStates) {
        state.Component->SetEnabled(false);
    }
}

void ShopTechnologyVisibility::RestoreComponents() {
    for (ComponentState& state : componentStates) {
        // The reference may be empty by now if the component was destroyed while the shop was
        // hidden. On a first showing the list is empty and nothing changes.
        if (engine::Component* component = state.Component.Get()) {
            component->SetEnabled(state.WasEnabled);
        }
    }
    componentStates.clear();
}

}  // namespace game
