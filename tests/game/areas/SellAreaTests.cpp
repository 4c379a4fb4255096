/*
 * Tests what a customer's area does with the stacks handed to it: it takes a product that the
 * order still needs, holds back the money until the order is complete, then pays everything at
 * once and retires. Refused stacks must stay as they were, and the lookup by overlap must choose
 * one area when several lie under a card. SetUp puts in place one customer ordering a burger and a
 * cola, so it takes two deliveries to complete the order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "game/areas/SellArea.h"
#include "tests/game/orders/CustomerTable.h"
#include "tests/support/CardStacks.h"

namespace {

using game::CardDraggable;
using game::SellArea;
using testing_support::StackOf;
using Kinds = std::vector<std::string>;

// Listed from the bottom card to the top one, and used both as the product's recipe and as the
// stack delivered for it.
const Kinds SimpleBurger{"bread_bottom", "steak", "bread_top"};

class SellAreaTest : public testing_support::CustomerTableTest {
protected:
    void SetUp() override {
        CustomerTableTest::SetUp();
        // With no chance of a tip on snacks and drinks the cola adds only its price, which makes
        // the reward exact.
        MakeManager(5, [](game::CustomerOrderPanelManager& m) { m.snackAndDrinkTipChance = 0.0f; });
        burgerAndCola = Order("套餐", {Product("简简单单牛肉堡", "汉堡", true, SimpleBurger),
                                       Product("可乐", "可乐", false, {"cola"})});
        // Sets the order directly, so that the tests know what the customer wants.
        ASSERT_TRUE(manager->SetActiveOrderBatch({burgerAndCola}));
        harness.Step();
    }

    const game::CustomerOrderDefinition* burgerAndCola = nullptr;
};

// The cola is delivered first and must pay nothing, and the burger then releases the money for
// both.
TEST_F(SellAreaTest, TheCompletingDeliveryPaysCoinCardsThatStackAndTheAreaFadesAway) {
    // The second case asks for 0.05 seconds but expects 0.1, so very short delays are raised to
    // that minimum.
    struct Case {
        float cleanupDelay;
        float destroyedAfter;
    };
    for (Case c : {Case{2.0f, 2.0f}, Case{0.05f, 0.1f}}) {
        // The first case uses the order from SetUp. Completing it leaves no customer, so the
        // second case has to bring in a new one.
        if (manager->ActiveOrderCount() == 0) {
            ASSERT_TRUE(manager->SetActiveOrderBatch({burgerAndCola}));
        }
        SellArea& area = AreaOf(0);
        area.completedOrderCleanupDelay = c.cleanupDelay;
        int coinsBefore = CoinCards();

        std::vector<CardDraggable*> cola = MakeStack({"cola"}, {0.0f, -3.0f});
        engine::Ref<CardDraggable> colaRef(cola.front());
        ASSERT_TRUE(area.SellCards(cola));
        // A sold card is switched off at once but destroyed only in the following step, where its
        // reference turns false.
        EXPECT_FALSE(cola.front()->Owner().ActiveSelf());
        EXPECT_EQ(CoinCards(), coinsBefore) << "nothing is paid before the order is complete";
        EXPECT_TRUE(harness.Log().Contains(engine::LogLevel::Information,
                                           "商品提交成功（标签“可乐”）：本次商品售价 " +
                                               std::to_string(Price({"cola"})) +
                                               " 金币已暂存，订单完成前不发放金币。"));
        harness.Step();
        EXPECT_FALSE(colaRef);

        std::vector<CardDraggable*> burger = MakeStack(SimpleBurger, {4.0f, -3.0f});
        ASSERT_TRUE(area.SellCards(burger));
        // The stacks' sell prices plus the burger's tip of 2; the drink planned none.
        int reward = Price(SimpleBurger) + Price({"cola"}) + 2;
        EXPECT_EQ(CoinCards(), coinsBefore + reward);
        EXPECT_TRUE(harness.Log().Contains(engine::LogLevel::Information,
                                           "订单完成（最后提交标签“汉堡”）：统一获得 " +
                                               std::to_string(reward) +
                                               " 金币，其中包含整单商品售价与最终小费。"));
        std::vector<CardDraggable*> coins;
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            if (card->Definition() == Kind("coin")) {
                coins.push_back(card);
            }
        }
        ASSERT_FALSE(coins.empty());
        // Each coin appears at the spawn point and joins the pile it overlaps there, if any.
        int piles = 0;
        for (CardDraggable* coin : coins) {
            if (coin->IsStacked()) {
                EXPECT_EQ(coin->CardBelow()->Definition(), Kind("coin"));
            } else {
                // A coin with nothing beneath it has stayed exactly at the spawn point. Fewer
                // piles than coins means that the others joined one.
                ++piles;
                EXPECT_EQ(coin->GetTransform().Position(), area.coinSpawnPoint->GetTransform().Position());
            }
        }
        EXPECT_LT(piles, reward) << "the coins land on each other";

        // Retiring comes well before destruction: the area leaves the list and stops being drawn
        // at once, while its object lives on until the delay has passed.
        EXPECT_TRUE(area.IsRetired());
        EXPECT_EQ(std::ranges::find(SellArea::AllAreas(), engine::Ref<SellArea>(&area)),
                  SellArea::AllAreas().end());
        // The argument includes inactive children, so a hidden part can't keep its renderer on.
        for (engine::Renderer* renderer : area.Owner().GetComponentsInChildren<engine::Renderer>(true)) {
            EXPECT_FALSE(renderer->Enabled());
        }
        engine::Ref<SellArea> retired(&area);
        // Checks both sides of the moment of destruction. At 0.02 seconds a frame, 2 seconds are
        // 100 frames: the area must still exist after 98 and be gone after 102.
        harness.Step(static_cast<int>(c.destroyedAfter / harness.frameTime) - 2);
        EXPECT_TRUE(retired) << c.cleanupDelay;
        harness.Step(4);
        EXPECT_FALSE(retired) << c.cleanupDelay;
        // The next case collects all live coins, so those left here would be counted among its
        // own.
        for (CardDraggable* coin : coins) {
            coin->Owner().SetActive(false);
            scene.Destroy(coin->Owner());
        }
        harness.Step();
    }
}

// The three stacks fail for different reasons: a card without a kind has no price, steak with
// cheese is no complete product, and fries are a product nobody ordered. Only the first is logged
// as an error, as the other two can happen in normal play.
TEST_F(SellAreaTest, ARefusedStackStaysOnTheTableAndTheReasonIsLogged) {
    SellArea& area = AreaOf(0);
    std::string title = Customer(0).order->Title();
    struct Case {
        Kinds stack;
        bool blankCard;  // the middle card has no kind
        engine::LogLevel level;
        std::string message;
    };
    const std::string refusal = "出售失败：区域“" + title + "”中没有符合出售条件、尚未完成且出售标签为“";
    for (const Case& c : {
             Case{SimpleBurger, true, engine::LogLevel::Error,
                  "出售失败：卡牌“Mystery”没有 CardDefinition，无法计算出售价格。"},
             Case{{"steak", "cheese"}, false, engine::LogLevel::Information, refusal + "卡牌堆”的商品。"},
             Case{{"fries"}, false, engine::LogLevel::Information, refusal + "薯条”的商品。"},
         }) {
        std::vector<CardDraggable*> stack = MakeStack(c.stack, {0.0f, -3.0f});
        if (c.blankCard) {
            stack[1]->SetDefinition(nullptr);
            // Without a kind the card has no display name, so the message falls back on the name
            // of its object.
            stack[1]->Owner().SetName("Mystery");
        }
        harness.Log().Clear();
        EXPECT_FALSE(area.SellCards(stack)) << c.message;
        EXPECT_TRUE(harness.Log().Contains(c.level, c.message)) << c.message;
        EXPECT_EQ(StackOf(*stack.front()), stack) << "the stack is left as it was";
        harness.Step();
        for (CardDraggable* card : stack) {
            EXPECT_TRUE(card->Owner().ActiveSelf());
        }
        EXPECT_FALSE(area.IsRetired());
        // No money may be set aside for a refused stack, since it would be paid out when the order
        // is completed.
        EXPECT_EQ(Customer(0).pendingProductSaleCoins, 0);
    }
}

// When areas overlap, the one registered last wins. Retiring it must uncover the one beneath, so a
// served customer can't catch cards meant for a neighbour.
TEST_F(SellAreaTest, TheDraggedCardOverlapsTheLastRegisteredArea) {
    ASSERT_TRUE(manager->SetActiveOrderBatch({burgerAndCola, burgerAndCola}));
    SellArea& first = AreaOf(0);
    SellArea& second = AreaOf(1);
    // Shifted by just half a unit, so that a card at the first area's centre lies over both.
    second.GetTransform().SetPosition(first.GetTransform().Position() + engine::Vec3{0.5f, 0.0f, 0.0f});
    CardDraggable& card = MakeCard("cola", first.GetTransform().Position().XY());
    EXPECT_EQ(SellArea::FindOverlappingArea(card.Collider()), &second);
    second.RetireAfterCompletedOrder();
    EXPECT_EQ(SellArea::FindOverlappingArea(card.Collider()), &first);
    card.GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
    EXPECT_EQ(SellArea::FindOverlappingArea(card.Collider()), nullptr);
    // A card without a collider overlaps nothing, and the lookup accepts null for it.
    EXPECT_EQ(SellArea::FindOverlappingArea(nullptr), nullptr);
}

// Refusing a sale must not use up the drop. The steak alone is no product the customer wants, so
// the table should go on and stack it on the bread lying inside the area.
TEST_F(SellAreaTest, AStackTheAreaRefusesStillStacksOnTheCardUnderThePointer) {
    engine::Vec2 areaCentre = AreaOf(0).GetTransform().Position().XY();
    CardDraggable& bread = MakeCard("bread_bottom", areaCentre);
    CardDraggable& steak = MakeCard("steak", {0.0f, -3.0f});
    harness.Step();
    harness.Drag({0.0f, -3.0f}, areaCentre);
    harness.Step(30);
    EXPECT_FALSE(AreaOf(0).IsRetired());
    EXPECT_TRUE(steak.Owner().ActiveSelf()) << "the customer did not take it";
    // Asserted first because the line below needs a card underneath to compare with.
    ASSERT_TRUE(steak.IsStacked()) << "a refused stack goes on to the table's own drop";
    EXPECT_EQ(steak.CardBelow(), &bread);
}

}  // namespace
