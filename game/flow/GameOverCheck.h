#pragma once

namespace game {

// What the game-over test reads from the table: the player is stuck when no pack is left to open, the
// coins and everything sellable cannot pay the shop's remaining price, and no burger can be closed.
struct GameOverCheck {
    bool hasActivePack = false;
    int coins = 0;
    int sellableValue = 0;
    int remainingPrice = 0;
    bool hasBreadTop = false;
    bool hasBreadBottom = false;

    // Whether the player can no longer make progress.
    bool IsLost() const {
        int price = remainingPrice > 0 ? remainingPrice : 0;
        return !hasActivePack && coins + sellableValue < price && !(hasBreadTop && hasBreadBottom);
    }
};

}  // namespace game
