#pragma once

#include <climits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Button.h"
#include "game/technology/TechnologyDefinition.h"
#include "game/technology/TechnologyLevels.h"
#include "game/technology/TechnologyTreeSaveData.h"

namespace game {

class TechnologyConnectionUI;
class TechnologyNodeUI;

// Owns every technology's level: decides whether a purchase is allowed and performs it, runs the effects,
// announces level changes, shows and hides the technology screen, and captures and restores the levels
// for the save file. It moves no coins: the screen's node pays before it buys.
class TechnologyManager : public engine::Component, public TechnologyLevels {
public:
    engine::Ref<engine::GameObject> panelRoot;            // empty: the manager's own object
    engine::Ref<engine::GameObject> nodeContainer;        // empty: panelRoot
    engine::Ref<engine::GameObject> connectionContainer;  // empty: panelRoot
    bool showOnStart = false;
    engine::Ref<engine::Button> closeButton;  // hides the screen
    std::string closeKey = "Escape";          // hides the screen; empty: none
    // Listeners authored on this manager: (technology, new level).
    engine::Event<const TechnologyDefinition*, int> onTechnologyLevelChanged;

    // Every level change through any manager: (technology, previous level, current level).
    static inline engine::Event<const TechnologyDefinition*, int, int> TechnologyLevelChanged;
    // Every purchase: (technology, new level). Restored levels do not count.
    static inline engine::Event<const TechnologyDefinition*, int> TechnologyPurchased;
    // True while the technology screen is shown: the table ignores the pointer.
    static bool IsSceneInteractionBlocked() { return sceneInteractionBlocked; }

    static void DeclareFields(engine::FieldList<TechnologyManager>& fields);

    // The current level; 0 for no technology. An unknown technology is registered first.
    int GetTechnologyLevel(const TechnologyDefinition* definition) const;
    int GetLevel(const TechnologyDefinition* definition) const override {
        return GetTechnologyLevel(definition);
    }
    bool HasPurchased(const TechnologyDefinition* definition) const {
        return GetTechnologyLevel(definition) > 0;
    }
    // Whether all (or, in the Any mode, one) of the prerequisites reached their levels.
    bool ArePrerequisitesSatisfied(const TechnologyDefinition* definition) const;
    // Whether a purchase is allowed now, coins aside.
    bool CanPurchase(const TechnologyDefinition* definition);
    // Whether an infinite technology was bought during the current moon year.
    bool HasPurchasedInfiniteTechnologyToday(const TechnologyDefinition* definition);
    // Raises the level by one when allowed; false changes nothing.
    bool TryPurchaseTechnology(const TechnologyDefinition* definition);
    // Whether the prerequisite link from one technology to the one that needs it is met.
    bool IsConnectionSatisfied(const TechnologyDefinition* fromTechnology,
                               const TechnologyDefinition* toTechnology) const;
    // Sets a level directly (a save's restore), within the technology's range.
    void SetTechnologyLevel(const TechnologyDefinition* definition, int level, bool notifyEffects);
    // Every technology back to its starting level, without effects or announcements.
    void ResetTechnologyTree();
    // Refreshes every node and line of the screen.
    void RefreshTree();

    void ShowPanel() { SetPanelVisible(true); }
    void HidePanel() { SetPanelVisible(false); }
    void TogglePanel();
    void SetPanelVisible(bool visible);
    bool IsPanelVisible() const;

    TechnologyTreeSaveData CaptureSaveData();
    void RestoreSaveData(const TechnologyTreeSaveData* data);

    // The registered technologies, in registration order.
    const std::vector<const TechnologyDefinition*>& Technologies() const { return registrationOrder; }
    const std::vector<engine::Ref<TechnologyNodeUI>>& Nodes() const { return nodes; }

protected:
    void Awake() override;
    void Start() override;
    // Late, so that nothing else reads the close key as its own while the screen is open.
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RegisterTechnologyAndPrerequisites(const TechnologyDefinition* definition) const;
    // Clears today's infinite purchases when the clock's moon year changed since the last look.
    void SynchronizeDailyInfinitePurchaseState();
    void NotifyTechnologyLevelChanged(const TechnologyDefinition* definition, int previousLevel,
                                      int currentLevel);
    // Unblocks the table and releases the clock.
    void ReleaseScene();
    static int CurrentMoonYear();
    engine::GameObject& PanelRoot() const;

    engine::Event<>::Handle closeSubscription = 0;

    mutable std::unordered_map<const TechnologyDefinition*, int> technologyLevels;
    mutable std::vector<const TechnologyDefinition*> registrationOrder;
    std::unordered_set<const TechnologyDefinition*> infiniteTechnologiesPurchasedToday;
    int infinitePurchaseMoonYear = INT_MIN;
    std::vector<engine::Ref<TechnologyNodeUI>> nodes;
    std::vector<engine::Ref<TechnologyConnectionUI>> connections;

    static inline bool sceneInteractionBlocked = false;
};

}  // namespace game
