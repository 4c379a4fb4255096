/*
 * Holds one entry of a pack's card list as plain data: the prefab to release and an optional
 * technology condition, which the pack itself evaluates.
 */
#pragma once

#include <algorithm>

#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "game/technology/TechnologyDefinition.h"

namespace game {

// One card kind a pack can release, possibly only from a technology level on.
struct CardPackSpawnEntry {
    const engine::Prefab* cardPrefab = nullptr;
    // While this is false, the technology and level below have no effect on whether the entry is
    // unlocked.
    bool requireTechnology = false;
    const TechnologyDefinition* requiredTechnology = nullptr;
    int requiredLevel = 1;

    // Declared explicitly because the constructor below would otherwise suppress it.
    CardPackSpawnEntry() = default;
    // An entry that is always available.
    explicit CardPackSpawnEntry(const engine::Prefab* prefab) : cardPrefab(prefab) {}

    const engine::Prefab* CardPrefab() const { return cardPrefab; }
    bool RequiresTechnology() const { return requireTechnology; }
    const TechnologyDefinition* RequiredTechnology() const { return requiredTechnology; }
    // Clamped on reading as well as in the field declaration, so a level of 0 or -2 set from code
    // still counts as 1.
    int RequiredLevel() const { return std::max(1, requiredLevel); }

    static void DeclareFields(engine::FieldList<CardPackSpawnEntry>& fields) {
        fields.Add("cardPrefab", &CardPackSpawnEntry::cardPrefab)
            .Add("requireTechnology", &CardPackSpawnEntry::requireTechnology)
            .Add("requiredTechnology", &CardPackSpawnEntry::requiredTechnology)
            .Add("requiredLevel", &CardPackSpawnEntry::requiredLevel)
            .AtLeast(1);
    }
};

}  // namespace game
