#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/orders/CustomerOrderDefinition.h"

namespace game {

class CustomerOrderItemUI;
class CustomerPatienceDisplay;
class SellArea;

// One waiting customer: its order, its line in the panel, its delivery area, its patience and what it has
// been handed so far.
struct ActiveOrderState {
    int runtimeId = 0;
    // The order as this customer shows it: the pool order's products under a title with letter and tip.
    std::shared_ptr<const CustomerOrderDefinition> order;
    // The pool order it was drawn from, which decides uniqueness and the replacement.
    const CustomerOrderDefinition* sourceOrder = nullptr;
    int customerSuffixIndex = 0;  // the letter, 0 = A
    engine::Ref<CustomerOrderItemUI> item;
    engine::Ref<SellArea> sellArea;
    int sellAreaSlotIndex = -1;
    engine::Ref<CustomerPatienceDisplay> patienceDisplay;
    bool usesPatience = false;
    std::vector<int> completedProductAmounts;           // per product line, 0 or 1
    std::vector<std::vector<int>> productUnitTipCoins;  // per product line, the tip planned for its unit
    int pendingProductSaleCoins = 0;
    int pendingOrderBonusCoins = 0;
    bool patienceStarted = false;
    float patienceDuration = 0.0f;
    float patienceRemainingTime = 0.0f;
    bool allProductsMatchedExactly = false;

    // The customer's letter, A to Z.
    char Letter() const { return static_cast<char>('A' + customerSuffixIndex); }
    // Whether every product line has been delivered.
    bool IsOrderComplete() const;
    // The tip planned for one unit of a line; 0 when none is planned or the plan is negative.
    int GetPlannedProductUnitTip(int line, int unit) const;
};

}  // namespace game
