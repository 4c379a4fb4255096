#pragma once

#include "engine/data/FieldList.h"

namespace game {

class TechnologyDefinition;

// A technology that must reach a level before another one can be bought.
struct TechnologyPrerequisite {
    const TechnologyDefinition* technology = nullptr;
    int requiredLevel = 1;

    // The level to reach; never below 1.
    int RequiredLevel() const { return requiredLevel < 1 ? 1 : requiredLevel; }

    // The settings content authors for each prerequisite.
    static void DeclareFields(engine::FieldList<TechnologyPrerequisite>& fields);
};

}  // namespace game
