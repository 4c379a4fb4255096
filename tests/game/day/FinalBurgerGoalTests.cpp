/*
 * Takes the final goal through its states: locked until the warehouse capacity reaches a
 * threshold, active while it waits for exactly the required cards, and completed once they are
 * submitted or a save says so. The tests steer it by writing the counter's ingredientCardLimit and
 * stepping a frame, in which the manager takes up the new value. Each test makes its manager
 * itself, after SetUp, so the capacity can be raised before or after that. Where cards are
 * matched, the sell area has to give the same answer as the manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/day/FinalBurgerOrderManager.h"
#include "game/day/FinalBurgerSellArea.h"
#include "game/day/SceneCardCounter.h"
#include "game/flow/GameContent.h"
#include "tests/game/cards/CardTable.h"

namespace {

using game::CardDraggable;
using game::FinalBurgerIngredientRequirement;
using game::FinalBurgerOrderManager;
using game::FinalBurgerSellArea;

// The goal over seven kinds a..g, the second wanted 30 times (36 cards), its area inside its own root.
class FinalBurgerGoalTest : public testing_support::CardTableTest {
protected:
    // The types are registered once for the whole suite, not before each test.
    static void SetUpTestSuite() { game::GameContent::RegisterTypes(); }

    void SetUp() override {
        CardTableTest::SetUp();
        // One below the threshold of 40, so the goal starts locked and a single step up unlocks
        // it.
        counter = &harness.MakeObject("Counter").AddComponent<game::SceneCardCounter>(
            [](game::SceneCardCounter& c) { c.ingredientCardLimit = 39; });
        root = &harness.MakeObject("Final Goal");
        // As a child of the root, the area goes out of play and comes back with it when the
        // manager hides or shows the root.
        engine::GameObject& areaObject = scene.CreateObject("Area", &root->GetTransform());
        areaObject.AddComponent<engine::BoxCollider2D>([](engine::BoxCollider2D& c) {
            c.size = {3.0f, 3.0f};
        });
        area = &areaObject.AddComponent<FinalBurgerSellArea>();
    }

    // Without an argument the fixture's own root is used. Only the card of each requirement is set
    // here; the amounts stay the manager's defaults, 30 for b and 1 for the others. The ids array
    // must have at least as many names as there are requirements, since the loop runs over the
    // requirements.
    FinalBurgerOrderManager& MakeManager(engine::GameObject* goalRoot = nullptr) {
        return harness.MakeObject("Manager").AddComponent<FinalBurgerOrderManager>(
            [&](FinalBurgerOrderManager& m) {
                m.finalGoalRoot = goalRoot ? goalRoot : root;
                const char* ids[] = {"a", "b", "c", "d", "e", "f", "g"};
                for (std::size_t i = 0; i < m.requirements.size(); ++i) {
                    m.requirements[i].cardDefinition = Kind(ids[i]);
                }
            });
    }

    // Loose cards: `count` of each kind.
    std::vector<CardDraggable*> Cards(const std::vector<std::pair<std::string, int>>& counts) {
        // The cards all lie in one spot, because the tests hand them over as a list and do not
        // drag them.
        std::vector<CardDraggable*> cards;
        for (const auto& [kind, count] : counts) {
            for (int i = 0; i < count; ++i) {
                cards.push_back(&MakeCard(kind, {0.0f, -4.0f}));
            }
        }
        return cards;
    }

    std::vector<CardDraggable*> TheBurger() {
        return Cards({{"a", 1}, {"b", 30}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}, {"g", 1}});
    }

    game::SceneCardCounter* counter = nullptr;
    engine::GameObject* root = nullptr;
    FinalBurgerSellArea* area = nullptr;
};

TEST_F(FinalBurgerGoalTest, GoalUnlocksOnTheFrameTheCapacityReachesTheThresholdAndNotBefore) {
    FinalBurgerOrderManager& manager = MakeManager();
    int unlocked = 0;
    // Subscribed before the first frame, so an unlock that came too early would be counted as
    // well.
    manager.FinalOrderUnlocked.Subscribe([&] { ++unlocked; });
    harness.Step(3);
    EXPECT_FALSE(manager.IsUnlocked());
    EXPECT_FALSE(manager.IsActive());
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(manager.CurrentTaskTitle(), "？？？？");
    EXPECT_EQ(manager.CurrentOrderDescription(), "仓库容量达到40以解锁最终目标");

    counter->ingredientCardLimit = 40;
    harness.Step();
    EXPECT_TRUE(manager.IsUnlocked());
    EXPECT_TRUE(manager.IsActive());
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(harness.Log().Count(engine::LogLevel::Information, "最终目标已解锁：仓库容量达到40。"), 1);
    EXPECT_EQ(manager.CurrentTaskTitle(), "至尊牛肉皇堡");
    // The capacity stays at 40 for three more frames, and the event must not be raised again.
    harness.Step(3);
    EXPECT_EQ(unlocked, 1);
}

TEST_F(FinalBurgerGoalTest, OnlyExactlyTheRequiredCardsInAnyOrderMatch) {
    counter->ingredientCardLimit = 40;
    FinalBurgerOrderManager& manager = MakeManager();
    harness.Step();
    ASSERT_TRUE(manager.IsActive());
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, int>> counts;
        bool matches;
    };
    // Apart from the second list, which has 37 cards, each comes to 36; the third, for instance,
    // is 1 + 29 + 2 + 1 + 1 + 1 + 1. Comparing totals alone would therefore accept the last three,
    // so the count of each kind has to be compared, and a foreign kind refused.
    std::vector<Case> cases = {
        {"the 36 cards", {{"a", 1}, {"b", 30}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}, {"g", 1}}, true},
        {"one more of a kind",
         {{"a", 1}, {"b", 31}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}, {"g", 1}},
         false},
        {"29 and another kind",
         {{"a", 1}, {"b", 29}, {"c", 2}, {"d", 1}, {"e", 1}, {"f", 1}, {"g", 1}},
         false},
        {"a stranger in place of one",
         {{"a", 1}, {"b", 29}, {"x", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}, {"g", 1}},
         false},
        {"one kind missing", {{"a", 1}, {"b", 31}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CardDraggable*> cards = Cards(c.counts);
        // The fixed seed gives the same order on each run with the same library, so a failure can
        // be repeated.
        std::shuffle(cards.begin(), cards.end(), std::mt19937(3));
        EXPECT_EQ(manager.MatchesExactly(cards), c.matches);
        EXPECT_EQ(area->CanAcceptCards(cards), c.matches);
        // Takes the cards of a finished case out of play before the next case lays its own.
        for (CardDraggable* card : cards) {
            card->Owner().SetActive(false);
        }
    }
}

TEST_F(FinalBurgerGoalTest, TwoLinesOfOneCardAddUp) {
    counter->ingredientCardLimit = 40;
    FinalBurgerOrderManager& manager =
        harness.MakeObject("Manager").AddComponent<FinalBurgerOrderManager>([&](FinalBurgerOrderManager& m) {
            m.finalGoalRoot = root;
            // Two lines ask for the same card, 2 and 3, and count as one demand for 5. Four cards
            // or six do not match, though either would cover each line taken alone, and the text
            // shows a single merged line.
            m.requirements = {FinalBurgerIngredientRequirement(2), FinalBurgerIngredientRequirement(3)};
            m.requirements[0].cardDefinition = Kind("a");
            m.requirements[1].cardDefinition = Kind("a");
        });
    harness.Step();
    for (int count : {4, 5, 6}) {
        SCOPED_TRACE(count);
        std::vector<CardDraggable*> cards = Cards({{"a", count}});
        EXPECT_EQ(manager.MatchesExactly(cards), count == 5);
        for (CardDraggable* card : cards) {
            card->Owner().SetActive(false);
        }
    }
    EXPECT_EQ(manager.RequirementLines(), "5x a");
}

TEST_F(FinalBurgerGoalTest, DeliveringTheBurgerCompletesTheGoalOnceAndTheAreaRefusesEveryStackAfter) {
    counter->ingredientCardLimit = 40;
    FinalBurgerOrderManager& manager = MakeManager();
    int completed = 0;
    manager.FinalOrderCompleted.Subscribe([&] { ++completed; });
    harness.Step();
    std::vector<CardDraggable*> burger = TheBurger();
    // A Ref turns false once its object is gone, so these can still be asked about the cards after
    // the submission. The raw pointers in burger must not be followed from then on.
    std::vector<engine::Ref<CardDraggable>> refs(burger.begin(), burger.end());
    ASSERT_TRUE(area->TrySubmitCards(burger));
    harness.Step();
    EXPECT_TRUE(std::none_of(refs.begin(), refs.end(), [](const auto& r) { return static_cast<bool>(r); }));
    EXPECT_TRUE(manager.IsCompleted());
    EXPECT_FALSE(manager.IsActive());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(harness.Log().Count(engine::LogLevel::Information, "最终目标已完成：至尊牛肉皇堡提交成功。"),
              1);
    EXPECT_FALSE(area->Owner().GetComponent<engine::BoxCollider2D>()->Enabled());
    EXPECT_EQ(manager.CurrentHoverTitle(), "最终目标已完成");

    // A fresh burger with the right contents, so a refusal can only come from the goal being
    // completed and not from the cards.
    std::vector<CardDraggable*> again = TheBurger();
    EXPECT_FALSE(area->CanAcceptCards(again));
    EXPECT_FALSE(area->TrySubmitCards(again));
    EXPECT_EQ(completed, 1);
}

TEST_F(FinalBurgerGoalTest, TheHoverTextListsEveryRequirementLineFromTheRequirements) {
    counter->ingredientCardLimit = 40;
    FinalBurgerOrderManager& manager = MakeManager();
    harness.Step();
    EXPECT_EQ(manager.CurrentHoverTitle(), "至尊牛肉皇堡");
    // The lines keep the order of the requirements, and no line break follows the last one.
    EXPECT_EQ(manager.CurrentHoverDescription(),
              "制作并提交以下汉堡（只考虑内容和数量，不考虑排列顺序）：\n"
              "1x a\n30x b\n1x c\n1x d\n1x e\n1x f\n1x g");
}

TEST_F(FinalBurgerGoalTest, LockedDescriptionShowsTheThresholdAtEveryPlaceholder) {
    struct Case {
        std::string authored;
        int threshold;
        std::string shown;
    };
    // Each {0} becomes the threshold, while other placeholders such as {1} stay as written. A text
    // that is empty or only spaces gives way to the default one, and a threshold below 1 is shown
    // as 1, as with -3.
    std::vector<Case> cases = {
        {"容量{0}，还差{0}", 25, "容量25，还差25"},
        {"容量{0}，{1}不变", 25, "容量25，{1}不变"},
        {"   ", 25, "仓库容量达到25以解锁最终目标"},
        {"", -3, "仓库容量达到1以解锁最终目标"},
    };
    // No frame is stepped here: the capacity of 39 is above the threshold of 25, so a frame could
    // unlock the goal and change the text. The description follows the fields at once, as it is
    // worked out on each call.
    FinalBurgerOrderManager& manager = MakeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.authored);
        manager.lockedTaskDescription = c.authored;
        manager.requiredWarehouseCapacity = c.threshold;
        EXPECT_EQ(manager.CurrentOrderDescription(), c.shown);
        EXPECT_EQ(manager.CurrentHoverDescription(), c.shown);
    }
}

TEST_F(FinalBurgerGoalTest, ASaveOfTheCompletedGoalRestoresItCompletedWithItsRootShown) {
    FinalBurgerOrderManager& manager = MakeManager();
    harness.Step();
    ASSERT_FALSE(root->ActiveSelf());
    // Only the completed flag is set. The manager must derive the unlocked state from it and show
    // the root although the goal is not active; the state captured afterwards then has both flags.
    manager.RestoreSaveData({false, false, true});
    EXPECT_TRUE(manager.IsCompleted());
    EXPECT_TRUE(manager.IsUnlocked());
    EXPECT_FALSE(manager.IsActive());
    EXPECT_TRUE(root->ActiveSelf());
    FinalBurgerOrderManager::SaveData saved = manager.CaptureSaveData();
    EXPECT_TRUE(saved.isUnlocked && saved.isCompleted && !saved.isActive);
}

TEST_F(FinalBurgerGoalTest, AGoalRootHoldingTheManagerIsLeftAsItIsWithOneWarning) {
    engine::GameObject& holder = harness.MakeObject("Holder");
    // Hiding a root that holds the manager would switch the manager off too, and it could no
    // longer notice the capacity rising. The root therefore has to stay active even while the goal
    // is locked.
    FinalBurgerOrderManager& manager = holder.AddComponent<FinalBurgerOrderManager>(
        [&](FinalBurgerOrderManager& m) { m.finalGoalRoot = &holder; });
    // Two locked frames and the unlocking one follow; each warning may appear once over all of
    // them, not once a frame.
    harness.Step(2);
    counter->ingredientCardLimit = 40;
    harness.Step();
    EXPECT_TRUE(manager.IsUnlocked());
    EXPECT_TRUE(holder.ActiveSelf());
    EXPECT_EQ(
        harness.Log().Count(
            engine::LogLevel::Warning,
            "[FinalBurgerOrderManager] Final Goal Root 不能包含本管理器，请传入最终出售区域的独立物体。"),
        1);
    // This manager was given no card definitions, which brings a second, separate warning.
    EXPECT_EQ(harness.Log().Count(engine::LogLevel::Warning,
                                  "最终汉堡订单配置不完整，请为每一项指定 CardDefinition。"),
              1);
}

}  // namespace
