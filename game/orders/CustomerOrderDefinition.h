#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldList.h"
#include "game/orders/CustomerOrderProductDefinition.h"
#include "game/technology/TechnologyLevels.h"

namespace game {

// What one customer asks for: a title and its product lines.
struct CustomerOrderDefinition {
    std::string title = "新订单";
    std::vector<CustomerOrderProductDefinition> products;

    static constexpr const char* UnnamedOrderTitle = "未命名订单";

    CustomerOrderDefinition() = default;
    // An order of these products under this title, stored as given.
    CustomerOrderDefinition(std::string orderTitle,
                            std::vector<CustomerOrderProductDefinition> orderProducts);

    // The title, or a placeholder when it is empty or blank.
    const std::string& Title() const;
    const std::vector<CustomerOrderProductDefinition>& Products() const { return products; }
    // Whether every product is unlocked.
    bool IsTechnologyUnlocked(const TechnologyLevels* manager) const;
    // Whether some product requires technology.
    bool HasTechnologyRequirement() const;
    // Whether some product requires technology without naming it properly.
    bool HasInvalidTechnologyRequirement() const;

    // The settings content authors for each order.
    static void DeclareFields(engine::FieldList<CustomerOrderDefinition>& fields);
};

}  // namespace game
