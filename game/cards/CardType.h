#pragma once

namespace game {

// Category of a card kind; stored as its number.
enum class CardType : int { Ingredient = 0, Coin = 1, Cookware = 2, Product = 3, Other = 4 };

}  // namespace game
