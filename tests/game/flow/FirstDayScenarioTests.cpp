#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/areas/GarbageArea.h"
#include "game/cards/CardDefinition.h"
#include "game/day/DayEndManager.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/day/SceneCardCounter.h"
#include "game/flow/GameSceneManager.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/packs/CardPackInteraction.h"
#include "game/packs/ShopArea.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/StartingTable.h"

namespace {

using engine::Vec2;
using game::CardDraggable;

// A new game on the shipped content, played with the pointer alone from the starting pack to day 2.
class FirstDayScenarioTest : public testing_support::GameSceneFixture {
protected:
    void SetUp() override {
        LoadNewGame();
        harness.Step();
    }

    const game::CardDefinition* Kind(const std::string& id) { return assets.Find<game::CardDefinition>(id); }
    // A card of the kind lying alone, taken off the top of a pile of its kind to a free spot when needed.
    CardDraggable* Single(const std::string& id) {
        for (CardDraggable* card : CardDraggable::LiveCards()) {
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
    // A point on the table below the drop line, well clear of every card, pack and area.
    Vec2 FreeSpot() {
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
    // How many cards of each kind lie on the table.
    static std::map<std::string, int> KindsOnTheTable() {
        std::map<std::string, int> kinds;
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            ++kinds[card->Definition()->DisplayName()];
        }
        return kinds;
    }
    // Picks a stack up by the uncovered top edge of its bottom card and lets go with the pointer at `to`.
    void Carry(CardDraggable& bottom, Vec2 to) {
        harness.Drag(Position(bottom) + Vec2{0.0f, 0.9f}, to, 8);
        harness.Step(10);
    }
    // Lays raw beef on the cookware stack and waits for the steak.
    CardDraggable* CookSteak(CardDraggable& stove) {
        CardDraggable* beef = Single("raw_beef");
        if (!beef) {
            return nullptr;
        }
        harness.Drag(Position(*beef), Position(*stove.TopCard()));
        harness.Step(5 * 60 + 20);  // five seconds of cooking
        CardDraggable* top = stove.TopCard();
        EXPECT_EQ(top->Definition(), Kind("steak"));
        return top;
    }
    // Builds the plain beef burger by pointer and hands it to the first customer; the coins it paid.
    int ServeABurger(CardDraggable& stove) {
        CardDraggable* steak = CookSteak(stove);
        CardDraggable* bottom = Single("bread_bottom");
        CardDraggable* top = Single("bread_top");
        if (!steak || !bottom || !top) {
            return 0;
        }
        std::vector<CardDraggable*> burger{bottom, steak, top};
        testing_support::StackByPointer(harness, burger, 10);
        EXPECT_EQ(testing_support::StackOf(*bottom), burger);
        size_t coinsBefore = Coins().size();
        engine::Ref<CardDraggable> delivered(bottom);
        DeliverTo(CustomerFor("简简单单牛肉堡"), burger);
        harness.Step(30);
        EXPECT_FALSE(delivered) << "the burger left the table";
        return static_cast<int>(Coins().size() - coinsBefore);
    }
    // The customer waiting longest for the burger of that name, else the one waiting longest.
    const game::ActiveOrderState& CustomerFor(const std::string& burger) {
        const auto& waiting = scene.FindObjectOfType<game::CustomerOrderPanelManager>()->ActiveOrderStates();
        for (const game::ActiveOrderState& customer : waiting) {
            if (customer.order->Products().front().DisplayName() == burger) {
                return customer;
            }
        }
        return waiting.front();
    }
    // Carries coin piles onto the shop until it hands out a pack, and opens the pack by taps.
    void BuyAndOpenAPack(game::ShopArea& shop) {
        int bought = game::ShopArea::CompletedCardPackPurchaseCount();
        Vec2 at = shop.AreaCollider()->GetBounds().center.XY();
        for (int tries = 0; tries < 10 && game::ShopArea::CompletedCardPackPurchaseCount() == bought; ++tries) {
            std::vector<CardDraggable*> coins = Coins();
            ASSERT_FALSE(coins.empty()) << "the coins ran out before the pack was paid";
            Carry(*coins.front()->BottomCard(), at);
        }
        ASSERT_EQ(game::ShopArea::CompletedCardPackPurchaseCount(), bought + 1);
        harness.Step(60);  // the pack lands
        ASSERT_EQ(game::CardPackInteraction::RegisteredPacks().size(), 1u);
        testing_support::OpenEveryPack(harness);
    }
};

TEST_F(FirstDayScenarioTest, FromTheStartingPackThroughTheFirstDayEndIntoDayTwo) {
    auto* clock = game::MoonYearProgressBar::Instance();
    auto* counter = game::SceneCardCounter::Instance();
    auto* dayEnd = scene.FindObjectOfType<game::DayEndManager>();
    auto* flow = scene.FindObjectOfType<game::GameSceneManager>();
    auto* shop = scene.Find("First Shop")->GetComponent<game::ShopArea>();
    ASSERT_TRUE(clock && counter && dayEnd && flow && shop);
    ASSERT_TRUE(flow->HasGameStarted());
    ASSERT_TRUE(CardDraggable::LiveCards().empty()) << "the table starts with the starting pack alone";

    testing_support::OpenEveryPack(harness);
    const std::map<std::string, int> starting{{"炉灶", 1}, {"平底锅", 1}, {"牛肉(生)", 2}, {"面包(上)", 1},
                                              {"面包(下)", 1}};
    ASSERT_EQ(KindsOnTheTable(), starting);

    CardDraggable* stove = Single("stove");
    ASSERT_NE(stove, nullptr);
    testing_support::StackByPointer(harness, {stove, Single("frying_pan")});
    // Each order pays for the next pack, whose six ingredients more than make up for the three the burger
    // took: after the third the warehouse overflows.
    for (int order = 1; order <= 3; ++order) {
        SCOPED_TRACE(order);
        EXPECT_GE(ServeABurger(*stove), shop->RemainingPrice()) << "the order pays for a pack";
        BuyAndOpenAPack(*shop);
    }
    harness.Step(10);
    const int capacity = counter->IngredientCardLimit();
    ASSERT_GT(counter->IngredientCount(), capacity);
    ASSERT_FALSE(flow->IsGameOver());

    harness.KeyDown("Tab");  // the day's rest at the highest speed
    harness.KeyUp("Tab");
    harness.KeyDown("Tab");
    harness.KeyUp("Tab");
    for (int frame = 0; frame < 120 * 60 && !clock->IsWaitingForContinue(); ++frame) {
        harness.Step();
    }
    ASSERT_TRUE(clock->IsWaitingForContinue());
    ASSERT_TRUE(dayEnd->IsWaitingForDiscard());
    EXPECT_TRUE(Find("Canvas/Day End/Discard Panel")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Day End/Go On Panel")->ActiveSelf());

    Vec2 bin = scene.Find("Garbage Bin")->GetTransform().Position().XY();
    const int surplus = counter->IngredientCount() - capacity;
    for (int discarded = 0; discarded < surplus; ++discarded) {
        CardDraggable* card = nullptr;
        for (CardDraggable* c : CardDraggable::LiveCards()) {
            card = c->Definition()->Type() == game::CardType::Ingredient && c->IsTopOfStack() ? c : card;
        }
        ASSERT_NE(card, nullptr);
        harness.Drag(Position(*card), bin, 8);
        harness.Step(10);  // the counter's next recount
    }
    EXPECT_EQ(counter->IngredientCount(), capacity);
    EXPECT_FALSE(dayEnd->IsWaitingForDiscard());
    ASSERT_TRUE(Find("Canvas/Day End/Go On Panel")->ActiveSelf());

    Click("Canvas/Day End/Go On Panel/Continue Button");
    harness.Step(60);
    EXPECT_FALSE(dayEnd->IsDayEndActive());
    EXPECT_EQ(clock->CurrentMoonYear(), 2);
    EXPECT_FALSE(game::MoonYearProgressBar::IsPaused());
    EXPECT_GT(clock->ElapsedSeconds(), 0.0f) << "day 2 runs";
    EXPECT_FALSE(flow->IsGameOver());
}

}  // namespace
