#pragma once

#include "engine/data/FieldList.h"
#include "game/technology/TechnologyDefinition.h"
#include "game/technology/TechnologyLevels.h"

namespace game {

// A technology an ordered product needs, at a level.
struct CustomerOrderTechnologyRequirement {
    const TechnologyDefinition* requiredTechnology = nullptr;
    int requiredLevel = 1;

    CustomerOrderTechnologyRequirement() = default;
    // A requirement of `technology` at `level`, raised to at least 1.
    CustomerOrderTechnologyRequirement(const TechnologyDefinition* technology, int level);

    // The level to reach; never below 1.
    int RequiredLevel() const { return requiredLevel < 1 ? 1 : requiredLevel; }
    // Whether a technology is set.
    bool IsConfigured() const { return requiredTechnology != nullptr; }
    // Whether the technology has reached the level; never without a technology or without levels to read.
    bool IsTechnologyUnlocked(const TechnologyLevels* manager) const;

    // The settings content authors for each requirement.
    static void DeclareFields(engine::FieldList<CustomerOrderTechnologyRequirement>& fields);
};

}  // namespace game
