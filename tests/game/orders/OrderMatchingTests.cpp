/*
 * Delivers card stacks to waiting customers and checks who takes them, how well they match and
 * what is paid. A test seats a fixed batch, hands over a stack through Deliver or asks the matcher
 * directly, and reads the outcome, the completion events and the customers left. Burgers are
 * accepted even when wrong, other products are refused unless their cards fit, and payment waits
 * for the last product of the order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/orders/CustomerOrderContentsMatcher.h"
#include "game/orders/CustomerOrderItemUI.h"
#include "game/orders/CustomerOrderProductUI.h"
#include "tests/game/orders/CustomerTable.h"

namespace {

using game::CardDraggable;
using game::CustomerOrderContentsMatch;
using game::CustomerOrderDefinition;
using game::CustomerOrderSubmission;
using Kinds = std::vector<std::string>;

const Kinds Cheeseburger{"bread_bottom", "steak", "cheese", "bread_top"};

class OrderMatchingTest : public testing_support::CustomerTableTest {
protected:
    void SetUp() override {
        CustomerTableTest::SetUp();
        // A tip chance of 1 takes the luck out: a snack or a drink adds exactly 1 coin, so totals
        // can be written as fixed numbers.
        MakeManager(5, [](game::CustomerOrderPanelManager& m) {
            m.snackAndDrinkTipChance = 1.0f;
            m.snackAndDrinkTipCoins = 1;
        });
        manager->OrderCompleted.Subscribe(
            [this](const CustomerOrderDefinition& order) { completed.push_back(order.Title()); });
        manager->OrderCompletedWithQuality.Subscribe(
            [this](const CustomerOrderDefinition&, bool exact) { qualities.push_back(exact); });
    }

    // Hands a stack of these kinds, worth their sell prices, to a customer (any customer for id 0).
    bool Deliver(int runtimeId, const std::string& tag, const Kinds& kinds,
                 CustomerOrderSubmission& outcome) {
        // A new stack is laid down for each attempt, so a retry does not reuse cards that were
        // already handed in. Customer ids start above 0, which leaves 0 free to mean any customer.
        std::vector<CardDraggable*> stack = MakeStack(kinds, {0.0f, -2.0f});
        return runtimeId > 0
                   ? manager->TrySubmitProductForOrderBySaleTag(runtimeId, tag, stack, Price(kinds), outcome)
                   : manager->TrySubmitActiveProduct(tag, stack, outcome);
    }

    std::vector<std::string> completed;
    std::vector<bool> qualities;
};

// An exact burger pays its cards plus the planned tip, here 3. An inexact one still completes the
// order but pays only for the cards in the stack, not for those the order lists.
TEST_F(OrderMatchingTest, ABurgerStackIsTakenExactOrInexactAndPaysTipsOnlyWhenExact) {
    struct Case {
        const char* what;
        Kinds stack;
        bool exact;
    };
    const CustomerOrderDefinition* order =
        Order("芝士套餐", {Product("芝士牛肉堡", "汉堡", true, Cheeseburger)});
    for (const Case& c :
         {Case{"as listed", Cheeseburger, true},
          Case{"fillings in another order", {"bread_bottom", "cheese", "steak", "bread_top"}, true},
          Case{"one wrong card", {"bread_bottom", "steak", "lettuce", "bread_top"}, false},
          Case{"a card missing", {"bread_bottom", "steak", "bread_top"}, false},
          Case{"a card too many", {"bread_bottom", "steak", "cheese", "cheese", "bread_top"}, false}}) {
        // A finished order leaves the table empty and a batch is not refilled, so the customer is
        // seated anew for each case.
        ASSERT_TRUE(manager->SetActiveOrderBatch({order})) << c.what;
        // A four-layer burger with cheese plans 2 + 1 coins of tip.
        EXPECT_EQ(Customer(0).order->Title(),
                  "芝士套餐 " + std::string(1, Customer(0).Letter()) + "\n(小费:3)");
        completed.clear();
        qualities.clear();
        CustomerOrderSubmission outcome;
        ASSERT_TRUE(Deliver(Customer(0).runtimeId, "汉堡", c.stack, outcome)) << c.what;
        // ExactOrder says that the cards are the right ones, not that they lie in the listed
        // order: swapping cheese and steak still gives it.
        EXPECT_EQ(outcome.contentsMatch,
                  c.exact ? CustomerOrderContentsMatch::ExactOrder : CustomerOrderContentsMatch::None)
            << c.what;
        EXPECT_TRUE(outcome.submittedProductIsBurger);
        EXPECT_TRUE(outcome.completedWholeOrder) << c.what;
        EXPECT_EQ(outcome.orderCompletionRewardCoins, Price(c.stack) + (c.exact ? 3 : 0)) << c.what;
        EXPECT_EQ(qualities, std::vector<bool>{c.exact}) << c.what;
        EXPECT_EQ(manager->ActiveOrderCount(), 0) << c.what;
    }
}

// Pairs each card with one content that accepts it, in any order, and needs both sides used up.
// Two steaks against one steak and a cheese with alternatives fail, because the second steak fits
// nothing that is left. One fries for two fails as well.
TEST_F(OrderMatchingTest, CardsPairWithContentsInAnyOrderAndAlternativesStandIn) {
    game::CustomerOrderProductDefinition withAlternative = Product("随意堡", "汉堡", true, Cheeseburger);
    // Content 2 is the cheese of the burger, which may now also be lettuce or tomato. Lettuce
    // lying below the steak still pairs with it, as position plays no part.
    withAlternative.contents[2].alternativeCardDefinitions = {Kind("lettuce"), Kind("tomato")};
    game::CustomerOrderProductDefinition doubleSteak =
        Product("双层堡", "汉堡", true, {"bread_bottom", "steak", "steak", "bread_top"});
    game::CustomerOrderProductDefinition twoFries = Product("大份薯条", "薯条", false, {"fries", "fries"});
    struct Case {
        const game::CustomerOrderProductDefinition* product;
        Kinds stack;
        bool exact;
    };
    for (const Case& c : {Case{&withAlternative, {"bread_bottom", "steak", "tomato", "bread_top"}, true},
                          Case{&withAlternative, {"bread_bottom", "lettuce", "steak", "bread_top"}, true},
                          Case{&withAlternative, {"bread_bottom", "steak", "steak", "bread_top"}, false},
                          Case{&doubleSteak, {"steak", "bread_bottom", "bread_top", "steak"}, true},
                          Case{&doubleSteak, {"bread_bottom", "steak", "cheese", "bread_top"}, false},
                          Case{&twoFries, {"fries", "fries"}, true}, Case{&twoFries, {"fries"}, false}}) {
        std::vector<CardDraggable*> stack = MakeStack(c.stack, {0.0f, -2.0f});
        EXPECT_EQ(game::CustomerOrderContentsMatcher::GetProductContentsMatch(*c.product, stack),
                  c.exact ? CustomerOrderContentsMatch::ExactOrder : CustomerOrderContentsMatch::None)
            << c.product->DisplayName() << " with " << c.stack.size() << " cards";
    }
}

// Delivers three products in the reverse of their listed order. Until the last one the reward is 0
// and no completion is reported; then the whole sum is paid in one go.
TEST_F(OrderMatchingTest, OnlyTheLastProductCompletesTheOrderAndPaysEverythingAtOnce) {
    const CustomerOrderDefinition* order =
        Order("套餐", {Product("芝士牛肉堡", "汉堡", true, Cheeseburger),
                       Product("薯条", "薯条", false, {"fries"}), Product("可乐", "可乐", false, {"cola"})});
    ASSERT_TRUE(manager->SetActiveOrderBatch({order}));
    // Id and title are kept now, because the customer is gone from the list after the last
    // delivery.
    int id = Customer(0).runtimeId;
    std::string title = Customer(0).order->Title();
    // 3 for the four-layer cheeseburger, 1 each for the snack and the drink.
    EXPECT_EQ(title, "套餐 " + std::string(1, Customer(0).Letter()) + "\n(小费:5)");
    game::CustomerOrderItemUI* line = Customer(0).item.Get();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->SpawnedProducts().size(), 3u);

    struct Step {
        std::string tag;
        Kinds stack;
        int line;
    };
    int paid = 0;
    std::vector<Step> steps{{"可乐", {"cola"}, 2}, {"薯条", {"fries"}, 1}, {"汉堡", Cheeseburger, 0}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        CustomerOrderSubmission outcome;
        ASSERT_TRUE(Deliver(id, steps[i].tag, steps[i].stack, outcome)) << steps[i].tag;
        bool last = i + 1 == steps.size();
        EXPECT_EQ(outcome.completedWholeOrder, last) << steps[i].tag;
        EXPECT_EQ(outcome.submittedProductIsBurger, steps[i].tag == "汉堡");
        // Also read after the last delivery, when the customer has already left the list. No frame
        // is stepped between the two.
        EXPECT_TRUE(line->SpawnedProducts()[steps[i].line]->IsCompleted()) << steps[i].tag;
        EXPECT_EQ(completed.size(), last ? 1u : 0u) << steps[i].tag;
        paid += outcome.orderCompletionRewardCoins;
        if (!last) {
            EXPECT_EQ(outcome.orderCompletionRewardCoins, 0);
            EXPECT_FALSE(line->SpawnedProducts()[0]->IsCompleted());
            CustomerOrderSubmission again;
            // The same goods are offered again while the order is still open. The tag matches, but
            // its line is already filled, so the stack is refused.
            EXPECT_FALSE(Deliver(id, steps[i].tag, steps[i].stack, again))
                << "a delivered line takes no more";
        }
    }
    // Summing the rewards of all three deliveries shows that the earlier goods were held back and
    // not lost. The 5 is 3 for the cheeseburger and 1 each for fries and cola.
    EXPECT_EQ(paid, Price({"cola", "fries"}) + Price(Cheeseburger) + 5);
    EXPECT_EQ(completed, std::vector<std::string>{title});
    EXPECT_EQ(qualities, std::vector<bool>{true});
    EXPECT_EQ(manager->ActiveOrderCount(), 0);
}

TEST_F(OrderMatchingTest, TheCustomerIdAndTheTagDecideWhoIsServed) {
    const CustomerOrderDefinition* simple =
        Order("简单", {Product("简简单单牛肉堡", "汉堡", true, {"bread_bottom", "steak", "bread_top"})});
    const CustomerOrderDefinition* cheese =
        Order("芝士", {Product("芝士牛肉堡", "汉堡", true, Cheeseburger)});
    // The name and the sale tag differ on purpose. Deliveries go by the tag "Cola", regardless of
    // letter case and surrounding blanks.
    const CustomerOrderDefinition* drink = Order("饮料", {Product("可乐", "Cola", false, {"cola"})});
    struct Case {
        const char* what;
        int customer;  // -1: any customer
        std::string tag;
        Kinds stack;
        bool taken;
        int servedCustomer;
        CustomerOrderContentsMatch match;
    };
    using enum CustomerOrderContentsMatch;
    // With an id, that customer alone is asked. Without one, the search prefers an exact match: a
    // cheeseburger passes over customer 0, who would take it inexactly, for customer 1, who
    // ordered it. Bread alone matches nobody, so it goes to the first customer wanting a burger.
    // Fries offered as cola are refused, since an inexact fallback exists for burgers and not for
    // drinks.
    for (const Case& c : {
             Case{"by id, even inexact", 0, "汉堡", Cheeseburger, true, 0, None},
             Case{"by id, exact", 1, "汉堡", Cheeseburger, true, 1, ExactOrder},
             Case{"any: a later exact match beats an earlier fallback", -1, "汉堡", Cheeseburger, true, 1,
                  ExactOrder},
             Case{"any: the first burger when none matches",
                  -1,
                  "汉堡",
                  {"bread_bottom", "bread_top"},
                  true,
                  0,
                  None},
             Case{"blanks and letter case do not count", 2, "  cOLA ", {"cola"}, true, 2, ExactOrder},
             Case{"a drink needs its cards", 2, "Cola", {"fries"}, false, -1, None},
             Case{"a blank tag", -1, "   ", {"cola"}, false, -1, None},
             Case{"no customer wants that tag", 0, "可乐", {"cola"}, false, -1, None},
         }) {
        // Seats all three again, because a case that succeeds removes one of them. The ids are
        // gathered again for the new customers.
        ASSERT_TRUE(manager->SetActiveOrderBatch({simple, cheese, drink})) << c.what;
        std::vector<int> ids;
        for (int i = 0; i < 3; ++i) {
            ids.push_back(Customer(i).runtimeId);
        }
        CustomerOrderSubmission outcome;
        // An id of 0 sends Deliver down the path that searches among the customers.
        int id = c.customer < 0 ? 0 : ids[c.customer];
        EXPECT_EQ(Deliver(id, c.tag, c.stack, outcome), c.taken) << c.what;
        EXPECT_EQ(outcome.contentsMatch, c.match) << c.what;
        for (int i = 0; i < 3; ++i) {
            auto served = std::ranges::find_if(manager->ActiveOrderStates(),
                                               [&](const auto& s) { return s.runtimeId == ids[i]; });
            // Exactly the served customer must be missing. With -1 no index matches, so a refused
            // delivery has to leave all three in place.
            EXPECT_EQ(served == manager->ActiveOrderStates().end(), i == c.servedCustomer)
                << c.what << " " << i;
        }
    }
    CustomerOrderSubmission outcome;
    std::vector<CardDraggable*> stack = MakeStack({"cola"}, {0.0f, -2.0f});
    // The last case was a refusal, so all three still wait. The call that takes an id does not
    // treat 0 as any customer but refuses it.
    EXPECT_FALSE(manager->TrySubmitProductForOrderBySaleTag(0, "Cola", stack, 2, outcome));
    EXPECT_FALSE(manager->CanAcceptProductForOrder(0, "Cola", stack));
    EXPECT_TRUE(manager->CanAcceptProductForOrder(Customer(2).runtimeId, "cola", stack));
    EXPECT_FALSE(manager->CanAcceptProductForOrder(Customer(2).runtimeId, "cola", {}));
    // Asking whether a stack would be accepted delivers nothing, so the cola customer is still
    // there after a yes. An empty stack gets a no even when the tag fits.
    EXPECT_EQ(manager->ActiveOrderCount(), 3);
}

}  // namespace
