/*
 * Runs the customer manager frame by frame and checks how customers arrive, wait, leave and get
 * replaced. The tests share one path: the fixture fills the catalog, MakeManager wakes a manager
 * over a row of slots, a first step or an explicit batch seats the customers, and Serve or
 * StepSeconds moves them on. Results are read back from the manager's list of active orders, which
 * keeps order of arrival, so an index into it is not a slot number. Colours, tips and the waiting
 * area are checked through the same list.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/areas/SellAreaOrderColorSync.h"
#include "game/areas/WaitingAreaProgress.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/orders/CustomerOrderItemUI.h"
#include "game/orders/CustomerPatienceDisplay.h"
#include "tests/game/orders/CustomerTable.h"

namespace {

using game::CardDraggable;
using game::CustomerOrderDefinition;
using game::CustomerOrderSubmission;

// Offers four burgers, one more than the three customers a manager seats by default here, so a
// replacement can differ from those still waiting.
class CustomerLifecycleTest : public testing_support::CustomerTableTest {
protected:
    void SetUp() override {
        CustomerTableTest::SetUp();
        catalog.burgerProducts = {
            Product("简简单单牛肉堡", "汉堡", true, {"bread_bottom", "steak", "bread_top"}),
            Product("芝士牛肉堡", "汉堡", true, {"bread_bottom", "steak", "cheese", "bread_top"}),
            Product("蔬菜牛肉堡", "汉堡", true, {"bread_bottom", "steak", "lettuce", "bread_top"}),
            Product("番茄牛肉堡", "汉堡", true, {"bread_bottom", "steak", "tomato", "bread_top"})};
    }

    // Delivers every product of the waiting customer at `index`, each as the exact stack it asks for.
    void Serve(int index) {
        // The id and the shared order are taken before the loop because the last delivery removes
        // the customer. Customer(index) would then name the next customer in the list or throw
        // from at(), while the shared pointer keeps the product list alive to the end of the loop.
        int id = Customer(index).runtimeId;
        std::shared_ptr<const CustomerOrderDefinition> order = Customer(index).order;
        for (const game::CustomerOrderProductDefinition& product : order->Products()) {
            std::vector<std::string> kinds;
            for (const auto& content : product.Contents()) {
                kinds.push_back(content.CardDefinition()->Id());
            }
            std::vector<CardDraggable*> stack = MakeStack(kinds, {0.0f, -2.0f});
            CustomerOrderSubmission outcome;
            // The stack is handed over as worth 0 coins, since these tests look at who is waiting
            // and not at what was paid. A failed ASSERT returns from this helper only, and the
            // calling test goes on.
            ASSERT_TRUE(manager->TrySubmitProductForOrderBySaleTag(id, product.SaleTag(), stack, 0, outcome));
        }
    }

    // Gives slot numbers in order of arrival. A replacement is appended, so {0, 1, 2} with the
    // customer at slot 0 replaced reads {1, 2, 0}.
    std::vector<int> Slots() const {
        std::vector<int> slots;
        for (const auto& state : manager->ActiveOrderStates()) {
            slots.push_back(state.sellAreaSlotIndex);
        }
        return slots;
    }

    // Adding a half rounds to the nearest whole frame. With frames of a sixtieth of a second, 0.5
    // seconds is 30 frames even if the float quotient comes out as 29.999, which a plain cast
    // would cut to 29.
    void StepSeconds(float seconds) { harness.Step(static_cast<int>(seconds / harness.frameTime + 0.5f)); }
};

// Traces one second of patience: half is left after 0.5 seconds, and after 1.1 the first customer
// is gone and the second sits in the same slot. The other case shows that a patience of 0 switches
// the limit off, so the display stays hidden and customer 1 remains.
TEST_F(CustomerLifecycleTest, ARandomCustomerLeavesUnpaidWhenPatienceRunsOutAndAnotherComesAtOnce) {
    struct Case {
        float patience;
        bool expires;
    };
    for (Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        MakeManager(5, [&](game::CustomerOrderPanelManager& m) {
            m.startingOrderCount = 1;
            m.customerPatienceDuration = c.patience;
        });
        std::vector<std::string> expired;
        // The handler writes to a local of this loop pass, so the manager must be gone before the
        // pass ends. The teardown at the bottom of the loop sees to that.
        manager->OrderExpired.Subscribe(
            [&](const CustomerOrderDefinition& o) { expired.push_back(o.Title()); });
        harness.Step();
        ASSERT_EQ(manager->ActiveOrderCount(), 1);
        std::string title = Customer(0).order->Title();
        // The area and title are remembered now because after the expiry Customer(0) is the
        // replacement, with an area and an order of its own.
        game::SellArea* firstArea = &AreaOf(0);
        game::CustomerPatienceDisplay* display = Customer(0).patienceDisplay.Get();
        ASSERT_NE(display, nullptr);
        StepSeconds(0.5f);
        EXPECT_EQ(display->Owner().ActiveSelf(), c.expires) << c.patience;
        if (c.expires) {
            EXPECT_NEAR(display->Remaining01(), 0.5f, 0.05f);
        }
        StepSeconds(0.6f);
        EXPECT_EQ(expired, c.expires ? std::vector<std::string>{title} : std::vector<std::string>{})
            << c.patience;
        ASSERT_EQ(manager->ActiveOrderCount(), 1);
        // Runtime ids count up from 1 for a new manager, so 2 means that exactly one replacement
        // has come.
        EXPECT_EQ(Customer(0).runtimeId, c.expires ? 2 : 1);
        EXPECT_EQ(Customer(0).sellAreaSlotIndex, 0) << "the replacement takes the departed customer's slot";
        EXPECT_EQ(firstArea->IsRetired(), c.expires);
        if (c.expires) {
            EXPECT_FALSE(firstArea->AreaCollider()->Enabled());
            // A Ref turns false once its object is destroyed, which a raw pointer could not tell.
            // The replacement also runs out of patience during the next 2.1 seconds, but the check
            // follows the first area alone.
            engine::Ref<game::SellArea> retired(firstArea);
            StepSeconds(2.1f);
            EXPECT_FALSE(retired) << "a retired area is destroyed after the cleanup delay";
        }
        // The next pass builds another manager in the same scene. This one is switched off,
        // destroyed and given a frame to go, so that two managers do not run side by side.
        manager->Owner().SetActive(false);
        scene.Destroy(manager->Owner());
        harness.Step();
    }
}

// A clock in the scene governs patience: while it is paused the remaining time keeps its full
// value, and once released it runs down from there. The test above makes no clock and its patience
// runs.
TEST_F(CustomerLifecycleTest, PatienceStandsStillWhileTheClockIsPaused) {
    auto& clock = harness.MakeObject("Clock").AddComponent<game::MoonYearProgressBar>();
    MakeManager(5, [&](game::CustomerOrderPanelManager& m) {
        m.startingOrderCount = 1;
        m.customerPatienceDuration = 1.0f;
    });
    harness.Step();
    ASSERT_EQ(manager->ActiveOrderCount(), 1);
    StepSeconds(2.0f);  // the start menu holds the clock
    ASSERT_EQ(manager->ActiveOrderCount(), 1);
    // Two seconds is twice the patience, so a customer whose time had run would have been replaced
    // and the id would no longer be 1.
    EXPECT_EQ(Customer(0).runtimeId, 1);
    EXPECT_FLOAT_EQ(Customer(0).patienceRemainingTime, 1.0f);
    clock.SetStartMenuPaused(false);
    StepSeconds(0.5f);
    EXPECT_NEAR(Customer(0).patienceRemainingTime, 0.5f, 0.02f);
}

// With a delay of 2 seconds, one countdown runs at a time and holds the slot of the customer whose
// departure started it. Departures in the meantime queue up, so two missing customers take about
// four seconds to replace, not two.
TEST_F(CustomerLifecycleTest, DelayedReplacementsComeOneCountdownAtATimeAtTheReservedSlot) {
    MakeManager(5, [](game::CustomerOrderPanelManager& m) { m.replacementOrderDelay = 2.0f; });
    harness.Step();
    ASSERT_EQ(Slots(), (std::vector<int>{0, 1, 2}));
    manager->SetDelayedReplacementMode(true);
    EXPECT_FALSE(manager->HasPendingReplacement()) << "nobody is missing yet";

    // Serve takes a position in the list. Here position and slot still agree, which stops being
    // true once a replacement has been appended.
    Serve(1);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 2}));
    ASSERT_TRUE(manager->HasPendingReplacement());
    EXPECT_EQ(manager->PendingReplacementSlot(), 1);
    Serve(0);
    EXPECT_EQ(Slots(), (std::vector<int>{2}));
    EXPECT_EQ(manager->PendingReplacementSlot(), 1) << "a second departure waits for the running countdown";

    StepSeconds(1.9f);
    EXPECT_EQ(manager->ActiveOrderCount(), 1);
    // 1.9 and 0.2 make 2.1 seconds, just past the delay. The customer for slot 1 arrives at the
    // end of the list and the countdown for slot 0 begins.
    StepSeconds(0.2f);
    EXPECT_EQ(Slots(), (std::vector<int>{2, 1}));
    ASSERT_TRUE(manager->HasPendingReplacement()) << "the next countdown starts for the missing customer";
    EXPECT_EQ(manager->PendingReplacementSlot(), 0);
    StepSeconds(2.1f);
    EXPECT_EQ(Slots(), (std::vector<int>{2, 1, 0}));
    EXPECT_FALSE(manager->HasPendingReplacement());

    manager->SetDelayedReplacementMode(false);
    // The list is {2, 1, 0}, so position 0 is the customer at slot 2. The replacement takes slot 2
    // again and goes to the back, giving {1, 0, 2}.
    Serve(0);
    EXPECT_EQ(Slots(), (std::vector<int>{1, 0, 2})) << "without the delay the next customer comes at once";

    manager->replacementOrderDelay = 0.0f;
    manager->SetDelayedReplacementMode(true);
    // Even a delay of 0 goes through the countdown, so right after the delivery a customer is
    // still missing and the count is 2.
    Serve(0);
    EXPECT_EQ(manager->ActiveOrderCount(), 2);
    harness.Step();
    EXPECT_EQ(manager->ActiveOrderCount(), 3) << "a zero delay ends on the next frame";
}

TEST_F(CustomerLifecycleTest, TheCountdownShowsInAWaitingAreaAtTheReservedSlotUntilTheCustomerComes) {
    MakeManager(5, [&](game::CustomerOrderPanelManager& m) {
        m.replacementOrderDelay = 2.0f;
        m.waitingAreaPrefab = assets.Find<engine::Prefab>("waiting_area");
    });
    harness.Step();
    manager->SetDelayedReplacementMode(true);
    Serve(1);
    const game::WaitingAreaProgress* display = manager->PendingReplacementDisplay();
    ASSERT_NE(display, nullptr);
    // Held as a Ref to the object, so that its destruction can be seen later, when the display
    // pointer may no longer be used.
    engine::Ref<engine::GameObject> waiting = &display->Owner();
    EXPECT_EQ(waiting->GetTransform().Parent(), &manager->GetTransform());
    EXPECT_EQ(waiting->GetTransform().Position().XY(), SlotPosition(1));
    EXPECT_EQ(display->Progress01(), 0.0f);
    // The fill is the countdown's red, 198/86/83 of 255.
    EXPECT_EQ(display->progressImage->color,
              (engine::Color{198.0f / 255.0f, 86.0f / 255.0f, 83.0f / 255.0f, 1.0f}));

    // 0.5 of 2 seconds is a progress of 0.25, with 1.5 seconds remaining. The 1.6 seconds that
    // follow bring the total to 2.1, past the end of the countdown.
    StepSeconds(0.5f);
    EXPECT_NEAR(display->Progress01(), 0.25f, 0.01f);
    EXPECT_NEAR(display->progressImage->fillAmount, 0.25f, 0.01f);
    EXPECT_NEAR(manager->PendingReplacementRemainingTime(), 1.5f, 0.02f);
    StepSeconds(1.6f);
    EXPECT_FALSE(waiting) << "the customer took the slot";
    EXPECT_EQ(Slots(), (std::vector<int>{0, 2, 1}));

    Serve(0);
    ASSERT_NE(manager->PendingReplacementDisplay(), nullptr);
    engine::Ref<engine::GameObject> second = &manager->PendingReplacementDisplay()->Owner();
    // Switching the mode off drops the running countdown. The waiting area is checked one frame
    // later.
    manager->SetDelayedReplacementMode(false);
    harness.Step();
    EXPECT_FALSE(second) << "a cancelled countdown takes its waiting area along";
}

TEST_F(CustomerLifecycleTest, TheWaitingAreaShowsItsProgressWithinAnEmptyAndAFullCircle) {
    engine::GameObject& object =
        assets.Find<engine::Prefab>("waiting_area")->Instantiate(scene, {}, engine::Quat::Identity());
    auto* display = object.GetComponentInChildren<game::WaitingAreaProgress>(true);
    ASSERT_NE(display, nullptr);
    // Values outside 0 to 1 are clamped, 1.5 to 1 and -1 to 0, while 0.4 passes unchanged to both
    // the stored progress and the image.
    for (auto [given, shown] : {std::pair{1.5f, 1.0f}, std::pair{-1.0f, 0.0f}, std::pair{0.4f, 0.4f}}) {
        display->SetProgress01(given);
        EXPECT_EQ(display->Progress01(), shown);
        EXPECT_EQ(display->progressImage->fillAmount, shown);
    }
    EXPECT_TRUE(display->progressImage->radialFill);
}

// Lines draw from five colours, and a sixth customer gets index -1 with a single warning. An area
// copies the colour of its own customer's line, or keeps its own look when that line has none.
TEST_F(CustomerLifecycleTest, FiveColoursForSixCustomersAndTheirAreasTakeTheMatchingOne) {
    MakeManager(6);
    std::vector<const CustomerOrderDefinition*> batch;
    // Doubling the catalog's orders and cutting at six seats the first three orders twice. An
    // explicit batch may hold duplicates.
    for (const CustomerOrderDefinition& order : catalog.Orders()) {
        batch.push_back(&order);
        batch.push_back(&order);
    }
    batch.resize(6);
    ASSERT_TRUE(manager->SetActiveOrderBatch(batch));
    EXPECT_EQ(harness.Log().Count(engine::LogLevel::Warning, game::CustomerOrderItemUI::TooManyOrdersWarning),
              1);
    harness.Step();
    std::set<int> colours;
    for (int i = 0; i < 6; ++i) {
        const game::CustomerOrderItemUI& line = *Customer(i).item.Get();
        const auto& sync = *AreaOf(i).Owner().GetComponent<game::SellAreaOrderColorSync>();
        engine::SpriteRenderer* backdrop = sync.targetRenderer.Get();
        ASSERT_NE(backdrop, nullptr);
        if (i < 5) {
            colours.insert(line.AssignedColorIndex());
            EXPECT_EQ(backdrop->color, sync.sellAreaColors[line.AssignedColorIndex()]) << i;
        } else {
            EXPECT_EQ(line.AssignedColorIndex(), -1);
            EXPECT_FALSE(sync.ColorApplied()) << "an area without a registered colour keeps its own";
        }
    }
    // Five inserted indices that make a set of five prove that no two customers share a colour.
    EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3, 4}));

    // Read before serving, because the customer and its line leave with the delivery.
    int freed = Customer(2).item->AssignedColorIndex();
    Serve(2);
    harness.Step();
    // A served batch is not refilled by itself, so random mode has to be resumed to bring a sixth
    // customer. The newcomer gets the freed colour although an earlier customer still has none,
    // and no second warning is logged.
    ASSERT_TRUE(manager->ContinueWithRandomOrderMode());
    EXPECT_EQ(Customer(5).item->AssignedColorIndex(), freed)
        << "the departed customer's colour is free again";
    EXPECT_EQ(harness.Log().Count(engine::LogLevel::Warning, game::CustomerOrderItemUI::TooManyOrdersWarning),
              1);
}

TEST_F(CustomerLifecycleTest, WithoutDuplicatesWaitingOrdersDifferAndNoReplacementRepeatsTheOneJustServed) {
    MakeManager(5);
    harness.Step();
    // Compares the catalog entries by address. Titles would not do, since they carry a letter that
    // belongs to the customer.
    auto sources = [&] {
        std::set<const CustomerOrderDefinition*> waiting;
        for (const auto& state : manager->ActiveOrderStates()) {
            waiting.insert(state.sourceOrder);
        }
        return waiting;
    };
    ASSERT_EQ(manager->ActiveOrderCount(), 3);
    EXPECT_EQ(sources().size(), 3u) << "three starting customers, three different burgers";
    // The pick is random, so a single round could pass by luck. Serving position 0 drops the
    // longest waiting customer each time, and its replacement is at position 2.
    for (int round = 0; round < 12; ++round) {
        const CustomerOrderDefinition* served = Customer(0).sourceOrder;
        Serve(0);
        ASSERT_EQ(manager->ActiveOrderCount(), 3);
        EXPECT_NE(Customer(2).sourceOrder, served) << "round " << round;
        EXPECT_EQ(sources().size(), 3u) << "round " << round;
    }
}

// The cases follow one sum: 2 coins up to four layers, 1 more for each layer past four, and 1 for
// cheese. Six layers with cheese give 2 + 2 + 1 = 5. Breads count as layers.
TEST_F(CustomerLifecycleTest, ABurgersPlannedTipGrowsWithItsLayersPastFourAndCheeseAddsOne) {
    struct Case {
        std::vector<std::string> layers;
        int tip;
    };
    const std::vector<Case> cases = {
        {{"bread_bottom", "steak", "bread_top"}, 2},
        {{"bread_bottom", "steak", "lettuce", "bread_top"}, 2},
        {{"bread_bottom", "steak", "lettuce", "tomato", "bread_top"}, 3},
        {{"bread_bottom", "steak", "steak", "lettuce", "tomato", "bread_top"}, 4},
        {{"bread_bottom", "steak", "steak", "steak", "lettuce", "tomato", "bread_top"}, 5},
        {{"bread_bottom", "steak", "cheese", "bread_top"}, 3},
        {{"bread_bottom", "steak", "cheese", "lettuce", "tomato", "bread_top"}, 5},
    };
    // One slot for each case, so that the whole batch can be seated at once.
    MakeManager(static_cast<int>(cases.size()));
    std::vector<const CustomerOrderDefinition*> batch;
    for (size_t i = 0; i < cases.size(); ++i) {
        batch.push_back(Order("堡" + std::to_string(i), {Product("堡", "汉堡", true, cases[i].layers)}));
    }
    ASSERT_TRUE(manager->SetActiveOrderBatch(batch));
    for (size_t i = 0; i < cases.size(); ++i) {
        ASSERT_EQ(Customer(static_cast<int>(i)).productUnitTipCoins.size(), 1u);
        // The tip is fixed when the batch is seated, with no frame stepped in between. The one
        // product holds a list with one amount.
        EXPECT_EQ(Customer(static_cast<int>(i)).productUnitTipCoins[0], std::vector<int>{cases[i].tip})
            << cases[i].layers.size() << " layers, case " << i;
    }
}

}  // namespace
