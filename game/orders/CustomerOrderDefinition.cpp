/*
 * Holds an order's title and answers technology questions by asking its product lines. One locked
 * product locks the order, and one product with a requirement, or with an invalid one, marks the
 * whole order so. An order without products therefore counts as unlocked, without requirement and
 * not invalid.
 */
#include "game/orders/CustomerOrderDefinition.h"

#include <algorithm>
#include <utility>

#include "engine/core/Text.h"

namespace game {

CustomerOrderDefinition::CustomerOrderDefinition(std::string orderTitle,
                                                 std::vector<CustomerOrderProductDefinition> orderProducts)
    : title(std::move(orderTitle)), products(std::move(orderProducts)) {}

const std::string& CustomerOrderDefinition::Title() const {
    // Static, because the returned reference must outlive the call; the stored title itself stays
    // blank.
    static const std::string unnamed = UnnamedOrderTitle;
    return engine::IsBlank(title) ? unnamed : title;
}

bool CustomerOrderDefinition::IsTechnologyUnlocked(const TechnologyLevels* manager) const {
    return std::ranges::all_of(products, [manager](const CustomerOrderProductDefinition& product) {
        return product.IsTechnologyUnlocked(manager);
    });
}

bool CustomerOrderDefinition::HasTechnologyRequirement() const {
    return std::ranges::any_of(products, &CustomerOrderProductDefinition::RequiresTechnology);
}

bool CustomerOrderDefinition::HasInvalidTechnologyRequirement() const {
    return !std::ranges::all_of(products, &CustomerOrderProductDefinition::HasValidTechnologyRequirement);
}

void CustomerOrderDefinition::DeclareFields(engine::FieldList<CustomerOrderDefinition>& fields) {
    fields.Add("title", &CustomerOrderDefinition::title).Add("products", &CustomerOrderDefinition::products).NotEmpty();
}

}  // namespace game
