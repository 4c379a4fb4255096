/*
 * Exercises the rules of the technology manager on definitions built in code: prerequisites, level
 * limits, daily purchases, events, saving, and the block on the table while the screen is shown.
 * MakeManager puts the given technologies on nodes under a panel, and one step then lets the
 * manager take them in along with their prerequisites. Tests that need a day to pass, or to be
 * held, make a clock before the manager; the others run without one, so all their purchases fall
 * in the same moon year.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/technology/TechnologyDefinition.h"
#include "game/technology/TechnologyManager.h"
#include "game/technology/TechnologyNodeUI.h"
#include "tests/support/SceneFixture.h"

namespace {

using game::TechnologyDefinition;
using game::TechnologyManager;
using game::TechnologyPrerequisiteMode;

class TechnologyManagerTest : public testing_support::SceneFixture {
protected:
    // The identifier doubles as the display name and as the name of the node object, so tests that
    // loop over cases give each technology its own id.
    TechnologyDefinition& Technology(const std::string& id, int maxLevel = 1, int startingLevel = 0) {
        auto& definition = *technologies.emplace_back(std::make_unique<TechnologyDefinition>());
        definition.technologyId = id;
        definition.displayName = id;
        definition.maxLevel = maxLevel;
        definition.startingLevel = startingLevel;
        return definition;
    }
    // A manager whose screen holds one node per technology given.
    TechnologyManager& MakeManager(const std::vector<const TechnologyDefinition*>& onNodes) {
        // Each call adds a further panel, set of nodes and manager to the scene and points the
        // fixture at the newest; the earlier ones are not removed. A looping test therefore has to
        // use the reference returned for its own case.
        engine::GameObject& panel = harness.MakeObject("Panel");
        panel.AddComponent<engine::RectTransform>();
        for (const TechnologyDefinition* definition : onNodes) {
            engine::GameObject& node = harness.MakeObject(definition->technologyId);
            node.GetTransform().SetParent(&panel.GetTransform());
            node.AddComponent<engine::RectTransform>();
            node.AddComponent<game::TechnologyNodeUI>(
                [&](game::TechnologyNodeUI& n) { n.definition = definition; });
        }
        manager =
            &harness.MakeObject("Technology").AddComponent<TechnologyManager>([&](TechnologyManager& m) {
                m.panelRoot = &panel;
            });
        // Without this step the manager would not yet have been started on the finished set of
        // nodes.
        harness.Step();
        return *manager;
    }
    game::MoonYearProgressBar& MakeClock() {
        return harness.MakeObject("Clock").AddComponent<game::MoonYearProgressBar>();
    }

    // Held by pointer so that a definition keeps its address while the vector grows: nodes,
    // prerequisite lists and the tests all keep pointers or references to earlier entries.
    std::vector<std::unique_ptr<TechnologyDefinition>> technologies;
    TechnologyManager* manager = nullptr;
};

TEST_F(TechnologyManagerTest, PrerequisitesCombineByTheirMode) {
    struct Case {
        const char* name;
        TechnologyPrerequisiteMode mode;
        std::vector<int> levels;    // the prerequisites' levels
        std::vector<int> required;  // the levels each entry asks for
        bool satisfied;
    };
    // With levels {0, 2} against {1, 2} only the second entry is met, enough for Any but not for
    // All. An empty list passes in both modes. A required level of 0 is treated as 1, so a
    // prerequisite at level 0 still fails it.
    const std::vector<Case> cases{
        {"no prerequisites, all", TechnologyPrerequisiteMode::All, {}, {}, true},
        {"no prerequisites, any", TechnologyPrerequisiteMode::Any, {}, {}, true},
        {"any: one of two met", TechnologyPrerequisiteMode::Any, {0, 2}, {1, 2}, true},
        {"all: one of two met", TechnologyPrerequisiteMode::All, {0, 2}, {1, 2}, false},
        {"all: both met", TechnologyPrerequisiteMode::All, {1, 3}, {1, 2}, true},
        {"any: none met", TechnologyPrerequisiteMode::Any, {0, 1}, {1, 2}, false},
        {"required 0 still needs level 1", TechnologyPrerequisiteMode::All, {0}, {0}, false},
        {"required 0 met by level 1", TechnologyPrerequisiteMode::All, {1}, {0}, true},
    };
    for (const Case& c : cases) {
        TechnologyDefinition& target = Technology(std::string("target ") + c.name);
        target.prerequisiteMode = c.mode;
        for (size_t i = 0; i < c.levels.size(); ++i) {
            // The wanted level is given as the starting level, under a maximum of 5 so that none
            // is cut down. The prerequisites get no node; the manager reaches them through the
            // target's list.
            TechnologyDefinition& prerequisite = Technology(c.name + std::to_string(i), 5, c.levels[i]);
            target.prerequisites.push_back({&prerequisite, c.required[i]});
        }
        TechnologyManager& m = MakeManager({&target});
        // The queries come before the purchase because the target has a single level: once bought,
        // CanPurchase would be false for that reason and tell nothing about prerequisites.
        EXPECT_EQ(m.ArePrerequisitesSatisfied(&target), c.satisfied) << c.name;
        EXPECT_EQ(m.CanPurchase(&target), c.satisfied) << c.name;
        EXPECT_EQ(m.TryPurchaseTechnology(&target), c.satisfied) << c.name;
        EXPECT_EQ(m.GetTechnologyLevel(&target), c.satisfied ? 1 : 0) << c.name;
    }
}

TEST_F(TechnologyManagerTest, LevelsStayWithinZeroAndTheHighestLevel) {
    struct Case {
        const char* name;
        int maxLevel;
        int startingLevel;
        int startsAt;
        int purchasesThatSucceed;  // of five tries in one day
    };
    // A start of 5 under a maximum of 3 becomes 3, leaving nothing to buy. A start of -2 becomes
    // 0, so three of the five tries succeed. A maximum of 0 or below removes the upper limit but
    // allows one purchase a day, so -4 with a start of 2 ends at 3.
    const std::vector<Case> cases{
        {"start above the highest", 3, 5, 3, 0},
        {"negative start", 3, -2, 0, 3},
        {"one level", 1, 0, 0, 1},
        {"infinite: once a day", 0, 0, 0, 1},
        {"negative highest is infinite", -4, 2, 2, 1},
    };
    for (const Case& c : cases) {
        TechnologyDefinition& technology = Technology(c.name, c.maxLevel, c.startingLevel);
        TechnologyManager& m = MakeManager({&technology});
        EXPECT_EQ(m.GetTechnologyLevel(&technology), c.startsAt) << c.name;
        int succeeded = 0;
        for (int i = 0; i < 5; ++i) {
            succeeded += m.TryPurchaseTechnology(&technology) ? 1 : 0;
        }
        EXPECT_EQ(succeeded, c.purchasesThatSucceed) << c.name;
        EXPECT_EQ(m.GetTechnologyLevel(&technology), c.startsAt + c.purchasesThatSucceed) << c.name;
    }
}

TEST_F(TechnologyManagerTest, AnInfiniteTechnologyIsBoughtOncePerMoonYearWithoutEnd) {
    game::MoonYearProgressBar& clock = MakeClock();
    // A day of no length ends at the first step after the timer starts, so the loop need not play
    // through real days.
    clock.durationSeconds = 0.0f;
    // Lifts the start menu's hold on the clock, so that the timer can run out in the loop.
    clock.SetStartMenuPaused(false);
    TechnologyDefinition& warehouse = Technology("warehouse", 0);
    TechnologyManager& m = MakeManager({&warehouse});
    for (int day = 1; day <= 3; ++day) {
        ASSERT_EQ(clock.CurrentMoonYear(), day);
        EXPECT_FALSE(m.HasPurchasedInfiniteTechnologyToday(&warehouse)) << day;
        EXPECT_TRUE(m.TryPurchaseTechnology(&warehouse)) << day;
        EXPECT_TRUE(m.HasPurchasedInfiniteTechnologyToday(&warehouse)) << day;
        EXPECT_FALSE(m.CanPurchase(&warehouse)) << day;
        EXPECT_FALSE(m.TryPurchaseTechnology(&warehouse)) << day;
        // One level is gained each day, so the level equals the day number: 1, 2, then 3.
        EXPECT_EQ(m.GetTechnologyLevel(&warehouse), day);
        // The day changes in a fixed order: start the timer, step until it has run out, then
        // continue. Only after the continue does the next pass find the purchase allowed again.
        clock.StartTimer();
        harness.Step();
        ASSERT_TRUE(clock.IsWaitingForContinue());
        clock.ContinueToNextMoonYear();
    }
}

TEST_F(TechnologyManagerTest, LevelChangesRunTheEffectsThenBothEventsAndOnlyPurchasesCountAsPurchases) {
    TechnologyDefinition& fryer = Technology("fryer", 3);
    TechnologyManager& m = MakeManager({&fryer});
    std::vector<std::string> heard;
    // These two events are static and shared by all managers, while onTechnologyLevelChanged below
    // belongs to this one manager. The shared text list records the order across the three.
    auto changed = TechnologyManager::TechnologyLevelChanged.Subscribe(
        [&](const TechnologyDefinition* t, int from, int to) {
            heard.push_back("changed " + t->technologyId + " " + std::to_string(from) + "->" +
                            std::to_string(to));
        });
    auto bought = TechnologyManager::TechnologyPurchased.Subscribe(
        [&](const TechnologyDefinition*, int level) { heard.push_back("bought " + std::to_string(level)); });
    m.onTechnologyLevelChanged.Subscribe([&](const TechnologyDefinition*, int level) {
        heard.push_back("listener " + std::to_string(level));
    });
    m.TryPurchaseTechnology(&fryer);
    m.SetTechnologyLevel(&fryer, 9, true);    // clamped to 3
    m.SetTechnologyLevel(&fryer, 3, true);    // no change: nothing heard
    // The false argument silences the events but not the change itself: the level still falls from
    // 3, and -1 is raised to 0, as the last check reads.
    m.SetTechnologyLevel(&fryer, -1, false);  // silent
    // The static events outlive this test and the handlers hold a reference to the local list, so
    // they have to be removed before it goes out of scope.
    TechnologyManager::TechnologyLevelChanged.Unsubscribe(changed);
    TechnologyManager::TechnologyPurchased.Unsubscribe(bought);
    // Three level changes give two "changed" entries, as the last was silent, and one "bought", as
    // SetTechnologyLevel is not a purchase.
    EXPECT_EQ(heard, (std::vector<std::string>{"changed fryer 0->1", "listener 1", "bought 1",
                                               "changed fryer 1->3", "listener 3"}));
    EXPECT_EQ(m.GetTechnologyLevel(&fryer), 0);
}

TEST_F(TechnologyManagerTest, ConnectionsFollowTheFirstLinkToTheirPrerequisite) {
    TechnologyDefinition& stove = Technology("stove", 3);
    TechnologyDefinition& other = Technology("other", 3);
    TechnologyDefinition& grill = Technology("grill");
    // The same prerequisite is listed twice. At stove level 1 the second entry would be met, but
    // the first one found asks for 2, so the connection stays unsatisfied until the second
    // purchase.
    grill.prerequisites = {{&stove, 2}, {&stove, 1}};
    TechnologyManager& m = MakeManager({&grill});
    // Only the grill has a node; the stove is known because the grill depends on it, and its
    // double link adds it just once.
    EXPECT_EQ(m.Technologies(), (std::vector<const TechnologyDefinition*>{&grill, &stove}));
    m.TryPurchaseTechnology(&stove);
    EXPECT_FALSE(m.IsConnectionSatisfied(&stove, &grill));
    m.TryPurchaseTechnology(&stove);
    EXPECT_TRUE(m.IsConnectionSatisfied(&stove, &grill));
    EXPECT_FALSE(m.IsConnectionSatisfied(&other, &grill));
    EXPECT_FALSE(m.IsConnectionSatisfied(nullptr, &grill));
}

TEST_F(TechnologyManagerTest, ACaptureIsSortedByIdentifierAndARestoreSkipsUnknownOnes) {
    TechnologyDefinition& zebra = Technology("zebra", 5);
    TechnologyDefinition& apple = Technology("apple", 0);
    TechnologyDefinition& mango = Technology("mango", 2, 1);
    TechnologyDefinition& unnamed = Technology("", 2);
    TechnologyManager& m = MakeManager({&zebra, &apple, &mango, &unnamed});
    m.TryPurchaseTechnology(&zebra);
    m.TryPurchaseTechnology(&zebra);
    m.TryPurchaseTechnology(&apple);
    game::TechnologyTreeSaveData saved = m.CaptureSaveData();
    EXPECT_EQ(saved.infinitePurchaseMoonYear, 1);
    // Four technologies give three entries: the one with an empty identifier is left out. Mango is
    // captured at 1 although it was never bought, since that is its starting level.
    ASSERT_EQ(saved.levels.size(), 3u);
    EXPECT_EQ(saved.levels[0].technologyId, "apple");
    EXPECT_EQ(saved.levels[0].level, 1);
    EXPECT_EQ(saved.levels[1].technologyId, "mango");
    EXPECT_EQ(saved.levels[1].level, 1);
    EXPECT_EQ(saved.levels[2].technologyId, "zebra");
    EXPECT_EQ(saved.levels[2].level, 2);
    EXPECT_EQ(saved.infiniteTechnologiesPurchasedToday, (std::vector<std::string>{"apple"}));

    game::TechnologyTreeSaveData other;
    other.infinitePurchaseMoonYear = 1;
    other.levels = {{"zebra", 4}, {"unknown", 3}};
    // A restore replaces the whole state instead of merging into it: apple drops from 1 to 0
    // because the save does not name it, and the unknown identifier is passed over.
    m.RestoreSaveData(&other);
    EXPECT_EQ(m.GetTechnologyLevel(&zebra), 4);
    EXPECT_EQ(m.GetTechnologyLevel(&apple), 0);
    EXPECT_EQ(m.GetTechnologyLevel(&mango), 1);  // not in the save: its starting level
    EXPECT_TRUE(m.CanPurchase(&apple));          // today's purchase was not in the save
    m.RestoreSaveData(&saved);
    EXPECT_EQ(m.GetTechnologyLevel(&zebra), 2);
    EXPECT_EQ(m.GetTechnologyLevel(&apple), 1);
    // The day's purchase came back with the save, so apple is at its limit for this moon year
    // again.
    EXPECT_FALSE(m.CanPurchase(&apple));
}

TEST_F(TechnologyManagerTest, TheScreenBlocksTheTableAndHoldsTheClockWhileShown) {
    game::MoonYearProgressBar& clock = MakeClock();
    TechnologyDefinition& fryer = Technology("fryer");
    TechnologyManager& m = MakeManager({&fryer});
    EXPECT_FALSE(m.IsPanelVisible());
    EXPECT_FALSE(TechnologyManager::IsSceneInteractionBlocked());
    m.ShowPanel();
    // The second call checks that showing is not counted: a single HidePanel below has to lift
    // both the block and the pause.
    m.ShowPanel();
    EXPECT_TRUE(m.IsPanelVisible());
    EXPECT_TRUE(TechnologyManager::IsSceneInteractionBlocked());
    EXPECT_TRUE(clock.IsTechnologyPanelPaused());
    m.HidePanel();
    EXPECT_FALSE(m.IsPanelVisible());
    EXPECT_FALSE(TechnologyManager::IsSceneInteractionBlocked());
    EXPECT_FALSE(clock.IsTechnologyPanelPaused());
    // Opened again so that the manager is disabled while its screen is up. The block is static, so
    // it would go on holding the table if the disabled manager did not release it.
    m.TogglePanel();
    EXPECT_TRUE(TechnologyManager::IsSceneInteractionBlocked());
    m.SetEnabled(false);
    EXPECT_FALSE(TechnologyManager::IsSceneInteractionBlocked());
    EXPECT_FALSE(clock.IsTechnologyPanelPaused());
}

}  // namespace
