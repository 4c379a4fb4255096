/*
 * Answers questions about one order line: its name, its sale tag, and whether its technology
 * requirements are well formed and met. Requirement queries read through TechnologyRequirements(),
 * which folds the single-requirement fields into the list first, so the checks handle one form.
 * The fold writes mutable fields from const methods, so even a query can change the object.
 * Generated orders copy a line with CreateOrderEntry, while saved ones are built by CreateRuntime.
 */
#include "game/orders/CustomerOrderProductDefinition.h"

#include <algorithm>
#include <utility>

#include "engine/core/Text.h"

namespace game {

const std::string& CustomerOrderProductDefinition::DisplayName() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string unnamed = UnnamedProductName;
    return engine::IsBlank(displayName) ? unnamed : displayName;
}

std::string CustomerOrderProductDefinition::SaleTag() const {
    return engine::Trimmed(saleTag);
}

const std::vector<CustomerOrderTechnologyRequirement>&
CustomerOrderProductDefinition::TechnologyRequirements() const {
    MigrateLegacyTechnologyRequirement();
    return technologyRequirements;
}

const TechnologyDefinition* CustomerOrderProductDefinition::RequiredTechnology() const {
    const auto& requirements = TechnologyRequirements();
    return requirements.empty() ? nullptr : requirements.front().requiredTechnology;
}

int CustomerOrderProductDefinition::RequiredLevel() const {
    const auto& requirements = TechnologyRequirements();
    return requirements.empty() ? 1 : requirements.front().RequiredLevel();
}

bool CustomerOrderProductDefinition::HasValidTechnologyRequirement() const {
    // The flag decides first: with it off, listed requirements are ignored, even unset ones.
    if (!requireTechnology) {
        return true;
    }
    const auto& requirements = TechnologyRequirements();
    // all_of is true for an empty list, so the empty check is what rejects a product that requires
    // technology but names none.
    return !requirements.empty() &&
           std::ranges::all_of(requirements, &CustomerOrderTechnologyRequirement::IsConfigured);
}

bool CustomerOrderProductDefinition::IsConfigured() const {
    // A blank name fails here even though DisplayName() would show a placeholder for it.
    return !engine::IsBlank(displayName) && !engine::IsBlank(saleTag) && !contents.empty() &&
           std::ranges::all_of(contents, &CustomerOrderContentDefinition::IsConfigured);
}

bool CustomerOrderProductDefinition::IsTechnologyUnlocked(const TechnologyLevels* manager) const {
    if (!requireTechnology) {
        return true;
    }
    const auto& requirements = TechnologyRequirements();
    // Once technology is required, a null manager or an empty list counts as locked.
    return manager && !requirements.empty() &&
           std::ranges::all_of(requirements,
                               [manager](const CustomerOrderTechnologyRequirement& requirement) {
                                   return requirement.IsTechnologyUnlocked(manager);
                               });
}

void CustomerOrderProductDefinition::MigrateLegacyTechnologyRequirement() const {
    // A null requiredTechnology also marks the fold as done, so repeated calls change nothing.
    if (!requiredTechnology) {
        return;
    }
    // With an empty list, a technology at level 3 becomes its single entry at level 3. With
    // entries present, the list wins and the old pair is just cleared.
    if (technologyRequirements.empty()) {
        technologyRequirements.emplace_back(requiredTechnology, requiredLevel);
    }
    requiredTechnology = nullptr;
    requiredLevel = 1;
}

CustomerOrderProductDefinition CustomerOrderProductDefinition::CreateOrderEntry(bool isBurger) const {
    // Folding before the copy gives the entry the finished list and cleared single fields.
    MigrateLegacyTechnologyRequirement();
    CustomerOrderProductDefinition entry = *this;
    entry.saleTag = SaleTag();
    entry.showThirdLevelContents = isBurger;
    return entry;
}

CustomerOrderProductDefinition CustomerOrderProductDefinition::CreateRuntime(
    std::string displayName, std::string saleTag, bool showThirdLevelContents,
    std::vector<CustomerOrderContentDefinition> contents) {
    // requireTechnology keeps its default of false, so a rebuilt product passes both technology
    // checks.
    CustomerOrderProductDefinition product;
    product.displayName = std::move(displayName);
    product.saleTag = std::move(saleTag);
    product.showThirdLevelContents = showThirdLevelContents;
    product.contents = std::move(contents);
    return product;
}

void CustomerOrderProductDefinition::DeclareFields(
    engine::FieldList<CustomerOrderProductDefinition>& fields) {
    fields.Add("displayName", &CustomerOrderProductDefinition::displayName)
        .Add("saleTag", &CustomerOrderProductDefinition::saleTag)
        .Add("requireTechnology", &CustomerOrderProductDefinition::requireTechnology)
        .Add("technologyRequirements", &CustomerOrderProductDefinition::technologyRequirements)
        .Add("requiredTechnology", &CustomerOrderProductDefinition::requiredTechnology)
        .Add("requiredLevel", &CustomerOrderProductDefinition::requiredLevel).AtLeast(1)
        .Add("showThirdLevelContents", &CustomerOrderProductDefinition::showThirdLevelContents)
        .Add("contents", &CustomerOrderProductDefinition::contents).NotEmpty();
}

}  // namespace game
