/*
 * Checks what the task panel shows for the task manager's state: group titles with progress,
 * folding, struck lines, the locked final goal and the button. A test adds its groups to the
 * configuration first, then calls MakePanel, which starts the manager before it creates the panel
 * from the game's template. The panel starts hidden and builds its items when shown, so tests show
 * it and step a frame before they read groups or lines. Completions made while it is visible
 * update the existing items, and those made while it is hidden appear at the next showing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/day/FinalBurgerOrderManager.h"
#include "game/day/SceneCardCounter.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskPanel.h"
#include "game/tasks/TaskPanelItemUI.h"
#include "game/tasks/TaskPanelSecondLevelItemUI.h"
#include "tests/game/orders/CustomerTable.h"

namespace {

using game::TaskPanelCompletionCondition;
using game::TaskPanelElement;
using game::TaskPanelSecondLevelElement;
using game::TaskPanelSecondLevelItemUI;

// IsStruck compares with this value exactly, so it has to match the colour the panel gives to
// completed lines.
constexpr engine::Color Grey{145.0f / 255.0f, 145.0f / 255.0f, 145.0f / 255.0f, 1.0f};

// Adds a task configuration, a manager and the panel to the customer table. The default final goal
// is left on here, so tests that want only their own groups switch it off before MakePanel.
class TaskPanelTest : public testing_support::CustomerTableTest {
protected:
    // A group of manual tasks with these ids.
    void AddGroup(const std::string& title, const std::vector<std::string>& ids) {
        TaskPanelElement group;
        group.firstLevelTitle = title;
        for (const std::string& id : ids) {
            // Title and description get different prefixes, so a line that showed the wrong field
            // would be noticed: the task "b" must read "任务b".
            group.secondLevelElements.push_back(TaskPanelSecondLevelElement::CreateRuntime(
                "任务" + id, "说明" + id, id, TaskPanelCompletionCondition::Manual, 1));
        }
        config.elements.push_back(std::move(group));
    }
    // The manager and the task button with its (hidden) panel, from the game's template.
    void MakePanel() {
        // The manager gets a frame of its own, so it is already set up when the panel is created.
        tasks = &harness.MakeObject("Tasks").AddComponent<game::TaskManager>(
            [this](game::TaskManager& m) { m.taskConfig = &config; });
        harness.Step();
        engine::GameObject& ui = assets.Find<engine::Prefab>("task_ui")->Instantiate(scene, {}, {});
        // The second child of the template holds the panel and the first one the button, so the
        // order of the children matters.
        panel = ui.GetTransform().Children()[1]->Owner().GetComponent<game::TaskPanel>();
        harness.Step();
    }
    game::TaskPanelItemUI& Group(int index) const { return *panel->SpawnedItems().at(index); }
    TaskPanelSecondLevelItemUI& Line(int group, int line) const {
        return *Group(group).SpawnedSecondLevelItems().at(line);
    }
    static std::string TitleOf(const game::TaskPanelItemUI& item) {
        return item.firstLevelTitleText->GetText();
    }
    static std::string TextOf(const TaskPanelSecondLevelItemUI& line) {
        return line.secondLevelTitleText->GetText();
    }
    static bool IsStruck(const TaskPanelSecondLevelItemUI& line) {
        // Both signs are required, so a false result does not tell which one is absent.
        return line.StrikeLine()->Owner().ActiveSelf() && line.secondLevelTitleText->color == Grey;
    }

    game::TaskPanelConfig config;
    game::TaskManager* tasks = nullptr;
    // Hides the base fixture's member of the same name, which is the customer order panel.
    game::TaskPanel* panel = nullptr;
};

// Each group's title carries its progress; a finished group starts folded, the others open, and only
// the completed lines are grey and struck through.
TEST_F(TaskPanelTest, GroupsShowTheirProgressAndCompletedLinesAreStruckThrough) {
    config.includeDefaultFinalGoal = false;
    AddGroup("后厨", {"a", "b", "c"});
    AddGroup("顾客", {"d", "e"});
    MakePanel();
    // Completed before the panel is shown, so the folding and the counts below come from building
    // the items and not from a live update.
    tasks->CompleteTask("b");
    tasks->CompleteTask("d");
    tasks->CompleteTask("e");
    panel->HidePanel();
    panel->ShowPanel();
    harness.Step();
    ASSERT_EQ(panel->SpawnedItems().size(), 2u);
    EXPECT_EQ(TitleOf(Group(0)), "后厨（1/3）");
    EXPECT_TRUE(Group(0).IsExpanded());
    EXPECT_EQ(TitleOf(Group(1)), "顾客（2/2）");
    EXPECT_FALSE(Group(1).IsExpanded());
    // Object names count from 1, while Group and Line count from 0.
    EXPECT_EQ(Group(1).Owner().Name(), "Task Item 2");
    EXPECT_EQ(Line(0, 2).Owner().Name(), "Second Level Item 3");
    const bool struck[] = {false, true, false};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(IsStruck(Line(0, i)), struck[i]) << i;
    }
    // Checked separately, because IsStruck would also be false for a visible strike over text of
    // another colour.
    EXPECT_FALSE(Line(0, 0).StrikeLine()->Owner().ActiveSelf());
    EXPECT_EQ(TextOf(Line(0, 1)), "任务b");
}

// Completing the last open task folds its group; completing one in a folded group leaves it folded.
TEST_F(TaskPanelTest, CompletingTheLastTaskFoldsTheGroupAndAFoldedGroupStaysFolded) {
    config.includeDefaultFinalGoal = false;
    AddGroup("后厨", {"a", "b"});
    AddGroup("顾客", {"c", "d"});
    MakePanel();
    panel->ShowPanel();
    harness.Step();
    // Folded by hand while its tasks are open, to show that completing "c" does not open it again.
    Group(1).SetExpanded(false);
    tasks->CompleteTask("a");
    tasks->CompleteTask("c");
    // No frame is stepped after the completions, so the items must change within the manager's
    // event. The first group stands at 1 of 2 and stays open; "b" makes it 2 of 2 and folds it.
    EXPECT_TRUE(Group(0).IsExpanded());
    EXPECT_EQ(TitleOf(Group(0)), "后厨（1/2）");
    EXPECT_TRUE(IsStruck(Line(0, 0)));
    EXPECT_FALSE(Group(1).IsExpanded());
    tasks->CompleteTask("b");
    EXPECT_FALSE(Group(0).IsExpanded());
    EXPECT_EQ(TitleOf(Group(0)), "后厨（2/2）");
    // The folding is not a lock: a finished group can still be opened.
    Group(0).ToggleExpanded();
    EXPECT_TRUE(Group(0).IsExpanded());
}

// The struck line spans the text it crosses, also after the text changed.
TEST_F(TaskPanelTest, TheStrikeLineFollowsTheTextWidth) {
    config.includeDefaultFinalGoal = false;
    AddGroup("后厨", {"a", "b"});
    MakePanel();
    panel->ShowPanel();
    harness.Step();
    tasks->CompleteTask("a");
    harness.Step();
    TaskPanelSecondLevelItemUI& line = Line(0, 0);
    const float padding = line.strikeLineHorizontalPadding;
    // The line extends past the text by the padding on both sides, hence twice the padding.
    EXPECT_FLOAT_EQ(line.StrikeLine()->SizeDelta().x,
                    line.secondLevelTitleText->PreferredWidth() + 2 * padding);
    EXPECT_FLOAT_EQ(line.StrikeLine()->SizeDelta().y, line.strikeLineThickness);
    float before = line.StrikeLine()->SizeDelta().x;
    // A copy is changed, so the task in the configuration keeps its title.
    game::TaskPanelSecondLevelElement longer = *line.Element();
    longer.secondLevelTitle = "一个长得多得多的任务标题";
    line.Bind(&longer);
    // Set after binding, so that the new text is struck when it is measured.
    line.SetCompleted(true);
    harness.Step();
    EXPECT_GT(line.StrikeLine()->SizeDelta().x, before);
    EXPECT_FLOAT_EQ(line.StrikeLine()->SizeDelta().x,
                    line.secondLevelTitleText->PreferredWidth() + 2 * padding);
}

// Until the final goal unlocks, its line shows the goal's locked title; the unlock shows the task's own
// title without a rebuild. Without a final goal the line reads "？？？？".
TEST_F(TaskPanelTest, TheFinalGoalLineStaysLockedUntilTheGoalUnlocks) {
    AddGroup("后厨", {"a"});
    MakePanel();
    panel->ShowPanel();
    harness.Step();
    ASSERT_EQ(panel->SpawnedItems().size(), 2u);
    EXPECT_EQ(TitleOf(Group(1)), "最终目标（0/1）");
    // No final order manager exists yet, so there is no locked title to show.
    EXPECT_EQ(TextOf(Line(1, 0)), "？？？？");

    harness.MakeObject("Counter").AddComponent<game::SceneCardCounter>();
    auto& goal = harness.MakeObject("Goal").AddComponent<game::FinalBurgerOrderManager>(
        [](game::FinalBurgerOrderManager& m) { m.requiredWarehouseCapacity = 1000; });
    harness.Step(2);
    // Showing the panel again rebuilds its lines, now with the goal present. The pointer to the
    // line is therefore taken only afterwards.
    panel->HidePanel();
    panel->ShowPanel();
    harness.Step();
    TaskPanelSecondLevelItemUI* line = &Line(1, 0);
    EXPECT_EQ(TextOf(*line), goal.CurrentTaskTitle());
    EXPECT_NE(TextOf(*line), "30层至尊牛肉堡");
    goal.requiredWarehouseCapacity = 1;
    harness.Step(2);
    ASSERT_TRUE(goal.IsUnlocked());
    // The same address as before shows that the line was updated in place and not spawned again.
    EXPECT_EQ(&Line(1, 0), line);
    EXPECT_EQ(TextOf(*line), "30层至尊牛肉堡");
}

// The button shows and hides the panel; shown again, it is rebuilt with the manager's completions.
TEST_F(TaskPanelTest, TheTaskButtonTogglesThePanelWhichRebuildsWhenShown) {
    config.includeDefaultFinalGoal = false;
    AddGroup("后厨", {"a", "b"});
    MakePanel();
    EXPECT_FALSE(panel->IsPanelVisible());
    // The button sits beside the panel under the template's root, so it is reached through the
    // panel's parent.
    engine::Button* button = panel->Owner().GetTransform().Parent()->Children()[0]->Owner().GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    harness.Step();
    EXPECT_TRUE(panel->IsPanelVisible());
    EXPECT_EQ(TitleOf(Group(0)), "后厨（0/2）");
    button->onClick.Invoke();
    EXPECT_FALSE(panel->IsPanelVisible());
    // Completed while the panel is hidden, so the count of 1 of 2 below has to come from the
    // manager when the panel is shown again.
    tasks->CompleteTask("a");
    button->onClick.Invoke();
    harness.Step();
    EXPECT_EQ(TitleOf(Group(0)), "后厨（1/2）");
    EXPECT_TRUE(IsStruck(Line(0, 0)));
    EXPECT_FALSE(IsStruck(Line(0, 1)));
}

}  // namespace
