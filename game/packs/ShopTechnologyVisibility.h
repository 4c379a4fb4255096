#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "game/technology/TechnologyDefinition.h"

namespace game {

class TechnologyManager;

// Shows a shop only from a technology level on. Hidden, every other component of the shop and of its
// children is switched off (so the shop takes no coins and shows no text), and switched back to what it
// was when the level is reached; the shop's object stays active so that this keeps watching.
class ShopTechnologyVisibility : public engine::Component {
public:
    // One switched-off component and whether it was enabled before.
    struct ComponentState {
        engine::Ref<engine::Component> Component;
        bool WasEnabled = false;
    };

    bool requireTechnology = false;
    const TechnologyDefinition* requiredTechnology = nullptr;
    int requiredLevel = 1;
    engine::Ref<TechnologyManager> technologyManager;  // empty: the scene's
    engine::Ref<engine::GameObject> visibilityTarget;   // empty: the shop's own components
    float refreshInterval = 0.2f;

    static void DeclareFields(engine::FieldList<ShopTechnologyVisibility>& fields);

    bool RequiresTechnology() const { return requireTechnology; }
    bool IsVisible() const { return isVisible; }
    // Whether the shop is to be shown with the levels as they are now.
    bool IsRequirementMet();
    // Applies the requirement when it differs from what was last applied.
    void RefreshVisibility();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Finds the manager, listens to its level changes and refreshes.
    void Poll();
    TechnologyManager* ResolveManager();
    void Subscribe();
    void Unsubscribe();
    void ApplyVisibility(bool visible);
    void HideComponents();
    void RestoreComponents();

    std::vector<ComponentState> componentStates;
    engine::Event<const TechnologyDefinition*, int, int>::Handle levelSubscription = 0;
    bool subscribed = false;
    double nextRefreshTime = 0.0;
    bool hasAppliedVisibility = false;
    bool isVisible = true;
};

}  // namespace game
