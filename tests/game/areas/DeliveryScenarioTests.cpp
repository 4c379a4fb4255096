/*
 * Plays one whole delivery in the full game scene: a product is built for the first customer,
 * dropped on their area, paid for in coin cards, and the customer is replaced after a wait.
 * Everything needed from the order and the cards is read before the drop, because the delivery
 * destroys the cards and removes the customer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/areas/SellArea.h"
#include "game/areas/WaitingAreaProgress.h"
#include "game/cards/CardDraggable.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using game::CardDraggable;
using game::CardType;

using DeliveryScenarioTest = testing_support::GameSceneFixture;

TEST_F(DeliveryScenarioTest, ABurgerBuiltByPointerIsPaidInCoinCardsWhereItIsDropped) {
    auto* manager = scene.FindObjectOfType<game::CustomerOrderPanelManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->ActiveOrderCount(), 3);
    const game::ActiveOrderState& customer = manager->ActiveOrderStates().front();
    // The ID and slot are copied because the customer's entry leaves the active list on delivery,
    // after which the reference no longer stands for them.
    int servedId = customer.runtimeId;
    int servedSlot = customer.sellAreaSlotIndex;
    // With a single product, one delivery completes the order and releases the payment.
    ASSERT_EQ(customer.order->Products().size(), 1u);
    const game::CustomerOrderProductDefinition& burger = customer.order->Products().front();
    ASSERT_TRUE(burger.ShowThirdLevelContents());
    // Burgers of up to four layers tip 2 coins, and cheese adds one.
    const std::map<std::string, int> tips = {
        {"简简单单牛肉堡", 2}, {"蔬菜牛肉堡", 2}, {"番茄牛肉堡", 2}, {"芝士牛肉堡", 3}};
    // An unlisted burger stops the test here with its name, where the lookup below would throw.
    ASSERT_EQ(tips.count(burger.DisplayName()), 1u) << burger.DisplayName();
    int tip = tips.at(burger.DisplayName());
    ASSERT_NE(customer.sellArea->AreaCollider(), nullptr);

    std::vector<CardDraggable*> stack = BuildProductFor(customer);
    ASSERT_FALSE(stack.empty());
    // The price is the sum of the cards' own sell prices, so it has to be taken while they still
    // exist.
    int price = 0;
    for (const CardDraggable* card : stack) {
        price += card->Definition()->SellPrice();
    }
    ASSERT_EQ(testing_support::StackOf(*stack.front()), stack);

    std::vector<CardDraggable*> coinsBefore = Coins();
    // These references turn false when their cards are destroyed, while the plain pointers in the
    // stack would be left dangling.
    std::vector<engine::Ref<CardDraggable>> delivered(stack.begin(), stack.end());
    DeliverTo(customer, stack);
    harness.Step(30);

    for (const auto& card : delivered) {
        EXPECT_FALSE(card) << "the delivered cards leave the table";
    }
    std::vector<CardDraggable*> coins = Coins();
    ASSERT_EQ(coins.size(), coinsBefore.size() + static_cast<std::size_t>(price + tip));
    // Counts the new coins with nothing beneath them, each being the bottom of a pile. The loop
    // skips as many entries as there were coins before, which relies on new coins being listed
    // last. If 8 coins landed in 3 piles, 3 is below 8 and the check passes; 8 separate coins
    // would fail it.
    int piles = 0;
    for (auto coin = coins.begin() + static_cast<std::ptrdiff_t>(coinsBefore.size()); coin != coins.end();
         ++coin) {
        if ((*coin)->IsStacked()) {
            EXPECT_EQ((*coin)->CardBelow()->Definition()->Type(), CardType::Coin);
        } else {
            ++piles;
        }
    }
    EXPECT_LT(piles, price + tip) << "the coins stack where they land";

    // The next customer is not promised at once: the served one's slot shows the countdown to them.
    EXPECT_EQ(manager->ActiveOrderCount(), 2);
    ASSERT_TRUE(manager->HasPendingReplacement());
    EXPECT_EQ(manager->PendingReplacementSlot(), servedSlot);
    const game::WaitingAreaProgress* countdown = manager->PendingReplacementDisplay();
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->IsActiveAndEnabled());
    EXPECT_GT(countdown->Progress01(), 0.0f);

    // The wait passes on the game clock: stepping past it brings the customer into that slot.
    harness.Step(static_cast<int>(std::ceil(manager->PendingReplacementRemainingTime() / harness.frameTime)) + 2);
    // The remaining time was divided by the frame time, rounded up and given two frames more. With
    // 1 second left and frames of 0.02 seconds that makes 52 steps, enough to pass the end despite
    // rounding.
    EXPECT_FALSE(manager->HasPendingReplacement());
    ASSERT_EQ(manager->ActiveOrderCount(), 3);
    // The newcomer is last in the list yet takes the served customer's slot, so a position in the
    // list doesn't tell the slot.
    const game::ActiveOrderState& newcomer = manager->ActiveOrderStates().back();
    EXPECT_NE(newcomer.runtimeId, servedId);
    EXPECT_EQ(newcomer.sellAreaSlotIndex, servedSlot);
}

}  // namespace
