/*
 * Builds a technology requirement and tests it against the levels reached so far.
 */
#include "game/orders/CustomerOrderTechnologyRequirement.h"

#include <algorithm>

namespace game {

CustomerOrderTechnologyRequirement::CustomerOrderTechnologyRequirement(const TechnologyDefinition* technology,
                                                                       int level)
    : requiredTechnology(technology), requiredLevel(std::max(1, level)) {}

bool CustomerOrderTechnologyRequirement::IsTechnologyUnlocked(const TechnologyLevels* manager) const {
    // The null checks come first, so GetLevel is asked only with both pointers set.
    // RequiredLevel() is used because the public field can be set below 1 directly; a 0 there
    // still requires level 1.
    return requiredTechnology && manager && manager->GetLevel(requiredTechnology) >= RequiredLevel();
}

void CustomerOrderTechnologyRequirement::DeclareFields(
    engine::FieldList<CustomerOrderTechnologyRequirement>& fields) {
    fields.Add("requiredTechnology", &CustomerOrderTechnologyRequirement::requiredTechnology)
        .Add("requiredLevel", &CustomerOrderTechnologyRequirement::requiredLevel).AtLeast(1);
}

}  // namespace game
