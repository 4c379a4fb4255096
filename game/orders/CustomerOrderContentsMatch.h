#pragma once

namespace game {

// How well a delivered stack's cards fit a product line; compared by number, higher is better.
enum class CustomerOrderContentsMatch : int { None = 0, SameCardsDifferentOrder = 1, ExactOrder = 2 };

}  // namespace game
