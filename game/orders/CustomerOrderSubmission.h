#pragma once

#include "game/orders/CustomerOrderContentsMatch.h"

namespace game {

// What handing one product to a customer came to.
struct CustomerOrderSubmission {
    CustomerOrderContentsMatch contentsMatch = CustomerOrderContentsMatch::None;
    bool submittedProductIsBurger = false;
    bool completedWholeOrder = false;
    // Coins the customer pays now: only on the delivery that completes the order.
    int orderCompletionRewardCoins = 0;
};

}  // namespace game
