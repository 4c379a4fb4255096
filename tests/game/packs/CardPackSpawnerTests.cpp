/*
 * Checks which cards a pack releases, where they land and when the pack refuses or disappears.
 * ReleaseAndLand, or ReleaseCard with some frames after it, drives the pack; the tests then read
 * the result from the cards on the table, the pack's counters and the log. Random choices are
 * checked over several seeds or whole cycles instead of single draws. A pack is destroyed after
 * its last card, so tests that go that far hold it through a Ref, which turns empty, and no longer
 * touch the plain reference.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/cards/CardDropBoundary.h"
#include "game/packs/CardPackSpawner.h"
#include "game/technology/TechnologyLevels.h"
#include "tests/game/packs/PackTable.h"

namespace {

using game::CardDraggable;
using game::CardPackSpawner;
using Mode = CardPackSpawner::CardGenerationMode;

class CardPackSpawnerTest : public testing_support::PackTableTest {
protected:
    // The kind of the one card that appeared since `before` was counted.
    std::string NewKind(std::map<std::string, std::size_t>& before) {
        // Only a kind whose count rose by exactly one is added, so the result is one letter for
        // one new card, "ab" if two kinds rose, and empty if none did or one kind rose by two.
        std::string found;
        for (const char* kind : {"a", "b", "c"}) {
            std::size_t now = CardsOf(kind).size();
            if (now == before[kind] + 1) {
                found += kind;
            }
            // Brought up to date on each call, so the next call compares with this one. A first
            // call on an empty map takes in the cards already lying there.
            before[kind] = now;
        }
        return found;
    }
};

TEST_F(CardPackSpawnerTest, EachCycleHoldsEveryKindAsOftenAsItsModeSays) {
    struct Case {
        Mode mode;
        std::vector<std::string> kinds;
        int copies;  // of each kind in one cycle
    };
    for (const Case& c : {Case{Mode::CycleRandom, {"a", "b", "c"}, 1}, Case{Mode::TripleBagRandom, {"a", "b"}, 3}}) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            engine::Random::Seed(seed);
            const int cycle = c.copies * static_cast<int>(c.kinds.size());
            CardPackSpawner& pack = MakePack({0.0f, 8.0f}, c.kinds, c.mode);
            // Three whole cycles: 3 * 3 = 9 cards for CycleRandom with three kinds, 3 * 6 = 18 for
            // TripleBagRandom with two.
            pack.maximumGeneratedCardCount = 3 * cycle;
            engine::Ref<CardPackSpawner> alive(&pack);
            std::map<std::string, std::size_t> before;
            NewKind(before);
            for (int round = 0; round < 3; ++round) {
                std::map<std::string, int> counts;
                for (int i = 0; i < cycle; ++i) {
                    ReleaseAndLand(*alive);
                    std::string kind = NewKind(before);
                    ASSERT_EQ(kind.size(), 1u) << "one card per tap";
                    ++counts[kind];
                }
                for (const std::string& kind : c.kinds) {
                    EXPECT_EQ(counts[kind], c.copies) << "seed " << seed << ", cycle " << round << ", kind " << kind;
                }
                // After the third round no card is left and the pack may be gone, so it is only
                // asked in rounds 0 and 1, where 6 and 3 remain of 9.
                if (round < 2) {
                    EXPECT_EQ(alive->RemainingCardCount(), (2 - round) * cycle);
                }
            }
            harness.Step();
            EXPECT_FALSE(alive) << "the pack is gone after its last card";
            for (CardDraggable* card : CardDraggable::LiveCards()) {
                scene.Destroy(card->Owner());
            }
            harness.Step();
        }
    }
}

// One technology level for every technology.
class FixedLevels : public engine::Component, public game::TechnologyLevels {
public:
    int level = 0;
    // The argument is ignored, so one change of level holds for every technology.
    int GetLevel(const game::TechnologyDefinition*) const override { return level; }
};

TEST_F(CardPackSpawnerTest, AKindThatUnlocksMidCycleStartsAFreshCycleThatHoldsIt) {
    FixedLevels& levels = harness.MakeObject("Technology").AddComponent<FixedLevels>();
    game::TechnologyDefinition technology;
    // Eight seeds, because a continued old cycle could pass by luck: after "a" it would give "c",
    // and the next cycle might then start with "a" and "b".
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        engine::Random::Seed(seed);
        levels.level = 0;
        CardPackSpawner& pack = MakePack({0.0f, 8.0f}, {"a", "b", "c"}, Mode::CycleRandom);
        pack.cardEntries[1].requireTechnology = true;  // "b" from level 1 on
        pack.cardEntries[1].requiredTechnology = &technology;
        std::map<std::string, std::size_t> before;
        // Cards of earlier seeds stay on the table and must not count as new.
        NewKind(before);
        ReleaseAndLand(pack);
        std::string first = NewKind(before);
        ASSERT_TRUE(first == "a" || first == "c") << first;
        levels.level = 1;
        std::map<std::string, int> counts;
        for (int i = 0; i < 3; ++i) {
            ReleaseAndLand(pack);
            // An empty or two-letter result becomes a key of its own and fails the comparison
            // below.
            ++counts[NewKind(before)];
        }
        EXPECT_EQ(counts, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}})) << "seed " << seed;
        scene.Destroy(pack.Owner());
        harness.Step();
    }
}

TEST_F(CardPackSpawnerTest, ALastCardStillLandsAndStacksAfterThePackIsGone) {
    Kind("a");
    CardDraggable& waiting = MakeCard("a", {0.0f, 0.0f});
    waiting.SetDefinition(ContentKind("a"));
    CardPackSpawner& pack = MakePack({0.0f, 3.0f}, {"a"}, Mode::Random);
    pack.maximumGeneratedCardCount = 1;
    pack.preferExistingSameCard = true;
    engine::Ref<CardPackSpawner> alive(&pack);
    pack.ReleaseCard();
    harness.Step();
    // The card is still on its way, so the rest of its flight cannot depend on the pack.
    EXPECT_FALSE(alive) << "removed in the frame of its last release";
    EXPECT_TRUE(harness.Log().Contains(engine::LogLevel::Warning,
                                       "CardPackSpawner：没有指定 Exhausted Effect Prefab，卡包销毁时不会播放粒子特效。"));
    harness.Step(45);
    std::vector<CardDraggable*> cards = CardsOf("a");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(waiting.TopCard()->StackCardCount(), 2) << "it found the card of its own kind and piled on it";
    EXPECT_FALSE(waiting.TopCard()->IsSeparationSuppressed());
}

TEST_F(CardPackSpawnerTest, ATapDuringAFlightReleasesNothingAndTheNextLandingAllowsTheNext) {
    CardPackSpawner& pack = MakePack({0.0f, 8.0f}, {"a"}, Mode::Random);
    pack.ReleaseCard();
    harness.Step(5);
    EXPECT_FALSE(pack.CanReleaseCard());
    pack.ReleaseCard();
    // Counted at release, not at landing: the refused second call leaves 1, and the call after the
    // landing makes it 2 at once.
    EXPECT_EQ(pack.GeneratedCardCount(), 1);
    harness.Step(45);
    EXPECT_TRUE(pack.CanReleaseCard());
    pack.ReleaseCard();
    EXPECT_EQ(pack.GeneratedCardCount(), 2);
}

TEST_F(CardPackSpawnerTest, ACardFlyingOutCannotBeGrabbedAndOneDestroyedOnTheWayFreesThePack) {
    CardPackSpawner& pack = MakePack({0.0f, 8.0f}, {"a"}, Mode::Random);
    pack.ReleaseCard();
    harness.Step(10);
    std::vector<CardDraggable*> flying = CardsOf("a");
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_TRUE(flying[0]->IsPointerInteractionSuppressed());
    harness.PointerDown(flying[0]->GetTransform().Position().XY());
    EXPECT_FALSE(flying[0]->IsDragging()) << "a card in flight is not the player's to take yet";
    harness.PointerUp(flying[0]->GetTransform().Position().XY());
    ASSERT_FALSE(pack.CanReleaseCard());

    // Gone in mid-flight, so no landing will ever come; the pack has to notice the loss itself.
    flying[0]->Owner().SetActive(false);
    scene.Destroy(flying[0]->Owner());
    harness.Step(2);
    EXPECT_TRUE(pack.CanReleaseCard()) << "the pack does not wait for a card that will never land";
    pack.ReleaseCard();
    EXPECT_EQ(pack.GeneratedCardCount(), 2);
}

TEST_F(CardPackSpawnerTest, LandingsAvoidTheLastPointAndNeverCrossTheDropLine) {
    // The line at y = 6.8 with padding 0.05: a card (1.4 high) may land with its centre at most at 6.05.
    // The pack at y = 9.5 lands on y = 6.5: all four points are refused, until the pack moves down.
    harness.MakeObject("Line", {0.0f, 6.8f, 0.0f}).AddComponent<game::CardDropBoundary>();
    CardPackSpawner& pack = MakePack({0.0f, 9.5f}, {"a"}, Mode::Random);
    pack.ReleaseCard();
    // y = 6.5 is above 6.8 - 0.05 - 0.7 = 6.05, and a release without a valid point is not
    // counted.
    EXPECT_EQ(pack.GeneratedCardCount(), 0);
    EXPECT_TRUE(harness.Log().Contains(
        engine::LogLevel::Warning, "CardPackSpawner：当前没有同时满足科技要求和落点要求的卡牌，本次不生成卡牌。"));

    pack.GetTransform().SetPosition({0.0f, 9.0f, 0.0f});  // points at y = 6.0
    // With two points left, avoiding the last one means strict alternation, so four landings show
    // it whatever the random draw.
    pack.landingPoints.resize(2);                          // x = -3 and -1
    std::vector<float> landed;
    for (int i = 0; i < 4; ++i) {
        ReleaseAndLand(pack);
        CardDraggable* newest = CardsOf("a").back();
        // From the third landing on, a card comes down where another has landed, so x is taken
        // from the bottom card of the stack it may have joined.
        landed.push_back(newest->BottomCard()->GetTransform().Position().x);
    }
    for (std::size_t i = 1; i < landed.size(); ++i) {
        EXPECT_NE(landed[i], landed[i - 1]) << "landing " << i;
    }
}

TEST_F(CardPackSpawnerTest, TheContentsListLocksAKindBehindItsTechnology) {
    CardPackSpawner& pack = MakePack({0.0f, 8.0f}, {"a", "b"}, Mode::Random);
    game::TechnologyDefinition technology;
    pack.cardEntries[1].requireTechnology = true;
    pack.cardEntries[1].requiredTechnology = &technology;
    // The test sets no technology level, so "b" stays locked: it keeps its line, but its name is
    // replaced by question marks.
    EXPECT_EQ(pack.BuildContentsDescription(), "可能包含：\n\u3000甲\n\u3000????");
}

TEST_F(CardPackSpawnerTest, AFaultyPackRefusesEveryReleaseWithItsReason) {
    struct Case {
        void (*breakIt)(CardPackSpawner&);
        std::string message;
    };
    // Positions in the messages count from 0: landingPoints[2] is reported as item 2.
    const Case cases[] = {
        {[](CardPackSpawner& p) { p.cardEntries.clear(); }, "CardPackSpawner：没有设置 Card Entries。"},
        {[](CardPackSpawner& p) { p.cardEntries[0].cardPrefab = nullptr; },
         "CardPackSpawner：Card Entries 的第 0 项没有设置 Card Prefab。"},
        {[](CardPackSpawner& p) { p.cardEntries[0].requireTechnology = true; },
         "CardPackSpawner：Card Entries 的第 0 项开启了 Require Technology，但没有设置 Required Technology。"},
        {[](CardPackSpawner& p) { p.spawnPoint = nullptr; }, "CardPackSpawner：没有设置 Spawn Point。"},
        {[](CardPackSpawner& p) { p.landingPoints.clear(); }, "CardPackSpawner：没有设置 Landing Points。"},
        {[](CardPackSpawner& p) { p.landingPoints[2] = nullptr; }, "CardPackSpawner：Landing Points 的第 2 项为空。"},
    };
    for (const Case& c : cases) {
        // A fresh pack per case carries just one fault, so each message is tied to its own cause.
        CardPackSpawner& pack = MakePack({0.0f, 8.0f}, {"a"}, Mode::CycleRandom);
        c.breakIt(pack);
        pack.ReleaseCard();
        EXPECT_EQ(pack.GeneratedCardCount(), 0) << c.message;
        EXPECT_TRUE(harness.Log().Contains(engine::LogLevel::Error, c.message)) << c.message;
        scene.Destroy(pack.Owner());
        harness.Step();
    }
    EXPECT_TRUE(CardsOf("a").empty());
}

}  // namespace

namespace {

TEST_F(CardPackSpawnerTest, ARestoredPackAlwaysHasACardLeftAndKeepsItsCycle) {
    struct Case {
        int savedCount;
        int restoredCount;
    };
    // A saved count is brought into 0 to 7, one below the maximum of 8, so that a card is left: 9
    // becomes 7 with 1 remaining, -2 becomes 0 with 8.
    for (Case c : {Case{8, 7}, Case{9, 7}, Case{3, 3}, Case{-2, 0}}) {
        CardPackSpawner& pack = MakePack({0.0f, 8.0f}, {"a", "b"}, Mode::CycleRandom);
        game::CardPackSaveData saved;
        saved.generatedCardCount = c.savedCount;
        // Four entries but two distinct kinds, and a cursor past the end. On restore the kinds
        // become {1, 0} and the cursor drops from 9 to 4, the size of the bag.
        saved.bagRandomPrefabIndices = {1, 0, 1, 0};
        saved.bagRandomCursor = 9;
        pack.RestoreSaveData(saved);
        game::CardPackSaveData again = pack.CaptureSaveData();
        EXPECT_EQ(pack.GeneratedCardCount(), c.restoredCount) << c.savedCount;
        EXPECT_EQ(pack.RemainingCardCount(), 8 - c.restoredCount);
        EXPECT_EQ(again.bagAvailablePrefabIndices, (std::vector<int>{1, 0})) << "the distinct kinds, first seen first";
        EXPECT_EQ(again.bagRandomCursor, 4) << "within the bag";
        scene.Destroy(pack.Owner());
        harness.Step();
    }
}

}  // namespace
