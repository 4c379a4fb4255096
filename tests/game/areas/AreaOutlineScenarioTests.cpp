/*
 * Carries cards across the full game scene and checks which drop targets are ringed while the
 * button is held: the bin, the shops and the customers' delivery areas. Carry leaves a drag open,
 * the ring helpers read the outlines at that moment, and Release ends the drag so that the rings
 * can be checked to disappear. A Carry needs its Release before the next one starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/GarbageAreaSelectionOutline.h"
#include "game/areas/SellAreaSelectionOutline.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/packs/ShopAreaSelectionOutline.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using game::CardDraggable;

// Reads the rings through the outline components themselves, so the tests depend on what would be
// shown and not on the rules that decide it.
class AreaOutlineScenarioTest : public testing_support::GameSceneFixture {
protected:
    const game::CardDefinition* Kind(const std::string& id) { return assets.Find<game::CardDefinition>(id); }

    // Picks the card up by a point of it and carries it a little way, keeping the button held.
    void Carry(engine::Vec2 grip) {
        harness.PointerDown(grip);
        // The small move turns the press into a drag. The tests still assert IsDragging, since a
        // grip that missed the card would leave everything unringed and let the "false" cases pass
        // for nothing.
        harness.PointerMove(grip + engine::Vec2{0.3f, -0.3f});
        harness.Step(2);
    }
    // Lets go 4 units left of the bin and 5 below it, so that the card is put down and not thrown
    // away. The frames afterwards give the outlines time to react.
    void Release() {
        harness.PointerUp(
            harness.GetScene().FindObjectOfType<game::GarbageArea>()->GetTransform().Position().XY() +
            engine::Vec2{-4.0f, -5.0f});
        harness.Step(3);
    }
    bool BinRinged() { return scene.FindObjectOfType<game::GarbageAreaSelectionOutline>()->IsVisible(); }
    // Whether each shop on the table is ringed now.
    std::vector<bool> ShopsRinged() {
        std::vector<bool> ringed;
        for (const auto* outline : scene.FindObjectsOfType<game::ShopAreaSelectionOutline>()) {
            // An outline that is switched on but has no placement draws no ring, so it counts as
            // not ringed.
            ringed.push_back(outline->IsVisible() && !outline->Placements().empty());
        }
        return ringed;
    }
    // The delivery areas ringed now, by customer order in the panel.
    std::vector<bool> AreasRinged() {
        // Entry n belongs to customer n of the manager's list, which lets the burger test compare
        // it with a list built from the orders in the same sequence.
        std::vector<bool> ringed;
        auto* manager = scene.FindObjectOfType<game::CustomerOrderPanelManager>();
        for (const game::ActiveOrderState& customer : manager->ActiveOrderStates()) {
            const auto* outline = customer.sellArea->Owner().GetComponent<game::SellAreaSelectionOutline>();
            // An area without an outline component counts as not ringed.
            ringed.push_back(outline && outline->IsVisible() && !outline->Placements().empty());
        }
        return ringed;
    }
};

TEST_F(AreaOutlineScenarioTest, TheBinIsRingedOnlyForCardsThatMayBeThrownAway) {
    struct Case {
        const char* kind;
        bool binRinged;
    };
    // The two kinds that may be discarded come first. The pan and the stove show that being
    // draggable isn't enough to ring the bin.
    const Case cases[] = {{"lettuce", true}, {"coin", true}, {"frying_pan", false}, {"stove", false}};
    for (const Case& c : cases) {
        CardDraggable* card = LooseCard(Kind(c.kind));
        ASSERT_NE(card, nullptr) << c.kind;
        Carry(Position(*card));
        ASSERT_TRUE(card->IsDragging()) << c.kind;
        EXPECT_EQ(BinRinged(), c.binRinged) << c.kind;
        EXPECT_EQ(AreasRinged(), (std::vector<bool>{false, false, false}))
            << c.kind << " is no customer's product";
        Release();
        EXPECT_FALSE(BinRinged()) << c.kind << " after the drop";
    }
}

TEST_F(AreaOutlineScenarioTest, TheShopsAreRingedWhileCoinsAreCarried) {
    ASSERT_EQ(ShopsRinged().size(), 2u) << "the two shops of the first day";
    struct Case {
        const char* kind;
        bool shopsRinged;
    };
    // Both shops are expected to agree for each kind, so the order in which the scene lists them
    // doesn't matter.
    for (const Case& c : {Case{"coin", true}, Case{"lettuce", false}, Case{"stove", false}}) {
        CardDraggable* card = LooseCard(Kind(c.kind));
        ASSERT_NE(card, nullptr) << c.kind;
        Carry(Position(*card));
        ASSERT_TRUE(card->IsDragging()) << c.kind;
        EXPECT_EQ(ShopsRinged(), (std::vector<bool>{c.shopsRinged, c.shopsRinged})) << c.kind;
        Release();
        EXPECT_EQ(ShopsRinged(), (std::vector<bool>{false, false})) << c.kind << " after the drop";
    }
}

// The expectation is worked out from the customers' orders instead of being fixed, so it holds
// whichever products they ask for.
TEST_F(AreaOutlineScenarioTest, ACarriedBurgerRingsTheCustomersWaitingForABurgerUntilItIsDropped) {
    auto* manager = scene.FindObjectOfType<game::CustomerOrderPanelManager>();
    const std::vector<game::ActiveOrderState>& customers = manager->ActiveOrderStates();
    ASSERT_EQ(customers.size(), 3u);
    std::vector<CardDraggable*> burger = BuildProductFor(customers.front());
    ASSERT_FALSE(burger.empty());
    // A burger is taken by every customer waiting for a burger, exact or not (only the tip differs).
    std::vector<bool> expected;
    for (const game::ActiveOrderState& customer : customers) {
        expected.push_back(customer.order->Products().front().SaleTag() == "汉堡");
    }
    // The burger was built for the first customer, so at least this area must light up. Otherwise
    // a list of nothing but false could match.
    ASSERT_TRUE(expected.front());

    // Grips the first card 0.9 above its centre, because the cards stacked on it may cover the
    // middle and be picked up in its place. The next line checks that the right card was caught.
    Carry(Position(*burger.front()) + engine::Vec2{0.0f, 0.9f});
    ASSERT_TRUE(burger.front()->IsDragging());
    EXPECT_EQ(AreasRinged(), expected);
    EXPECT_TRUE(BinRinged()) << "every card of a burger may be thrown away";
    Release();
    EXPECT_EQ(AreasRinged(), (std::vector<bool>{false, false, false}));
}

}  // namespace
