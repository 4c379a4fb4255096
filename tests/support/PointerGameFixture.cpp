/*
 * Plays whole moves of the game through pointer input, such as cooking a steak, serving a burger
 * or buying a pack. Each move looks up where the cards lie now, drags, and then steps frames so
 * the game can settle before the next move. The moves share one scene, so each starts from the
 * table the last one left. When Single finds no card it fails the test and returns null, which
 * CookSteak passes on and ServeABurgerWith turns into 0 coins.
 */
#include "tests/support/PointerGameFixture.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/day/SceneCardCounter.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/packs/CardPackInteraction.h"
#include "tests/support/CardStacks.h"
#include "tests/support/StartingTable.h"

namespace testing_support {

using engine::Vec2;
using game::CardDraggable;

CardDraggable* PointerGameFixture::Single(const std::string& id) {
    for (CardDraggable* card : CardDraggable::LiveCards()) {
        // A card with others on it is passed over, since dragging it would carry those along.
        if (card->Definition() == Kind(id) && card->IsTopOfStack()) {
            if (card->IsStacked()) {
                harness.Drag(Position(*card), FreeSpot(), 8);
                harness.Step(10);
            }
            return card;
        }
    }
    ADD_FAILURE() << "no " << id << " on the table";
    return nullptr;
}

Vec2 PointerGameFixture::FreeSpot() {
    // Tries whole-unit points from y = 1 down to -4 and x = -9 up to 9, and takes the first that
    // is more than 2.8 from each card, pack and shop centre. The 9.5 bound lets x = 9 in.
    for (float y = 1.0f; y > -5.0f; y -= 1.0f) {
        for (float x = -9.0f; x < 9.5f; x += 1.0f) {
            bool clear = true;
            for (CardDraggable* card : CardDraggable::LiveCards()) {
                clear = clear && (Position(*card) - Vec2{x, y}).Magnitude() > 2.8f;
            }
            for (game::CardPackInteraction* pack : game::CardPackInteraction::RegisteredPacks()) {
                clear = clear && (pack->GetTransform().Position().XY() - Vec2{x, y}).Magnitude() > 2.8f;
            }
            for (const auto& shop : game::ShopArea::AllAreas()) {
                clear = clear && (shop->GetTransform().Position().XY() - Vec2{x, y}).Magnitude() > 2.8f;
            }
            if (clear) {
                return {x, y};
            }
        }
    }
    ADD_FAILURE() << "the table is full";
    return {};
}

std::map<std::string, int> PointerGameFixture::KindsOnTheTable() {
    std::map<std::string, int> kinds;
    for (CardDraggable* card : CardDraggable::LiveCards()) {
        ++kinds[card->Definition()->DisplayName()];
    }
    return kinds;
}

void PointerGameFixture::Carry(CardDraggable& bottom, Vec2 to) {
    // The grab point is 0.9 above the centre, because a card lying on top covers the centre and
    // would be picked up instead.
    harness.Drag(Position(bottom) + Vec2{0.0f, 0.9f}, to, 8);
    harness.Step(10);
}

CardDraggable* PointerGameFixture::CookSteak(CardDraggable& stove) {
    CardDraggable* beef = Single("raw_beef");
    if (!beef) {
        return nullptr;
    }
    harness.Drag(Position(*beef), Position(*stove.TopCard()));
    // At the default frame time this is 300 frames of cooking plus 20 to spare.
    harness.Step(5 * 60 + 20);  // five seconds of cooking
    // The result is read from the top of the stack, not through `beef`, because cooking changes
    // what lies there.
    CardDraggable* top = stove.TopCard();
    EXPECT_EQ(top->Definition(), Kind("steak"));
    return top;
}

int PointerGameFixture::ServeABurgerWith(CardDraggable* steak) {
    CardDraggable* bottom = Single("bread_bottom");
    CardDraggable* top = Single("bread_top");
    if (!steak || !bottom || !top) {
        return 0;
    }
    std::vector<CardDraggable*> burger{bottom, steak, top};
    StackByPointer(harness, burger, 10);
    EXPECT_EQ(StackOf(*bottom), burger);
    // Counted just before delivery, so that only the payment shows: 4 coin cards before and 7
    // after give 3.
    size_t coinsBefore = Coins().size();
    // The reference can still be tested once the card is gone, which a plain pointer could not.
    engine::Ref<CardDraggable> delivered(bottom);
    DeliverTo(CustomerFor("简简单单牛肉堡"), burger);
    harness.Step(30);
    EXPECT_FALSE(delivered) << "the burger left the table";
    return static_cast<int>(Coins().size() - coinsBefore);
}

const game::ActiveOrderState& PointerGameFixture::CustomerFor(const std::string& burger) {
    const auto& waiting = scene.FindObjectOfType<game::CustomerOrderPanelManager>()->ActiveOrderStates();
    for (const game::ActiveOrderState& customer : waiting) {
        if (customer.order->Products().front().DisplayName() == burger) {
            return customer;
        }
    }
    // Stands in when no order matches, so at least one customer has to be waiting.
    return waiting.front();
}

void PointerGameFixture::BuyAndOpenAPack(game::ShopArea& shop) {
    int bought = game::ShopArea::CompletedCardPackPurchaseCount();
    Vec2 at = shop.AreaCollider()->GetBounds().center.XY();
    // Stops as soon as the purchase count moves, and after ten carries at the latest, so a shop
    // that does not sell cannot hang the test.
    for (int tries = 0; tries < 10 && game::ShopArea::CompletedCardPackPurchaseCount() == bought; ++tries) {
        std::vector<CardDraggable*> coins = Coins();
        ASSERT_FALSE(coins.empty()) << "the coins ran out before the pack was paid";
        // The coin found may lie inside a pile; carrying the bottom card brings the entire pile.
        Carry(*coins.front()->BottomCard(), at);
    }
    ASSERT_EQ(game::ShopArea::CompletedCardPackPurchaseCount(), bought + 1);
    harness.Step(60);  // the pack lands
    // Exactly one pack is expected, so a pack lying on the table before the purchase fails here
    // too.
    ASSERT_EQ(game::CardPackInteraction::RegisteredPacks().size(), 1u);
    OpenEveryPack(harness);
}

void PointerGameFixture::DiscardDownToCapacity() {
    const game::SceneCardCounter* counter = game::SceneCardCounter::Instance();
    ASSERT_NE(counter, nullptr);
    Vec2 bin = scene.Find("Garbage Bin")->GetTransform().Position().XY();
    // Fixed before the loop: 23 cards against a limit of 20 mean three discards, and a count at or
    // under the limit means none.
    const int surplus = counter->IngredientCount() - counter->IngredientCardLimit();
    for (int discarded = 0; discarded < surplus; ++discarded) {
        CardDraggable* card = nullptr;
        for (CardDraggable* c : CardDraggable::LiveCards()) {
            // Keeps the last match in the list, and searches again on each pass because the
            // previous card went to the bin.
            card = c->Definition()->Type() == game::CardType::Ingredient && c->IsTopOfStack() ? c : card;
        }
        ASSERT_NE(card, nullptr);
        harness.Drag(Position(*card), bin, 8);
        harness.Step(10);  // the counter's next recount
    }
}

}  // namespace testing_support
