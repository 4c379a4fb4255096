/*
 * Drives the beginner tutorial on a small table and checks how its steps, the fixed customers, the
 * shops and the completion button move together. The fixture builds the table, MakeTutorial adds
 * the tutorial with a chosen start, and helpers such as Deliver, BuyPack and EndDay perform one
 * player action and then run a frame in which the tutorial can react. Customers reads back who is
 * waiting. Further tests start or restore the tutorial in the middle, and the last one checks the
 * repair of a step list without any scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/orders/HoverInfoPanel.h"
#include "game/tasks/BeginnerTutorialManager.h"
#include "game/tasks/BeginnerTutorialStepList.h"
#include "tests/game/orders/CustomerTable.h"

namespace {

using game::BeginnerTutorialManager;
using game::BeginnerTutorialStep;
using game::BeginnerTutorialStepList;
using Condition = game::TutorialCompletionCondition;

// Expected results of Customers(), listing burger names in order of arrival.
const std::vector<std::string> NoCustomers;
const std::vector<std::string> SimpleBurger = {"简简单单牛肉堡"};
const std::vector<std::string> VegetableBurger = {"蔬菜牛肉堡"};
const std::vector<std::string> FinalPair = {"蔬菜牛肉堡", "番茄牛肉堡"};

// A table with five customer slots over the shipped burgers, a black pack, two shops, a bin, a task
// button and a completion button, and the information panel with its two texts.
class BeginnerTutorialTest : public testing_support::CustomerTableTest {
protected:
    // The base SetUp comes first because the lines after it use its assets, catalog and harness.
    // The burgers are copied into the fixture's own catalog, so a test can remove one without
    // touching the loaded asset.
    void SetUp() override {
        CustomerTableTest::SetUp();
        catalog.burgerProducts = assets.Find<game::CustomerOrderCatalog>("order_catalog")->burgerProducts;
        MakeManager(5);
        hover = game::HoverInfoPanel::Instance();
        hover->titleText = &MakeText("Info Title");
        hover->descriptionText = &MakeText("Info Description");
        pack = &harness.MakeObject("Black Pack");
        firstShop = &harness.MakeObject("First Shop");
        secondShop = &harness.MakeObject("Second Shop");
        bin = &harness.MakeObject("Bin");
        taskButton = &harness.MakeObject("Task Button").AddComponent<engine::Button>();
        completionButton = &harness.MakeObject("Completion Button").AddComponent<engine::Button>();
    }

    engine::Text& MakeText(const std::string& name) {
        engine::GameObject& object = harness.MakeObject(name);
        object.AddComponent<engine::RectTransform>();
        return object.AddComponent<engine::Text>();
    }

    // The tutorial with the default steps, wired to the table, after its first frame.
    BeginnerTutorialManager& MakeTutorial(const std::function<void(BeginnerTutorialManager&)>& configure = {}) {
        // The wiring is done in the callback given to AddComponent, and the caller's changes come
        // last so that they can override it. The step list is already filled at that point, which
        // is why steps 0 and 1 can be given their targets by index.
        tutorial = &harness.MakeObject("Tutorial").AddComponent<BeginnerTutorialManager>([&](BeginnerTutorialManager& t) {
            t.steps[0].targetObject = pack;
            t.steps[1].targetCardDefinition = Kind("steak");
            t.orderPanel = panel;
            t.firstShop = firstShop;
            t.secondShop = secondShop;
            t.garbageArea = bin;
            t.taskPanelButtons = {&taskButton->Owner()};
            t.tutorialCompletionButton = &completionButton->Owner();
            if (configure) {
                configure(t);
            }
        });
        // One frame runs before the tutorial is handed back, so a test sees the state after the
        // start step has taken effect.
        harness.Step();
        return *tutorial;
    }

    // The burger of every waiting customer, in order of arrival.
    std::vector<std::string> Customers() const {
        std::vector<std::string> names;
        // Only the first product of an order is named, which is enough here because the fixed
        // orders are for a single burger.
        for (const game::ActiveOrderState& customer : manager->ActiveOrderStates()) {
            names.push_back(customer.order->Products().front().DisplayName());
        }
        return names;
    }

    // The first customer's burger built exactly and handed in; the cards are taken off the table again.
    void Deliver() {
        ASSERT_GT(manager->ActiveOrderCount(), 0) << "nobody to deliver to";
        const game::ActiveOrderState& customer = Customer(0);
        // The kinds are copied out before the burger is handed in, and the customer's state is not
        // read again after that.
        std::vector<std::string> kinds;
        for (const game::CustomerOrderContentDefinition& content : customer.order->Products().front().Contents()) {
            kinds.push_back(content.CardDefinition()->Id());
        }
        std::vector<game::CardDraggable*> stack = MakeStack(kinds, {0.0f, -3.0f});
        game::CustomerOrderSubmission outcome;
        ASSERT_TRUE(panel->TrySubmitProductForOrderBySaleTag(customer.runtimeId, "汉堡", stack, Price(kinds), outcome));
        ASSERT_TRUE(outcome.completedWholeOrder);
        // Destroying the used cards keeps a second delivery in the same test from building its
        // stack on top of the first at the same spot.
        for (game::CardDraggable* card : stack) {
            scene.Destroy(card->Owner());
        }
        harness.Step();
    }

    // No shop or coin is involved: a new pack appearing in the scene is what the tutorial takes
    // for a purchase.
    void BuyPack() {
        assets.Find<engine::Prefab>("pack_basic")->Instantiate(scene, {4.0f, -3.0f, 0.0f}, {});
        harness.Step();
    }
    void ClickTaskButton() {
        taskButton->onClick.Invoke();
        harness.Step();
    }
    void EndDay() {
        // The tutorial is told directly that the day ended, so no test has to run through a whole
        // day.
        tutorial->NotifyDayEnded();
        harness.Step();
    }

    // These are plain pointers to objects that live in the scene. The tutorial is null until
    // MakeTutorial has run, and the pack may not be used after a test has destroyed it.
    game::HoverInfoPanel* hover = nullptr;
    engine::GameObject* pack = nullptr;
    engine::GameObject* firstShop = nullptr;
    engine::GameObject* secondShop = nullptr;
    engine::GameObject* bin = nullptr;
    engine::Button* taskButton = nullptr;
    engine::Button* completionButton = nullptr;
    BeginnerTutorialManager* tutorial = nullptr;
};

// Each step holds through an action that is not its own, ends on its own, and the fixed customers, the
// shops and the completion button follow the step the tutorial moved to.
TEST_F(BeginnerTutorialTest, EachStepEndsOnItsOwnConditionAndTheTableFollows) {
    MakeCard("steak", {-4.0f, -3.0f});  // a steak already on the table does not count for step 1
    // The card made last is at the back of the live list, so this is the steak from the line
    // above.
    game::CardDraggable* existingSteak = game::CardDraggable::LiveCards().back();
    MakeTutorial();
    const std::vector<BeginnerTutorialStep> defaults = BeginnerTutorialStepList::DefaultSteps();
    // One row per step. The first action belongs to some other step and must change nothing, the
    // second must end this step, and the remaining fields give the table as it should look
    // afterwards.
    struct Case {
        const char* step;
        std::function<void()> otherAction;
        std::function<void()> action;
        std::vector<std::string> customersAfter;
        bool firstShopAfter;
        bool secondShopAfter;
    };
    // The rows depend on each other: each starts from the table that the row before it left. After
    // row 5 two customers wait, so the delivery in row 6 serves the vegetable burger and leaves
    // only the tomato one, which nobody serves in rows 7 and 8.
    const Case cases[] = {
        {"0 black pack", [this] { ClickTaskButton(); }, [this] { scene.Destroy(*pack); harness.Step(); },
         NoCustomers, false, false},
        {"1 steak",
         [&] {
             // Moving the old steak must not count as getting a new one.
             harness.Drag(existingSteak->GetTransform().Position().XY(), {-2.0f, -3.5f});
             harness.PointerMove({8.0f, -5.0f});  // off the card, so that the standing text shows again
         },
         [this] { MakeCard("steak", {2.0f, -3.0f}); harness.Step(); }, SimpleBurger, false, false},
        {"2 first order", [this] { EndDay(); }, [this] { Deliver(); }, NoCustomers, true, false},
        {"3 pack bought", [this] { EndDay(); }, [this] { BuyPack(); }, VegetableBurger, true, false},
        {"4 kind customer", [this] { ClickTaskButton(); }, [this] { Deliver(); }, SimpleBurger, true, false},
        {"5 new shop", [this] { BuyPack(); }, [this] { Deliver(); }, FinalPair, true, true},
        {"6 new burger", [this] { EndDay(); }, [this] { Deliver(); }, {"番茄牛肉堡"}, true, true},
        {"7 day end", [this] { BuyPack(); }, [this] { EndDay(); }, {"番茄牛肉堡"}, true, true},
        {"8 task button", [this] { EndDay(); }, [this] { ClickTaskButton(); }, {"番茄牛肉堡"}, true, true},
    };
    for (int index = 0; index < static_cast<int>(std::size(cases)); ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.step);
        ASSERT_EQ(tutorial->CurrentStepIndex(), index);
        EXPECT_EQ(hover->titleText->GetText(), defaults[static_cast<std::size_t>(index)].Title());
        EXPECT_EQ(hover->descriptionText->GetText(), defaults[static_cast<std::size_t>(index)].Description());
        EXPECT_TRUE(bin->ActiveSelf()) << "the bin's step title names no step";
        // The button shows at index 8, the last of the nine steps, and at no earlier one.
        EXPECT_EQ(completionButton->Owner().ActiveSelf(), index == 8);
        c.otherAction();
        // Two frames are run so that a step wrongly ended by the other action has time to show.
        harness.Step(2);
        EXPECT_EQ(tutorial->CurrentStepIndex(), index) << "another step's action";
        c.action();
        harness.Step();
        // After the last row this expects 9, one past the final step, which is the index of a
        // finished tutorial.
        EXPECT_EQ(tutorial->CurrentStepIndex(), index + 1);
        EXPECT_EQ(Customers(), c.customersAfter);
        EXPECT_EQ(firstShop->ActiveSelf(), c.firstShopAfter);
        EXPECT_EQ(secondShop->ActiveSelf(), c.secondShopAfter);
    }
    EXPECT_TRUE(tutorial->IsCompleted());
    EXPECT_TRUE(tutorial->HasNormalOrderModeStarted());
    EXPECT_TRUE(manager->HasPendingReplacement()) << "the next customer waits out a countdown";
    EXPECT_NE(hover->DisplayedOwner(), tutorial) << "the standing text is released";
    EXPECT_TRUE(completionButton->Owner().ActiveSelf());
    EXPECT_FALSE(tutorial->Enabled()) << "nothing is left for a finished tutorial";
}

// Starting at step 6 puts the two fixed customers on the table at once. One is served, and a
// random customer takes the free place, so both sorts can be compared side by side.
TEST_F(BeginnerTutorialTest, FixedCustomersHaveNoPatienceAndThoseAfterTheTutorialDo) {
    MakeTutorial([](BeginnerTutorialManager& t) { t.startStepIndex = 6; });
    ASSERT_EQ(Customers(), FinalPair);
    for (const game::ActiveOrderState& customer : manager->ActiveOrderStates()) {
        EXPECT_FALSE(customer.usesPatience) << customer.order->Products().front().DisplayName();
    }
    Deliver();
    // Without this the replacement would come only after a countdown, and the count of two checked
    // below would not be reached in a single frame.
    manager->SetDelayedReplacementMode(false);  // the next random customer at once
    manager->ContinueWithRandomOrderMode();
    harness.Step();
    ASSERT_EQ(manager->ActiveOrderCount(), 2);
    EXPECT_FALSE(Customer(0).usesPatience);
    EXPECT_TRUE(Customer(1).usesPatience) << "a random customer waits only so long";
}

// The manager's own step buttons: the completion button and the task buttons end only the last step.
TEST_F(BeginnerTutorialTest, TheCompletionButtonEndsTheLastStepAndIsShownFromIt) {
    MakeTutorial([](BeginnerTutorialManager& t) { t.startStepIndex = 7; });
    EXPECT_FALSE(completionButton->Owner().ActiveSelf());
    // The event is invoked directly although the button is hidden, so it is the tutorial itself
    // that has to ignore the click.
    completionButton->onClick.Invoke();
    harness.Step();
    EXPECT_EQ(tutorial->CurrentStepIndex(), 7) << "clicks before the last step are ignored";
    EndDay();
    ASSERT_EQ(tutorial->CurrentStepIndex(), 8);
    EXPECT_TRUE(completionButton->Owner().ActiveSelf());
    completionButton->Owner().GetComponent<engine::Button>()->onClick.Invoke();
    harness.Step();
    EXPECT_TRUE(tutorial->IsCompleted());
    EXPECT_EQ(tutorial->CurrentStepIndex(), 9);
}

// A start index past a fixed order's trigger still brings that order's customers (or the random ones),
// so the table never waits for a trigger that already lies behind.
struct StartCase {
    const char* name;
    int startStepIndex;
    // The step after the start index has been brought into range: -3 becomes 0 and 99 becomes 8.
    int expectedStep;
    // The customers expected at the front of the queue; random ones may stand behind them.
    std::vector<std::string> customers;
    bool normalMode;

    // gtest finds this function by argument lookup and prints the case's name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }
};

// Adds a parameter to the fixture above, so that the table and its helpers can be used again for a
// list of start steps.
class BeginnerTutorialStartTest : public BeginnerTutorialTest, public testing::WithParamInterface<StartCase> {};

TEST_P(BeginnerTutorialStartTest, StartsEveryFixedOrderStageWhoseTriggerLiesBehind) {
    const StartCase& c = GetParam();
    MakeTutorial([&](BeginnerTutorialManager& t) { t.startStepIndex = c.startStepIndex; });
    EXPECT_EQ(tutorial->CurrentStepIndex(), c.expectedStep);
    std::vector<std::string> waiting = Customers();
    // In normal order mode random customers may follow the fixed ones, so only as many names are
    // compared as the case lists. A queue that is too short keeps its length and fails the
    // comparison.
    waiting.resize(std::min(waiting.size(), c.customers.size()));
    EXPECT_EQ(waiting, c.customers);
    EXPECT_EQ(tutorial->HasNormalOrderModeStarted(), c.normalMode);
    // The first shop is open from step 3 and the second from step 6, also when the start skipped
    // the step that would have opened it.
    EXPECT_EQ(firstShop->ActiveSelf(), c.expectedStep >= 3);
    EXPECT_EQ(secondShop->ActiveSelf(), c.expectedStep >= 6);
    // The rows starting at 4, 5 and 6 get here, and each of those steps ends on a delivery. Step 3
    // waits for a purchase instead, and the rows from 7 on are already in normal mode.
    if (c.expectedStep >= 4 && !c.normalMode) {
        // The next delivery goes on from there, and a customer (or the countdown to one) follows.
        Deliver();
        EXPECT_EQ(tutorial->CurrentStepIndex(), c.expectedStep + 1);
        EXPECT_GT(manager->ActiveOrderCount() + (manager->HasPendingReplacement() ? 1 : 0), 0);
    }
}

// The customers belong to the latest fixed order whose trigger has passed. A start at 3 still
// brings the simple burger, because its order begins at step 2 and nobody has been served. From 7
// on the final pair is waiting and random orders have begun as well.
INSTANTIATE_TEST_SUITE_P(Cases, BeginnerTutorialStartTest,
                         testing::Values(StartCase{"below the first step", -3, 0, NoCustomers, false},
                                         StartCase{"first step", 0, 0, NoCustomers, false},
                                         StartCase{"first delivery", 2, 2, SimpleBurger, false},
                                         StartCase{"pack purchase", 3, 3, SimpleBurger, false},
                                         StartCase{"kind customer", 4, 4, VegetableBurger, false},
                                         StartCase{"new shop", 5, 5, SimpleBurger, false},
                                         StartCase{"new burger", 6, 6, FinalPair, false},
                                         StartCase{"day end", 7, 7, FinalPair, true},
                                         StartCase{"past the last step", 99, 8, FinalPair, true}),
                         [](const testing::TestParamInfo<StartCase>& info) {
                             // gtest allows only letters, digits and underscores in a parameter
                             // name, so the spaces are replaced.
                             std::string name = info.param.name;
                             std::ranges::replace(name, ' ', '_');
                             return name;
                         });

TEST_F(BeginnerTutorialTest, AMissingFinalBurgerIsNamedAloneAndTheCustomersTurnRandom) {
    // Removed before the tutorial is made, so its search for the final pair finds the vegetable
    // burger but not this one.
    std::erase_if(catalog.burgerProducts, [](const game::CustomerOrderProductDefinition& p) {
        return p.DisplayName() == "番茄牛肉堡";
    });
    MakeTutorial([](BeginnerTutorialManager& t) { t.startStepIndex = 5; });
    // This delivery ends step 5, which is the moment the final pair would be ordered. The tutorial
    // still moves on to step 6, and random orders take over so that customers keep coming.
    Deliver();
    EXPECT_EQ(tutorial->CurrentStepIndex(), 6);
    EXPECT_TRUE(harness.Log().Contains(
        engine::LogLevel::Error, "无法生成教程双订单：订单目录中没有找到仅包含“番茄牛肉堡”的汉堡单点订单。"));
    EXPECT_TRUE(tutorial->HasNormalOrderModeStarted());
}

TEST_F(BeginnerTutorialTest, ASaveDuringAStepComesBackAtThatStepWithItsStages) {
    MakeTutorial([](BeginnerTutorialManager& t) { t.startStepIndex = 4; });
    Deliver();
    ASSERT_EQ(tutorial->CurrentStepIndex(), 5);
    game::BeginnerTutorialSaveData saved = tutorial->CaptureSaveData();
    EXPECT_TRUE(saved.hasValue);
    // The flags record which fixed orders were already given out. Starting at 4 and delivering
    // once has used up the third, while the final pair is still to come.
    EXPECT_TRUE(saved.thirdTutorialOrderStarted);
    EXPECT_FALSE(saved.finalTutorialOrderBatchStarted);

    scene.Destroy(tutorial->Owner());
    // A frame passes between the old tutorial's destruction and the making of the new one, so the
    // two do not run side by side.
    harness.Step();
    tutorial = &harness.MakeObject("Restored Tutorial").AddComponent<BeginnerTutorialManager>(
        [&](BeginnerTutorialManager& t) {
            // The order manager was not destroyed, so the waiting customer is still there. The new
            // tutorial gets only the links that this test goes on to use.
            t.orderPanel = panel;
            t.secondShop = secondShop;
        });
    // The restore comes before the new tutorial's first frame, so that frame already runs with
    // step 5 and its flags and not with step 0, which could start orders again.
    tutorial->RestoreSaveData(saved);
    harness.Step();
    EXPECT_EQ(tutorial->CurrentStepIndex(), 5);
    EXPECT_EQ(Customers(), SimpleBurger) << "a restore starts no order";
    EXPECT_FALSE(secondShop->ActiveSelf());
    // The restored tutorial must still react to a delivery: it moves on, orders the final pair and
    // opens the second shop, as an uninterrupted one would.
    Deliver();
    EXPECT_EQ(tutorial->CurrentStepIndex(), 6);
    EXPECT_EQ(Customers(), FinalPair);
    EXPECT_TRUE(secondShop->ActiveSelf());
}

TEST_F(BeginnerTutorialTest, ARestoredStepIndexIsKeptInsideTheStepList) {
    MakeTutorial();
    struct Case {
        int saved;
        bool completed;
        int restored;
    };
    // The step list has nine entries, so 12 is cut to 8 and -4 is raised to 0. A finished tutorial
    // goes to 9 whatever index was saved. That case stands last because the check after the loop
    // expects the 9 it leaves behind.
    for (const Case& c : {Case{12, false, 8}, Case{-4, false, 0}, Case{3, false, 3}, Case{2, true, 9}}) {
        SCOPED_TRACE(c.saved);
        game::BeginnerTutorialSaveData data;
        data.hasValue = true;
        data.currentStepIndex = c.saved;
        data.tutorialCompleted = c.completed;
        data.completedOrderSerial = -5;
        tutorial->RestoreSaveData(data);
        EXPECT_EQ(tutorial->CurrentStepIndex(), c.restored);
        EXPECT_EQ(tutorial->CaptureSaveData().completedOrderSerial, 0) << "counters are never negative";
    }
    // hasValue stays false here, so the restore must leave everything alone. Had the record been
    // used, the index would now be 6.
    game::BeginnerTutorialSaveData empty;
    empty.currentStepIndex = 6;
    tutorial->RestoreSaveData(empty);
    EXPECT_EQ(tutorial->CurrentStepIndex(), 9) << "a record without a value is ignored";
}

TEST_F(BeginnerTutorialTest, TheDayEndRunsOnlyFromTheDayEndStepOn) {
    MakeTutorial([](BeginnerTutorialManager& t) { t.startStepIndex = 2; });
    EXPECT_FALSE(tutorial->HasReachedDayEndStep());
    tutorial->RestoreSaveData({.hasValue = true, .currentStepIndex = 7});
    EXPECT_TRUE(tutorial->HasReachedDayEndStep());
    // Step 7 is the one that waits for the day's end. With it gone there is nothing to hold the
    // day back for, so the answer is yes even at step 0.
    tutorial->steps.erase(tutorial->steps.begin() + 7);
    tutorial->RestoreSaveData({.hasValue = true, .currentStepIndex = 0});
    EXPECT_TRUE(tutorial->HasReachedDayEndStep()) << "no step waits for a day end";
}

TEST(BeginnerTutorialStepListTest, RepairKeepsAuthoredStepsAndRestoresTheMissingOnes) {
    const std::vector<BeginnerTutorialStep> defaults = BeginnerTutorialStepList::DefaultSteps();
    auto titles = [](const std::vector<BeginnerTutorialStep>& steps) {
        std::vector<std::string> out;
        for (const BeginnerTutorialStep& step : steps) {
            out.push_back(step.Title());
        }
        return out;
    };
    std::vector<std::string> defaultTitles = titles(defaults);
    // Returns the default steps with the last one, index 8, replaced.
    auto withLast = [&](BeginnerTutorialStep last) {
        std::vector<BeginnerTutorialStep> steps = defaults;
        steps[8] = std::move(last);
        return steps;
    };
    // Two authored steps take the first two places, and the defaults fill the places from index 2
    // on.
    std::vector<std::string> ownStart = defaultTitles;
    ownStart[0] = "开张";
    ownStart[1] = "煎肉";
    std::vector<std::string> customLast = defaultTitles;
    customLast[8] = "自定义";
    struct Case {
        const char* name;
        std::vector<BeginnerTutorialStep> steps;
        std::vector<std::string> expected;
    };
    std::vector<BeginnerTutorialStep> withObsolete = defaults;
    // One outdated step is put in the middle and one with the bare condition value 8 at the end.
    // Both must go, and the nine defaults must close up again in their order.
    withObsolete.insert(withObsolete.begin() + 2, {"制作至尊牛肉皇堡", "", Condition::Manual});
    withObsolete.push_back({"旧条件", "", static_cast<Condition>(8)});
    // A last step is replaced by the default when it has an outdated title, looks for a card
    // without naming its kind, or has the default title with another condition. A last step with a
    // title of its own stays, even though its condition is Manual.
    const Case cases[] = {
        {"the defaults", defaults, defaultTitles},
        {"empty", {}, defaultTitles},
        {"two of its own", {{"开张", "", Condition::Manual}, {"煎肉", "", Condition::Manual}}, ownStart},
        {"obsolete steps", withObsolete, defaultTitles},
        {"coin box step", withLast({"教程：获得金币箱", "", Condition::Manual}), defaultTitles},
        {"card step without a kind", withLast({"找金币", "", Condition::SceneContainsCardDefinition}), defaultTitles},
        {"last title, other condition", withLast({"新手教程完成", "", Condition::Manual}), defaultTitles},
        {"a last step of its own", withLast({"自定义", "", Condition::Manual}), customLast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repair changes the list in place, so it works on a copy of the constant case.
        std::vector<BeginnerTutorialStep> steps = c.steps;
        BeginnerTutorialStepList::Repair(steps);
        EXPECT_EQ(titles(steps), c.expected);
        // Titles alone would not show the case whose last step has the right title but the wrong
        // condition, so the condition is checked too wherever the default titles are expected.
        if (titles(steps) == defaultTitles) {
            EXPECT_EQ(steps[8].Condition(), Condition::TaskButtonClicked);
        }
    }
}

}  // namespace
