#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/AssetRegistry.h"
#include "game/areas/SellArea.h"
#include "game/cards/CardDraggable.h"
#include "game/orders/CustomerOrderCatalog.h"
#include "game/orders/CustomerOrderDefinition.h"
#include "game/orders/CustomerOrderPanel.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "tests/support/SceneFixture.h"

namespace testing_support {

// A table with customers built in code on the game's content (its card kinds and templates, the delivery
// area and the order panel's lines): a camera, the stacking rules, the stack namer, an order panel and a
// manager over a row of delivery slots. Randomness is seeded.
class CustomerTableTest : public SceneFixture {
protected:
    void SetUp() override;

    const game::CardDefinition* Kind(const std::string& id) const;
    int Price(const std::vector<std::string>& kinds) const;
    game::CardDraggable& MakeCard(const std::string& kind, engine::Vec2 position);
    // A stack of these kinds, bottom first, its bottom card at `position`.
    std::vector<game::CardDraggable*> MakeStack(const std::vector<std::string>& kinds, engine::Vec2 position);
    // A product line made of one card of each kind; a burger shows its cards.
    game::CustomerOrderProductDefinition Product(const std::string& name, const std::string& tag, bool burger,
                                                 const std::vector<std::string>& kinds) const;
    // An order kept by the fixture, so that it outlives the customers made from it.
    const game::CustomerOrderDefinition* Order(const std::string& title,
                                               std::vector<game::CustomerOrderProductDefinition> products);
    // The manager over `slots` slots in a row along the top of the table, configured before it wakes.
    game::CustomerOrderPanelManager& MakeManager(
        int slots, const std::function<void(game::CustomerOrderPanelManager&)>& configure = {});

    const game::ActiveOrderState& Customer(int index) const { return manager->ActiveOrderStates().at(index); }
    game::SellArea& AreaOf(int index) const { return *Customer(index).sellArea.Get(); }
    static int CoinCards();
    static engine::Vec2 SlotPosition(int slot) { return {-8.0f + 3.6f * static_cast<float>(slot), 3.1f}; }

    engine::AssetRegistry& assets = SharedAssets();
    game::CustomerOrderCatalog catalog;
    std::vector<std::unique_ptr<game::CustomerOrderDefinition>> orders;
    game::CustomerOrderPanel* panel = nullptr;
    game::CustomerOrderPanelManager* manager = nullptr;

private:
    static engine::AssetRegistry& SharedAssets();
};

}  // namespace testing_support
