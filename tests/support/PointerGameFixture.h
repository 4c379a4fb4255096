#pragma once

#include <map>
#include <string>

#include "engine/core/Math.h"
#include "game/cards/CardDefinition.h"
#include "game/cards/CardDraggable.h"
#include "game/orders/ActiveOrderState.h"
#include "game/packs/ShopArea.h"
#include "tests/support/GameSceneFixture.h"

namespace testing_support {

// The shipped game played with the pointer alone: the moves a player makes on the table, from finding a
// card to serving a burger and buying a pack. The tests load the scene themselves.
class PointerGameFixture : public GameSceneFixture {
protected:
    const game::CardDefinition* Kind(const std::string& id) { return assets.Find<game::CardDefinition>(id); }
    // A card of the kind lying alone, taken off the top of a pile of its kind to a free spot when needed.
    game::CardDraggable* Single(const std::string& id);
    // A point on the table below the drop line, well clear of every card, pack and area.
    engine::Vec2 FreeSpot();
    // How many cards of each kind lie on the table.
    static std::map<std::string, int> KindsOnTheTable();
    // Picks a stack up by the uncovered top edge of its bottom card and lets go with the pointer at `to`.
    void Carry(game::CardDraggable& bottom, engine::Vec2 to);
    // Lays raw beef on the cookware stack and waits for the steak.
    game::CardDraggable* CookSteak(game::CardDraggable& stove);
    // Builds the plain beef burger around the steak by pointer and hands it to the customer waiting for
    // one (else the one waiting longest); the coins it paid.
    int ServeABurgerWith(game::CardDraggable* steak);
    int ServeABurger(game::CardDraggable& stove) { return ServeABurgerWith(CookSteak(stove)); }
    // The customer waiting longest for the burger of that name, else the one waiting longest.
    const game::ActiveOrderState& CustomerFor(const std::string& burger);
    // Carries coin piles onto the shop until it hands out a pack, and opens the pack by taps.
    void BuyAndOpenAPack(game::ShopArea& shop);
    // Throws ingredient cards off the tops of their stacks into the bin until the warehouse holds the rest.
    void DiscardDownToCapacity();
};

}  // namespace testing_support
