/*
 * Checks how tasks go from open to completed: through events and notifications, through changes in
 * the scene or the camera, by identifier, and from a restored save. A test fills the configuration
 * with AddTask, then calls MakeTasks, which subscribes to the completions and steps one frame so
 * that tracking is set up. It then causes events and asks for the completion by record or by
 * identifier, stepping a frame first where the condition depends on the scene. The counts of
 * bought and of unopened packs are static, so the tests put them back. One test leaves the task
 * manager out and listens to the order panel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/day/FinalBurgerOrderManager.h"
#include "game/packs/ShopArea.h"
#include "game/packs/StackedCardPackMarker.h"
#include "game/tasks/TaskManager.h"
#include "game/technology/TechnologyManager.h"
#include "tests/game/orders/CustomerTable.h"

namespace {

using game::TaskManager;
using game::TaskPanelCompletionCondition;
using game::TaskPanelConfig;
using game::TaskPanelElement;
using game::TaskPanelSecondLevelElement;
using Condition = TaskPanelCompletionCondition;

// The customer table beneath supplies the harness, the scene and the order panel; this layer adds
// the configuration, the task manager and a log of its announcements. Tests that change a task
// after MakeTasks follow the change with RebuildTracking or ResetAllTaskProgress, so that the
// manager takes a new starting point.
class TaskManagerTest : public testing_support::CustomerTableTest {
protected:
    void SetUp() override {
        CustomerTableTest::SetUp();
        // The default goal would add a group of its own, so it stays off unless a test turns it
        // on.
        config.includeDefaultFinalGoal = false;
    }
    void TearDown() override {
        // The purchase count is static, so a value left here would become the starting point of
        // the next test.
        game::ShopArea::ResetPurchaseCount();
    }

    // One group holding the task; returns the group's task record.
    const TaskPanelSecondLevelElement& AddTask(TaskPanelSecondLevelElement task) {
        // The returned reference points into the new group's own vector. Tests keep such
        // references across later AddTask calls, so a record must not move when the outer list of
        // groups grows.
        config.elements.push_back(TaskPanelElement::CreateRuntime("组", std::move(task)));
        return config.elements.back().secondLevelElements.back();
    }
    static TaskPanelSecondLevelElement Task(const std::string& id, Condition condition, int amount = 1) {
        // The identifier doubles as the title. That matters for burger tasks, where the title can
        // name the burger.
        return TaskPanelSecondLevelElement::CreateRuntime(id, "", id, condition, amount);
    }
    // The manager over the configuration, built on the next frame.
    TaskManager& MakeTasks() {
        // The callback hands over the configuration and the order panel before the first frame,
        // which is when tracking starts.
        tasks = &harness.MakeObject("Tasks").AddComponent<TaskManager>(
            [this](TaskManager& m) { m.taskConfig = &config; m.orderPanel = panel; });
        // Subscribed before the step, so that a task completed by the very first evaluation is
        // recorded too.
        tasks->TaskCompleted.Subscribe([this](const TaskPanelSecondLevelElement& t) { announced.push_back(t.TaskId()); });
        harness.Step();
        return *tasks;
    }
    const game::CustomerOrderDefinition& BurgerOrder(std::vector<std::string> burgers) {
        std::vector<game::CustomerOrderProductDefinition> products;
        for (const std::string& name : burgers) {
            // Every burger gets the same tag and layers, so the products of an order differ by
            // name alone.
            products.push_back(Product(name, "汉堡", true, {"bread_bottom", "steak", "bread_top"}));
        }
        return *Order("套餐", std::move(products));
    }

    TaskPanelConfig config;
    // Null until MakeTasks runs; the test over the counted conditions uses this to build the
    // manager once and then reuse it.
    TaskManager* tasks = nullptr;
    std::vector<std::string> announced;
};

// Each counted condition, set up after one event already happened, completes on the amount-th event
// after the set-up, not one earlier.
TEST_F(TaskManagerTest, CountedConditionsCountOnlyWhatHappensAfterTheSetUp) {
    game::ShopArea::ResetPurchaseCount();
    struct Case {
        const char* name;
        Condition condition;
        int amount;
        std::function<void()> act;
    };
    // The first case sends an inexact order for another burger than the target, so plain order
    // counting must look at neither quality nor name, while the last case needs both to fit. Pack
    // purchases arrive in two ways: by a notification, and by raising the shop's static count
    // without a call on the manager.
    const Case cases[] = {
        {"order", Condition::CustomerOrderCompleted, 3,
         [this] { panel->OrderCompletedWithQuality.Invoke(BurgerOrder({"蔬菜牛肉堡"}), false); }},
        {"order notified", Condition::CustomerOrderCompleted, 2,
         [this] { tasks->NotifyCustomerOrderCompleted(); }},
        {"day", Condition::DayEnded, 2, [this] { tasks->NotifyDayEnded(); }},
        {"pack notified", Condition::CardPackPurchased, 2,
         [this] { tasks->NotifyCardPackPurchased(); }},
        {"pack at a shop", Condition::CardPackPurchased, 2, [] { game::ShopArea::SetCompletedCardPackPurchaseCount(game::ShopArea::CompletedCardPackPurchaseCount() + 1); }},
        {"technology", Condition::TechnologyUpgraded, 2,
         [] { game::TechnologyManager::TechnologyPurchased.Invoke(nullptr, 1); }},
        {"perfect burger", Condition::PerfectBurgerOrderCompleted, 2,
         [this] { panel->OrderCompletedWithQuality.Invoke(BurgerOrder({"番茄牛肉堡"}), true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskPanelSecondLevelElement definition = Task("t", c.condition, c.amount);
        // The blanks are deliberate: the ordered burger has none, so the last case passes only if
        // they are ignored in the comparison.
        definition.targetBurgerName = " 番茄牛肉堡 ";
        // Clearing destroys the record tracked in the previous case, so the tracking is rebuilt
        // before the next event or frame.
        config.elements.clear();
        const TaskPanelSecondLevelElement& task = AddTask(definition);
        if (tasks) {
            tasks->RebuildTracking();
        } else {
            MakeTasks();
        }
        // This event comes before the rebuild and must be forgotten. With an amount of 3, one
        // event is dropped here, two more leave the task open at 2, and the next completes it:
        // four events in all.
        c.act();
        tasks->RebuildTracking();
        for (int i = 1; i < c.amount; ++i) {
            c.act();
            harness.Step();
        }
        EXPECT_FALSE(tasks->IsTaskCompleted(&task));
        c.act();
        harness.Step();
        EXPECT_TRUE(tasks->IsTaskCompleted(&task));
        // Every case uses the identifier "t", so its completion is cleared before the next case
        // starts.
        tasks->ResetAllTaskProgress();
    }
}

// A perfect order counts each burger in it once; an inexact one counts nothing, and another burger
// does not count for this one.
TEST_F(TaskManagerTest, PerfectBurgerOrdersCountEachNamedBurgerOncePerOrder) {
    const TaskPanelSecondLevelElement& twice = AddTask([] {
        auto t = Task("twice", Condition::PerfectBurgerOrderCompleted, 2);
        // The burger is named by the title here, as the test sets no target name.
        t.secondLevelTitle = "番茄牛肉堡";
        return t;
    }());
    MakeTasks();
    // The count goes to 1 with this order although the burger is in it twice, stays at 1 through
    // the next two orders, and reaches 2 with the last one. No frame is stepped, so the completion
    // must happen within the event itself.
    panel->OrderCompletedWithQuality.Invoke(BurgerOrder({"番茄牛肉堡", "番茄牛肉堡"}), true);
    panel->OrderCompletedWithQuality.Invoke(BurgerOrder({"番茄牛肉堡"}), false);
    panel->OrderCompletedWithQuality.Invoke(BurgerOrder({"蔬菜牛肉堡"}), true);
    EXPECT_FALSE(tasks->IsTaskCompleted(&twice));
    panel->OrderCompletedWithQuality.Invoke(BurgerOrder({"蔬菜牛肉堡", "番茄牛肉堡"}), true);
    EXPECT_TRUE(tasks->IsTaskCompleted(&twice));
}

// A made card counts; a moved one does not, nor one made after another was destroyed.
TEST_F(TaskManagerTest, CardKindCreatedCountsGrowthOfActiveCards) {
    // Made before the manager, so the set-up already finds one steak and the count has to rise
    // above 1.
    game::CardDraggable& first = MakeCard("steak", {0.0f, -2.0f});
    auto created = Task("made", Condition::CardDefinitionCreated);
    created.targetCardDefinition = Kind("steak");
    const TaskPanelSecondLevelElement& made = AddTask(created);
    auto present = Task("present", Condition::SceneContainsCardDefinition, 2);
    // The null entry must be skipped: it neither breaks the check nor counts as a card that is
    // present.
    present.targetCardDefinitions = {nullptr, Kind("steak")};
    const TaskPanelSecondLevelElement& two = AddTask(present);
    MakeTasks();
    first.GetTransform().SetPosition({3.0f, -2.0f, 0.0f});
    harness.Step();
    scene.Destroy(first.Owner());
    harness.Step();
    MakeCard("steak", {0.0f, -2.0f});
    harness.Step(2);
    EXPECT_FALSE(tasks->IsTaskCompleted(&made));
    EXPECT_FALSE(tasks->IsTaskCompleted(&two));
    // The number of steaks on the table runs 1 at the set-up, 0 after the destruction, 1 with the
    // replacement and 2 now. Only this last step exceeds the starting 1, and it also meets the
    // amount of 2 for the second task.
    MakeCard("steak", {2.0f, -2.0f});
    harness.Step(2);
    EXPECT_TRUE(tasks->IsTaskCompleted(&made));
    EXPECT_TRUE(tasks->IsTaskCompleted(&two));
    EXPECT_EQ(announced, (std::vector<std::string>{"made", "present"}));
}

// Unlike the condition for created cards, this one looks at what lies on the table now, so a card
// from before the set-up is enough. A task without any target stays open instead of counting as
// met.
TEST_F(TaskManagerTest, AKindAlreadyOnTheTableCompletesAtTheFirstEvaluation) {
    MakeCard("stove", {0.0f, -2.0f});
    auto present = Task("present", Condition::SceneContainsCardDefinition);
    present.targetCardDefinitions = {Kind("stove")};
    const TaskPanelSecondLevelElement& task = AddTask(present);
    auto empty = Task("empty", Condition::SceneContainsCardDefinition);
    const TaskPanelSecondLevelElement& noTarget = AddTask(empty);
    MakeTasks();
    EXPECT_TRUE(tasks->IsTaskCompleted(&task));
    EXPECT_FALSE(tasks->IsTaskCompleted(&noTarget));
}

// The camera must move (or zoom) by at least the threshold from where it stood at the set-up.
TEST_F(TaskManagerTest, CameraTasksNeedTheWholeDistanceOrZoomChange) {
    struct Case {
        Condition condition;
        float change;
        bool completes;
    };
    // The values 0.04 and 0.05 lie on either side of the threshold. The last zoom is negative, so
    // the size of the change decides and not its direction.
    const Case cases[] = {{Condition::CameraMoved, 0.04f, false},
                          {Condition::CameraMoved, 0.05f, true},
                          {Condition::CameraZoomed, 0.04f, false},
                          {Condition::CameraZoomed, -0.05f, true}};
    engine::Camera* camera = engine::Camera::Main(scene);
    const TaskPanelSecondLevelElement& task = AddTask(Task("camera", Condition::Manual));
    MakeTasks();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.condition) << " by " << c.change);
        // The record is changed in place, so the reference above stays valid. The reset must come
        // before the camera changes, because it takes the new starting position and zoom; the
        // camera is not put back between cases.
        config.elements.back().secondLevelElements.back().completionCondition = c.condition;
        tasks->ResetAllTaskProgress();
        engine::Vec3 start = camera->GetTransform().Position();
        float zoom = camera->orthographicSize;
        if (c.condition == Condition::CameraMoved) {
            // The factors 0.6 and 0.8 make the straight-line distance equal to the change: 0.05
            // gives steps of 0.03 and 0.04. Neither axis reaches 0.05 alone, so a check of single
            // axes would fail here.
            camera->GetTransform().SetPosition(start + engine::Vec3{0.6f * c.change, 0.8f * c.change, 0.0f});
        } else {
            camera->orthographicSize = zoom + c.change;
        }
        harness.Step();
        EXPECT_EQ(tasks->IsTaskCompleted(&task), c.completes);
    }
}

// One call completes every task whose identifier matches, and returns false for a blank or unknown
// one.
TEST_F(TaskManagerTest, CompletionByIdentifierIgnoresCaseAndSurroundingBlanks) {
    const TaskPanelSecondLevelElement& first = AddTask(Task("Open_Shop", Condition::Manual));
    const TaskPanelSecondLevelElement& second = AddTask(Task(" open_shop ", Condition::Manual));
    const TaskPanelSecondLevelElement& other = AddTask(Task("other", Condition::Manual));
    MakeTasks();
    EXPECT_FALSE(tasks->CompleteTask("   "));
    EXPECT_FALSE(tasks->CompleteTask("missing"));
    EXPECT_FALSE(tasks->IsTaskCompleted("open_shop"));
    EXPECT_TRUE(tasks->CompleteTask("  OPEN_shop\t"));
    EXPECT_TRUE(tasks->IsTaskCompleted(&first));
    EXPECT_TRUE(tasks->IsTaskCompleted(&second));
    EXPECT_FALSE(tasks->IsTaskCompleted(&other));
    // Completing again still returns true but announces nothing new. The announced identifiers
    // keep their configured case and blanks.
    EXPECT_TRUE(tasks->CompleteTask("open_shop"));
    EXPECT_EQ(announced, (std::vector<std::string>{"Open_Shop", " open_shop "}));
}

// The save lists the completed identifiers, sorted; a restore completes those without announcing them,
// and every other task counts again from the restore.
TEST_F(TaskManagerTest, RestoredTasksStartCompletedAndTheOthersCountFromTheRestore) {
    const TaskPanelSecondLevelElement& orders = AddTask(Task("orders", Condition::CustomerOrderCompleted, 3));
    const TaskPanelSecondLevelElement& zebra = AddTask(Task(" Zebra ", Condition::Manual));
    const TaskPanelSecondLevelElement& apple = AddTask(Task("apple", Condition::Manual));
    AddTask(Task("", Condition::DayEnded));
    MakeTasks();
    tasks->CompleteTask("zebra");
    tasks->CompleteTask("apple");
    tasks->NotifyDayEnded();
    // Identifiers are saved without their blanks but in their own case. The order is by character
    // code, so the capital Z comes before the small a.
    EXPECT_EQ(tasks->CaptureSaveData().completedTaskIds, (std::vector<std::string>{"Zebra", "apple"}));

    // These two orders must not survive the restore: the task of 3 is still open after two further
    // orders and completes on the third.
    tasks->NotifyCustomerOrderCompleted();
    tasks->NotifyCustomerOrderCompleted();
    announced.clear();
    // The saved list replaces the current state: "ZEBRA" matches whatever its case, "unknown" is
    // passed over, and apple, completed a moment ago, is open again.
    game::TaskProgressSaveData saved{{"ZEBRA", "unknown"}};
    tasks->RestoreSaveData(&saved);
    EXPECT_TRUE(tasks->IsTaskCompleted(&zebra));
    EXPECT_TRUE(tasks->IsTaskCompleted("zebra"));
    EXPECT_FALSE(tasks->IsTaskCompleted(&apple));
    EXPECT_TRUE(announced.empty());
    tasks->NotifyCustomerOrderCompleted();
    tasks->NotifyCustomerOrderCompleted();
    EXPECT_FALSE(tasks->IsTaskCompleted(&orders));
    tasks->NotifyCustomerOrderCompleted();
    EXPECT_TRUE(tasks->IsTaskCompleted(&orders));
}

// The flag takes effect on the next call of Elements, and the goal completes through the state of
// the final order manager, without a notification to the task manager.
TEST_F(TaskManagerTest, TheFinalGoalGroupComesLastOnlyWhenIncluded) {
    AddTask(Task("a", Condition::Manual));
    EXPECT_EQ(config.Elements().size(), 1u);
    config.includeDefaultFinalGoal = true;
    const auto& groups = config.Elements();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1]->FirstLevelTitle(), "最终目标");
    ASSERT_EQ(groups[1]->SecondLevelElements().size(), 1u);
    const TaskPanelSecondLevelElement& goal = groups[1]->SecondLevelElements()[0];
    EXPECT_EQ(goal.SecondLevelTitle(), "30层至尊牛肉堡");
    EXPECT_EQ(goal.TaskId(), "final_goal_30_layer_supreme_beef_burger");
    EXPECT_EQ(goal.CompletionCondition(), Condition::FinalBurgerOrderCompleted);
    // A repeated call must return the same group object and not a fresh copy, so that pointers to
    // its task still identify it.
    EXPECT_EQ(config.Elements()[1], groups[1]);

    MakeTasks();
    harness.Step();
    EXPECT_FALSE(tasks->IsTaskCompleted("final_goal_30_layer_supreme_beef_burger"));
    // Neither a missing final order manager nor one in its starting state may complete the goal.
    auto& finalGoal = harness.MakeObject("Goal").AddComponent<game::FinalBurgerOrderManager>();
    harness.Step();
    EXPECT_FALSE(tasks->IsTaskCompleted("final_goal_30_layer_supreme_beef_burger"));
    finalGoal.RestoreSaveData({true, false, true});
    harness.Step();
    EXPECT_TRUE(tasks->IsTaskCompleted("final_goal_30_layer_supreme_beef_burger"));
}

// Opening packs counts only when an unopened one lay on the table at the set-up.
TEST_F(TaskManagerTest, OpenedPacksCountFromThoseOnTheTableAtTheSetUp) {
    struct Case {
        int atStart;
        int later;
        bool completes;
    };
    // The packs opened are the fall from the first number to the second: 3 to 2 is one and too few
    // for the amount of 2, while 3 to 1 is two and enough.
    const Case cases[] = {{0, 0, false}, {3, 2, false}, {3, 1, true}, {2, 0, true}};
    const TaskPanelSecondLevelElement& task = AddTask(Task("open", Condition::TargetObjectDestroyed, 2));
    MakeTasks();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.atStart << " then " << c.later);
        game::StackedCardPackMarker::SetActiveCount(c.atStart);
        // The reset records the starting count, so it has to stand between the two assignments.
        tasks->ResetAllTaskProgress();
        game::StackedCardPackMarker::SetActiveCount(c.later);
        harness.Step();
        EXPECT_EQ(tasks->IsTaskCompleted(&task), c.completes);
    }
    // The marker count is static and TearDown above does not reset it.
    game::StackedCardPackMarker::SetActiveCount(0);
}

// The panel passes on what the manager reports of its customers: a served one with its quality, a
// departed one.
TEST_F(TaskManagerTest, TheOrderPanelForwardsServedAndDepartedCustomers) {
    // With one burger in the catalog, the stack submitted below is certain to fit the order
    // exactly.
    catalog.burgerProducts = {Product("简简单单牛肉堡", "汉堡", true, {"bread_bottom", "steak", "bread_top"})};
    MakeManager(1, [](game::CustomerOrderPanelManager& m) { m.customerPatienceDuration = 1.0f; });
    std::vector<std::string> heard;
    panel->OrderCompleted.Subscribe([&](const game::CustomerOrderDefinition& o) { heard.push_back("done " + o.Title()); });
    panel->OrderCompletedWithQuality.Subscribe([&](const game::CustomerOrderDefinition&, bool exact) {
        heard.push_back(exact ? "exact" : "inexact");
    });
    panel->OrderExpired.Subscribe([&](const game::CustomerOrderDefinition& o) { heard.push_back("gone " + o.Title()); });
    harness.Step();
    ASSERT_EQ(manager->ActiveOrderCount(), 1);
    // Copied before serving, because another customer takes this place afterwards.
    std::string title = Customer(0).order->Title();
    game::CustomerOrderSubmission outcome;
    ASSERT_TRUE(manager->TrySubmitProductForOrderBySaleTag(
        Customer(0).runtimeId, "汉堡", MakeStack({"bread_bottom", "steak", "bread_top"}, {0.0f, -2.0f}), 0, outcome));
    harness.Step();
    // The event with the quality comes before the plain one.
    ASSERT_EQ(heard, (std::vector<std::string>{"exact", "done " + title}));
    ASSERT_EQ(manager->ActiveOrderCount(), 1);
    std::string next = Customer(0).order->Title();
    // Enough frames for the patience of 1.0 set above to run out for the next customer.
    harness.Step(90);
    EXPECT_EQ(heard.back(), "gone " + next);
}

// MakeTasks is not used, as it would supply a configuration. The rebuild event still comes once,
// so its listeners are told even when there is nothing to track.
TEST_F(TaskManagerTest, WithoutAConfigurationTheRebuildLogsAndStillAnnounces) {
    int rebuilt = 0;
    tasks = &harness.MakeObject("Tasks").AddComponent<TaskManager>();
    tasks->ProgressRebuilt.Subscribe([&rebuilt] { ++rebuilt; });
    harness.Step();
    EXPECT_EQ(rebuilt, 1);
    EXPECT_FALSE(tasks->IsInitialized());
    EXPECT_TRUE(harness.Log().Contains(engine::LogLevel::Error, "TaskManager 尚未指定 Task Panel Config。"));
}

}  // namespace
