/*
 * Keeps a level for each known technology and drives purchases, direct level changes, saving and
 * the screen from that one table. A purchase is checked, written to the table, passed to the
 * effects and events, and then painted on the nodes and lines, so listeners already read the new
 * level. Technologies enter the table from the nodes found in Awake or on the first question about
 * them, together with their prerequisites. The set of infinite purchases holds for one moon year,
 * kept beside it, and the two are matched to the clock before the set is used.
 */
#include "game/technology/TechnologyManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/technology/TechnologyConnectionUI.h"
#include "game/technology/TechnologyNodeUI.h"

namespace game {

void TechnologyManager::DeclareFields(engine::FieldList<TechnologyManager>& fields) {
    fields.Add("panelRoot", &TechnologyManager::panelRoot)
        .Add("nodeContainer", &TechnologyManager::nodeContainer)
        .Add("connectionContainer", &TechnologyManager::connectionContainer)
        .Add("showOnStart", &TechnologyManager::showOnStart)
        .Add("closeButton", &TechnologyManager::closeButton)
        .Add("closeKey", &TechnologyManager::closeKey);
}

void TechnologyManager::Awake() {
    if (!panelRoot) {
        panelRoot = &Owner();
    }
    engine::GameObject& nodeRoot = nodeContainer ? *nodeContainer : PanelRoot();
    engine::GameObject& connectionRoot = connectionContainer ? *connectionContainer : PanelRoot();
    // Nodes that woke earlier may have asked for levels and filled the table already. Starting
    // empty makes the registration order follow the node walk below.
    technologyLevels.clear();
    registrationOrder.clear();
    nodes.clear();
    connections.clear();
    for (TechnologyNodeUI* node : nodeRoot.GetComponentsInChildren<TechnologyNodeUI>(true)) {
        nodes.emplace_back(node);
        RegisterTechnologyAndPrerequisites(node->Definition());
    }
    for (TechnologyConnectionUI* connection :
         connectionRoot.GetComponentsInChildren<TechnologyConnectionUI>(true)) {
        connections.emplace_back(connection);
    }
    // A node repaints as soon as it is bound, and by now the starting levels of all the nodes'
    // technologies are in the table.
    for (const engine::Ref<TechnologyNodeUI>& node : nodes) {
        node->Bind(this);
    }
    for (const engine::Ref<TechnologyConnectionUI>& connection : connections) {
        connection->Bind(this);
    }
    RefreshTree();
    if (engine::Button* button = closeButton.Get()) {
        // The listener captures this manager, so the handle is kept for OnDestroy to unsubscribe
        // it.
        closeSubscription = button->onClick.Subscribe([this] { HidePanel(); });
    }
}

void TechnologyManager::Start() {
    // A hidden start takes the same path as hiding later, so the block flag, the clock and the
    // panel agree from the beginning.
    SetPanelVisible(showOnStart);
}

void TechnologyManager::LateUpdate() {
    if (!closeKey.empty() && IsPanelVisible() && GetScene().GetInput().GetKeyDown(closeKey)) {
        HidePanel();
    }
}

void TechnologyManager::OnDisable() {
    ReleaseScene();
}

void TechnologyManager::OnDestroy() {
    if (engine::Button* button = closeButton.Get()) {
        button->onClick.Unsubscribe(closeSubscription);
    }
    ReleaseScene();
}

// The block flag is static and would outlive this manager, leaving the table blocked, so both
// disabling and destruction end here.
void TechnologyManager::ReleaseScene() {
    sceneInteractionBlocked = false;
    if (MoonYearProgressBar* clock = MoonYearProgressBar::Instance()) {
        clock->SetTechnologyPanelPaused(false);
    }
}

engine::GameObject& TechnologyManager::PanelRoot() const {
    return panelRoot ? *panelRoot : Owner();
}

void TechnologyManager::RegisterTechnologyAndPrerequisites(const TechnologyDefinition* definition) const {
    if (!definition || technologyLevels.contains(definition)) {
        return;
    }
    // The entry goes in before the walk into the prerequisites, which ends cycles: if A needs B
    // and B needs A, the second visit to A finds it registered and returns. It also puts a
    // technology ahead of prerequisites first reached through it.
    technologyLevels.emplace(definition, definition->StartingLevel());
    registrationOrder.push_back(definition);
    for (const TechnologyPrerequisite& prerequisite : definition->Prerequisites()) {
        RegisterTechnologyAndPrerequisites(prerequisite.technology);
    }
}

int TechnologyManager::GetTechnologyLevel(const TechnologyDefinition* definition) const {
    if (!definition) {
        return 0;
    }
    // Registering first guarantees that the lookup below finds an entry. This is why the table is
    // mutable and a const read may add to it.
    RegisterTechnologyAndPrerequisites(definition);
    return technologyLevels.at(definition);
}

bool TechnologyManager::ArePrerequisitesSatisfied(const TechnologyDefinition* definition) const {
    if (!definition) {
        return false;
    }
    const std::vector<TechnologyPrerequisite>& prerequisites = definition->Prerequisites();
    // Needed for the Any mode, where a search through an empty list would find nothing and lock
    // the technology for good.
    if (prerequisites.empty()) {
        return true;
    }
    auto met = [this](const TechnologyPrerequisite& entry) {
        // An entry without a technology counts as unmet: it blocks the All mode, while the Any
        // mode can still pass on another entry.
        return entry.technology && GetTechnologyLevel(entry.technology) >= entry.RequiredLevel();
    };
    if (definition->PrerequisiteMode() == TechnologyPrerequisiteMode::Any) {
        return std::ranges::any_of(prerequisites, met);
    }
    return std::ranges::all_of(prerequisites, met);
}

int TechnologyManager::CurrentMoonYear() {
    const MoonYearProgressBar* clock = MoonYearProgressBar::Instance();
    return clock ? clock->CurrentMoonYear() : 1;
}

void TechnologyManager::SynchronizeDailyInfinitePurchaseState() {
    int moonYear = CurrentMoonYear();
    // Any difference empties the set, whether the clock moved forward or back. A purchase made in
    // moon year 4 stops counting once the clock reads 5.
    if (moonYear != infinitePurchaseMoonYear) {
        infinitePurchaseMoonYear = moonYear;
        infiniteTechnologiesPurchasedToday.clear();
    }
}

bool TechnologyManager::CanPurchase(const TechnologyDefinition* definition) {
    if (!definition || definition->IsMaxLevelReached(GetTechnologyLevel(definition))) {
        return false;
    }
    SynchronizeDailyInfinitePurchaseState();
    // Infinite technologies have no level to stop at, so they are held to one purchase per moon
    // year instead.
    if (!definition->HasLevelLimit() && infiniteTechnologiesPurchasedToday.contains(definition)) {
        return false;
    }
    return ArePrerequisitesSatisfied(definition);
}

bool TechnologyManager::HasPurchasedInfiniteTechnologyToday(const TechnologyDefinition* definition) {
    if (!definition || definition->HasLevelLimit()) {
        return false;
    }
    SynchronizeDailyInfinitePurchaseState();
    return infiniteTechnologiesPurchasedToday.contains(definition);
}

bool TechnologyManager::TryPurchaseTechnology(const TechnologyDefinition* definition) {
    if (!CanPurchase(definition)) {
        return false;
    }
    int previous = GetTechnologyLevel(definition);
    // The level, and for an infinite technology the daily mark, are stored before anyone is told,
    // so an effect or listener that asks CanPurchase gets the answer for after this purchase.
    technologyLevels[definition] = previous + 1;
    if (!definition->HasLevelLimit()) {
        SynchronizeDailyInfinitePurchaseState();
        infiniteTechnologiesPurchasedToday.insert(definition);
    }
    NotifyTechnologyLevelChanged(definition, previous, previous + 1);
    TechnologyPurchased.Invoke(definition, previous + 1);
    RefreshTree();
    return true;
}

void TechnologyManager::NotifyTechnologyLevelChanged(const TechnologyDefinition* definition,
                                                     int previousLevel, int currentLevel) {
    // Effects run first, so listeners to either event find their work done. The static event comes
    // before the listeners authored on this manager.
    definition->ApplyEffects({this, definition, previousLevel, currentLevel});
    TechnologyLevelChanged.Invoke(definition, previousLevel, currentLevel);
    onTechnologyLevelChanged.Invoke(definition, currentLevel);
}

bool TechnologyManager::IsConnectionSatisfied(const TechnologyDefinition* fromTechnology,
                                              const TechnologyDefinition* toTechnology) const {
    if (!fromTechnology || !toTechnology) {
        return false;
    }
    for (const TechnologyPrerequisite& entry : toTechnology->Prerequisites()) {
        // Judges this link alone, whatever the prerequisite mode, so a line can show as met while
        // its technology is still locked. If a prerequisite is listed twice, the first entry
        // decides.
        if (entry.technology == fromTechnology) {
            return GetTechnologyLevel(fromTechnology) >= entry.RequiredLevel();
        }
    }
    return false;
}

void TechnologyManager::SetTechnologyLevel(const TechnologyDefinition* definition, int level,
                                           bool notifyEffects) {
    if (!definition) {
        return;
    }
    int previous = GetTechnologyLevel(definition);
    // With a highest level of 3, a request for 7 stores 3 and one for -2 stores 0; without a
    // limit, 7 stays 7.
    int next = std::max(level, 0);
    if (definition->HasLevelLimit()) {
        next = std::min(next, definition->MaxLevel());
    }
    technologyLevels[definition] = next;
    // A jump is reported once, not level by level: going from 1 to 4 runs the effects a single
    // time with 3 added levels.
    if (next != previous && notifyEffects) {
        NotifyTechnologyLevelChanged(definition, previous, next);
    }
    RefreshTree();
}

void TechnologyManager::ResetTechnologyTree() {
    for (const TechnologyDefinition* definition : registrationOrder) {
        technologyLevels[definition] = definition->StartingLevel();
    }
    infiniteTechnologiesPurchasedToday.clear();
    infinitePurchaseMoonYear = CurrentMoonYear();
    RefreshTree();
}

void TechnologyManager::RefreshTree() {
    for (const engine::Ref<TechnologyNodeUI>& node : nodes) {
        if (node) {
            node->Refresh();
        }
    }
    for (const engine::Ref<TechnologyConnectionUI>& connection : connections) {
        if (connection) {
            connection->Refresh();
        }
    }
}

bool TechnologyManager::IsPanelVisible() const {
    return PanelRoot().ActiveSelf();
}

void TechnologyManager::TogglePanel() {
    SetPanelVisible(!IsPanelVisible());
}

void TechnologyManager::SetPanelVisible(bool visible) {
    sceneInteractionBlocked = visible;
    if (MoonYearProgressBar* clock = MoonYearProgressBar::Instance()) {
        clock->SetTechnologyPanelPaused(visible);
    }
    PanelRoot().SetActive(visible);
    if (visible) {
        // A new moon year frees infinite technologies without a repaint of its own, so opening the
        // screen brings the nodes up to date.
        RefreshTree();
    }
}

TechnologyTreeSaveData TechnologyManager::CaptureSaveData() {
    // Drops purchases of an earlier moon year before they can be written out.
    SynchronizeDailyInfinitePurchaseState();
    TechnologyTreeSaveData data;
    data.infinitePurchaseMoonYear = infinitePurchaseMoonYear;
    for (const TechnologyDefinition* definition : registrationOrder) {
        // A technology without an identifier is left out, since a restore could not match it.
        if (!engine::IsBlank(definition->TechnologyId())) {
            data.levels.push_back({definition->TechnologyId(), technologyLevels.at(definition)});
        }
    }
    for (const TechnologyDefinition* definition : infiniteTechnologiesPurchasedToday) {
        if (!engine::IsBlank(definition->TechnologyId())) {
            data.infiniteTechnologiesPurchasedToday.push_back(definition->TechnologyId());
        }
    }
    // Sorting makes the saved order independent of registration and of the set's arbitrary
    // iteration order.
    std::ranges::sort(data.levels, {}, &TechnologyLevelSaveData::technologyId);
    std::ranges::sort(data.infiniteTechnologiesPurchasedToday);
    return data;
}

void TechnologyManager::RestoreSaveData(const TechnologyTreeSaveData* data) {
    if (!data) {
        return;
    }
    std::map<std::string, const TechnologyDefinition*> byId;
    for (const TechnologyDefinition* definition : registrationOrder) {
        if (!engine::IsBlank(definition->TechnologyId())) {
            // If two technologies share an identifier, the one registered first receives the saved
            // level.
            byId.emplace(definition->TechnologyId(), definition);
        }
    }
    // Technologies missing from the save fall back to their starting level instead of keeping the
    // one from the running game.
    ResetTechnologyTree();
    for (const TechnologyLevelSaveData& entry : data->levels) {
        if (auto found = byId.find(entry.technologyId); found != byId.end()) {
            // Effects see one change from the starting level to the saved one, and none when the
            // two are equal. Identifiers no longer known are ignored.
            SetTechnologyLevel(found->second, entry.level, true);
        }
    }
    // This must follow the levels: each SetTechnologyLevel repaints the nodes, which can match the
    // set to the clock and empty it. The next such check compares the saved year with the clock,
    // so the clock must already show that year for the marks to survive.
    infiniteTechnologiesPurchasedToday.clear();
    infinitePurchaseMoonYear = data->infinitePurchaseMoonYear;
    for (const std::string& id : data->infiniteTechnologiesPurchasedToday) {
        if (auto found = byId.find(id); found != byId.end() && !found->second->HasLevelLimit()) {
            infiniteTechnologiesPurchasedToday.insert(found->second);
        }
    }
    RefreshTree();
}

}  // namespace game
