#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldList.h"
#include "game/orders/CustomerOrderContentDefinition.h"
#include "game/orders/CustomerOrderTechnologyRequirement.h"
#include "game/technology/TechnologyLevels.h"

namespace game {

// One product line of an order: the sale tag a delivered stack must carry and the cards that make it up.
struct CustomerOrderProductDefinition {
    std::string displayName = "汉堡";
    std::string saleTag;
    bool requireTechnology = false;
    // All must be met. The single-requirement form below is older content; every read folds it into this
    // list first, which changes no answer, so it may happen on a const product.
    mutable std::vector<CustomerOrderTechnologyRequirement> technologyRequirements;
    mutable const TechnologyDefinition* requiredTechnology = nullptr;
    mutable int requiredLevel = 1;
    bool showThirdLevelContents = false;  // a burger: shows its cards and is paid by the burger rules
    std::vector<CustomerOrderContentDefinition> contents;  // one unit's cards, bottom to top

    static constexpr const char* UnnamedProductName = "未命名商品";

    // The display name, or a placeholder when it is empty or blank.
    const std::string& DisplayName() const;
    const std::string& DisplayTitle() const { return DisplayName(); }
    // The sale tag without surrounding blanks; empty when it is blank.
    std::string SaleTag() const;
    // Each line asks for exactly one unit.
    int Amount() const { return 1; }
    bool ShowThirdLevelContents() const { return showThirdLevelContents; }
    const std::vector<CustomerOrderContentDefinition>& Contents() const { return contents; }
    bool RequiresTechnology() const { return requireTechnology; }
    // Every requirement, the single-requirement form included.
    const std::vector<CustomerOrderTechnologyRequirement>& TechnologyRequirements() const;
    // The first requirement's technology, or none.
    const TechnologyDefinition* RequiredTechnology() const;
    // The first requirement's level, or 1.
    int RequiredLevel() const;
    // Whether a product that requires technology names at least one, and every one is set.
    bool HasValidTechnologyRequirement() const;
    // Whether the product can be ordered: named, tagged and made of configured cards.
    bool IsConfigured() const;
    // Whether every requirement is met; always for a product that requires no technology.
    bool IsTechnologyUnlocked(const TechnologyLevels* manager) const;
    // Folds the single-requirement form into the list (unless the list already holds some) and clears it.
    void MigrateLegacyTechnologyRequirement() const;
    // This product's line in a generated order; `isBurger` decides the burger flag.
    CustomerOrderProductDefinition CreateOrderEntry(bool isBurger) const;

    // A product rebuilt from a saved order; saved orders carry no technology requirement.
    static CustomerOrderProductDefinition CreateRuntime(std::string displayName, std::string saleTag,
                                                        bool showThirdLevelContents,
                                                        std::vector<CustomerOrderContentDefinition> contents);

    // The settings content authors for each product.
    static void DeclareFields(engine::FieldList<CustomerOrderProductDefinition>& fields);
};

}  // namespace game
