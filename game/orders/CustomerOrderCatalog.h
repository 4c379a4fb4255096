#pragma once

#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/FieldList.h"
#include "game/orders/CustomerOrderDefinition.h"
#include "game/orders/CustomerOrderProductDefinition.h"

namespace game {

// The order catalogue: three product pools and the combinations of them customers may order. Every
// allowed combination of configured products becomes one order of the generated pool, built once per run.
class CustomerOrderCatalog : public engine::Asset {
public:
    std::vector<CustomerOrderProductDefinition> burgerProducts;
    std::vector<CustomerOrderProductDefinition> snackProducts;
    std::vector<CustomerOrderProductDefinition> drinkProducts;
    bool allowBurgerOnly = true;
    bool allowBurgerWithDrink = true;
    bool allowBurgerWithSnack = true;
    bool allowBurgerWithSnackAndDrink = true;
    bool allowBurgerWithTwoSnacksAndDrink = true;
    std::string generatedOrderTitlePrefix = DefaultOrderTitle;

    static constexpr const char* DefaultOrderTitle = "套餐";

    const std::vector<CustomerOrderProductDefinition>& BurgerProducts() const { return burgerProducts; }
    const std::vector<CustomerOrderProductDefinition>& SnackProducts() const { return snackProducts; }
    const std::vector<CustomerOrderProductDefinition>& DrinkProducts() const { return drinkProducts; }
    // The generated pool, built first when it is out of date.
    const std::vector<CustomerOrderDefinition>& Orders() const;
    // The number of orders in the generated pool.
    int PossibleOrderCount() const { return static_cast<int>(Orders().size()); }

    // Brings older product content up to date and marks the pool for building.
    bool FinishLoading(std::string& error) override;

    // The settings content authors for the catalogue.
    static void DeclareFields(engine::FieldList<CustomerOrderCatalog>& fields);

private:
    // Builds the pool from the pools and switches, warning about what cannot be generated.
    void RebuildGeneratedOrders() const;

    mutable std::vector<CustomerOrderDefinition> generatedOrders;
    mutable bool generatedOrdersDirty = true;
};

}  // namespace game
