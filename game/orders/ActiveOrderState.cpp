/*
 * Answers two questions about a customer's order from its per-line lists, treating an index
 * outside the tip plan as no tip.
 */
#include "game/orders/ActiveOrderState.h"

#include <algorithm>

namespace game {

bool ActiveOrderState::IsOrderComplete() const {
    // An empty list counts as complete, since all_of is true for no elements.
    return std::ranges::all_of(completedProductAmounts, [](int amount) { return amount >= 1; });
}

int ActiveOrderState::GetPlannedProductUnitTip(int line, int unit) const {
    if (line < 0 || line >= static_cast<int>(productUnitTipCoins.size())) {
        return 0;
    }
    const std::vector<int>& units = productUnitTipCoins[line];
    return unit >= 0 && unit < static_cast<int>(units.size()) ? std::max(0, units[unit]) : 0;
}

}  // namespace game
