/*
 * Drives a StackerCard frame by frame in a small scene and checks which card it fetches, when the
 * card arrives, and what keeps a fetch from starting or ends it early. Each test lays a stacker on
 * a bottom card, whose kind decides what is gathered, and puts other cards a few units away.
 * Stepping the harness then lets the stacker pick a source, count up its interval and slip the
 * card in directly above itself. The success count is static, so set-up resets it, and tests that
 * loop over cases clear the table between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/day/MoonYearProgressBar.h"
#include "game/flow/GameContent.h"
#include "game/production/CardStackRecipeProgressBar.h"
#include "game/production/StackerCard.h"
#include "game/tasks/TaskConditionSources.h"
#include "tests/game/cards/CardTable.h"

namespace {

using engine::Vec2;
using game::CardDraggable;
using game::CardStackRecipeProgressBar;
using game::StackerCard;

constexpr int FetchFrames = 60;  // one card fetched a second at 60 frames a second

class StackerTest : public testing_support::CardTableTest {
protected:
    static void SetUpTestSuite() { game::GameContent::RegisterTypes(); }

    // The stacker's runtime state is static and would carry one test's count into the next. In
    // Allow the first kind lies below and the second above, so bread and cheese may each lie under
    // or on a stacker and on their own kind.
    void SetUp() override {
        CardTableTest::SetUp();
        StackerCard::ResetRuntimeState();
        for (const char* kind : {"bread", "cheese"}) {
            Allow(kind, "stacker");
            Allow("stacker", kind);
            Allow(kind, kind);
        }
        // Cheese may lie on bread, which the first test needs when a gathered bread slips in under
        // the cheese. No rule is added for bread on cheese.
        Allow("bread", "cheese");
    }

    // A stacker laid on a bottom card of the kind, at `at`.
    StackerCard& MakeStacker(const std::string& kind, Vec2 at = {0.0f, 0.0f}) {
        CardDraggable& root = MakeCard(kind, at);
        CardDraggable& card = MakeCard("stacker", at);
        card.RestoreStackConnection(&root);
        // The one second set here is what FetchFrames counts as 60 frames; changing one without
        // the other breaks the timing of the tests. In the returned component OwnCard is the
        // stacker's card, and the card below it is the root.
        return card.Owner().AddComponent<StackerCard>([](StackerCard& s) { s.processingDuration = 1.0f; });
    }

    // A pile of the kinds, bottom first, at `at`.
    std::vector<CardDraggable*> Pile(const std::vector<std::string>& kinds, Vec2 at) {
        std::vector<CardDraggable*> cards;
        for (const std::string& kind : kinds) {
            cards.push_back(&MakeCard(kind, at));
        }
        testing_support::LinkStack(cards);
        return cards;
    }

    // Lists the whole stack from the bottom card up, whichever of its cards is passed in.
    static std::vector<std::string> KindsOf(CardDraggable& card) {
        std::vector<std::string> names;
        for (CardDraggable* c : StackOf(card)) {
            names.push_back(c->Definition()->DisplayName());
        }
        return names;
    }

    // A destroyed bar can still turn up in the search, so only bars not marked destroyed are
    // counted.
    static int LiveBarCount(engine::Scene& scene) {
        int count = 0;
        for (auto* bar : scene.FindObjectsOfType<CardStackRecipeProgressBar>()) {
            count += bar->Owner().IsDestroyed() ? 0 : 1;
        }
        return count;
    }
};

TEST_F(StackerTest, APileOfTheKindIsGatheredFromItsTopOneCardPerIntervalDirectlyAboveTheStacker) {
    StackerCard& stacker = MakeStacker("bread");
    CardDraggable& above = MakeCard("cheese", {0.0f, 0.0f});
    above.RestoreStackConnection(stacker.OwnCard());
    std::vector<CardDraggable*> pile = Pile({"bread", "bread", "bread"}, {4.0f, 0.0f});

    harness.Step();
    ASSERT_TRUE(stacker.IsProcessing());
    EXPECT_EQ(stacker.ProcessingSourceCard(), pile[2]) << "the pile's top card is fetched first";
    EXPECT_EQ(LiveBarCount(scene), 1);

    // With the step above this makes 58 frames, two short of the interval.
    harness.Step(FetchFrames - 3);
    EXPECT_EQ(pile[2]->CardBelow(), pile[1]) << "nothing moves before the interval is over";
    // Frame 62 is past the interval, so exactly one card has moved and the second fetch is only
    // just running.
    harness.Step(4);
    EXPECT_EQ(pile[2]->CardBelow(), stacker.OwnCard());
    EXPECT_EQ(above.CardBelow(), pile[2]) << "what lay above the stacker now lies on the gathered card";
    EXPECT_EQ(StackerCard::SuccessfulStackingCount(), 1);

    // Two more intervals plus a few spare frames finish the other two fetches. Each card goes in
    // directly above the stacker, so a later one lies under an earlier one and the cheese stays on
    // top.
    harness.Step(2 * FetchFrames + 8);
    EXPECT_EQ(KindsOf(*stacker.OwnCard()),
              (std::vector<std::string>{"bread", "stacker", "bread", "bread", "bread", "cheese"}));
    EXPECT_EQ(StackerCard::SuccessfulStackingCount(), 3);
    // Task conditions read the same count through their own source, so both must agree.
    EXPECT_EQ(game::TaskConditionSources::Read(game::TaskConditionSources::stackerSuccessCount), 3);
    harness.Step(FetchFrames);
    EXPECT_FALSE(stacker.IsProcessing()) << "the pile is gone, nothing is left to fetch";
    EXPECT_EQ(LiveBarCount(scene), 0);
}

TEST_F(StackerTest, TheNearestFetchablePileIsChosenAndALooseCardIsAPileOfOne) {
    StackerCard& stacker = MakeStacker("bread");
    // The far card is made first, so a stacker that took the first card it came across would fail
    // here; the distances are 6 and 3.
    CardDraggable& far = MakeCard("bread", {6.0f, 0.0f});
    CardDraggable& near = MakeCard("bread", {0.0f, -3.0f});
    harness.Step();
    ASSERT_TRUE(stacker.IsProcessing());
    EXPECT_EQ(stacker.ProcessingSourceCard(), &near);
    // After 64 frames in all the near card has arrived and the next fetch has already chosen the
    // far one.
    harness.Step(FetchFrames + 3);
    EXPECT_EQ(near.CardBelow(), stacker.OwnCard());
    EXPECT_EQ(stacker.ProcessingSourceCard(), &far);
}

TEST_F(StackerTest, NothingStartsWithoutAFetchablePileOrAFreeRoot) {
    struct Case {
        std::string name;
        std::function<void(StackerCard&)> arrange;
    };
    std::vector<Case> cases = {
        {"a bread pile with cheese on top",
         [this](StackerCard&) { Pile({"bread", "bread", "cheese"}, {4.0f, 0.0f}); }},
        {"a bread pile on a cheese card",
         [this](StackerCard&) { Pile({"cheese", "bread", "bread"}, {4.0f, 0.0f}); }},
        {"only cards of another kind",
         [this](StackerCard&) { Pile({"cheese"}, {4.0f, 0.0f}); }},
        {"the stacker's root lies on another card",
         [this](StackerCard& s) {
             // Puts a card under the root, so the root is no longer the bottom of its stack. The
             // loose bread would be fetchable otherwise, which leaves the root as the only
             // obstacle.
             CardDraggable& under = MakeCard("bread", {0.0f, 0.0f});
             s.OwnCard()->CardBelow()->RestoreStackConnection(&under);
             MakeCard("bread", {4.0f, 0.0f});
         }},
        {"the stacker's stack already holds 40 cards",
         [this](StackerCard& s) {
             CardDraggable* top = s.OwnCard();
             // Root and stacker already make two, so starting at 2 fills the stack exactly to its
             // maximum.
             for (int i = 2; i < CardDraggable::MaximumCardsPerStack; ++i) {
                 CardDraggable& card = MakeCard("bread", {0.0f, 0.0f});
                 card.RestoreStackConnection(top);
                 top = &card;
             }
             MakeCard("bread", {4.0f, 0.0f});
         }},
        {"the card above the stacker refuses the kind",
         [this](StackerCard& s) {
             // A fetched bread would end up between stacker and coin, and no rule lets a coin lie
             // on bread.
             Allow("stacker", "coin");
             MakeCard("coin", {0.0f, 0.0f}).RestoreStackConnection(s.OwnCard());
             MakeCard("bread", {4.0f, 0.0f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StackerCard& stacker = MakeStacker("bread");
        c.arrange(stacker);
        // This is longer than a whole fetch, so one that wrongly started would show up in the
        // count.
        harness.Step(FetchFrames + 2);
        EXPECT_FALSE(stacker.IsProcessing());
        EXPECT_EQ(LiveBarCount(scene), 0);
        EXPECT_EQ(StackerCard::SuccessfulStackingCount(), 0);
        // The cases share one scene, and a card left over could serve as a source for the next
        // case.
        ClearTableExcept();
    }
}

TEST_F(StackerTest, BreakingTheArrangementCancelsTheFetchAndRemovesTheBar) {
    struct Case {
        std::string name;
        std::function<void(StackerCard&, CardDraggable&)> change;
    };
    std::vector<Case> cases = {
        {"a cheese card put on the source",
         [this](StackerCard&, CardDraggable& source) {
             MakeCard("cheese", {4.0f, 0.0f}).RestoreStackConnection(&source);
         }},
        {"the stacker taken off its root",
         [](StackerCard& s, CardDraggable&) { s.OwnCard()->TrySplitFromBelow(); }},
        {"the source put onto a cheese card",
         [this](StackerCard&, CardDraggable& source) {
             source.RestoreStackConnection(&MakeCard("cheese", {4.0f, 0.0f}));
         }},
        {"the source removed",
         [this](StackerCard&, CardDraggable& source) {
             source.Owner().SetActive(false);
             scene.Destroy(source.Owner());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StackerCard& stacker = MakeStacker("bread");
        CardDraggable& source = MakeCard("bread", {4.0f, 0.0f});
        // One case destroys the source, after which the plain reference must not be used. The Ref
        // turns false instead, and the later check tests it first.
        engine::Ref<CardDraggable> alive = &source;
        // Half an interval puts the change in the middle of a running fetch.
        harness.Step(FetchFrames / 2);
        ASSERT_TRUE(stacker.IsProcessing());
        c.change(stacker, source);
        harness.Step();
        EXPECT_FALSE(stacker.IsProcessing());
        // The cancelled fetch would have ended within this time, so a count of 0 shows that it did
        // not finish late.
        harness.Step(FetchFrames);
        EXPECT_EQ(StackerCard::SuccessfulStackingCount(), 0);
        EXPECT_TRUE(!alive || alive->CardBelow() != stacker.OwnCard());
        EXPECT_EQ(LiveBarCount(scene), 0);
        ClearTableExcept();
    }
}

TEST_F(StackerTest, APausedClockHoldsTheFetchAndACarriedSourceWaitsForItsDrop) {
    auto& clock = harness.MakeObject("Clock").AddComponent<game::MoonYearProgressBar>();
    clock.SetStartMenuPaused(false);
    clock.StartTimer();
    StackerCard& stacker = MakeStacker("bread");
    CardDraggable& source = MakeCard("bread", {4.0f, 0.0f});
    harness.Step(FetchFrames / 2);
    float held = stacker.GetSaveProgress();
    ASSERT_GT(held, 0.4f);
    clock.PauseGame();
    harness.Step(2 * FetchFrames);
    // Exact equality is meant: not one paused frame may add to the progress.
    EXPECT_EQ(stacker.GetSaveProgress(), held);
    EXPECT_EQ(source.CardBelow(), nullptr);

    clock.ResumeGame();
    harness.PointerDown({4.0f, 0.0f});
    ASSERT_TRUE(source.IsDragging());
    // About half a second is already counted, and the sixty moves carry it past the full second,
    // where progress stops at 1. The fetch then stays complete but waiting until the drop below.
    for (int i = 0; i < FetchFrames; ++i) {
        harness.PointerMove({4.0f + 0.01f * static_cast<float>(i), 0.0f});
    }
    EXPECT_EQ(stacker.CurrentProgress(), 1.0f) << "a carried source does not stop the clock";
    EXPECT_EQ(source.CardBelow(), nullptr) << "nor is it taken out of the player's hand";
    harness.PointerUp({4.6f, 0.0f});
    harness.Step(2);
    EXPECT_EQ(source.CardBelow(), stacker.OwnCard());
    EXPECT_EQ(StackerCard::SuccessfulStackingCount(), 1);
}

TEST_F(StackerTest, RestoredProgressStartsTheNextFetchThatFarIn) {
    struct Case {
        float saved;
        float elapsedAtStart;  // no more than the 1 s of a fetch
    };
    // A saved 0.25 is taken as it is, 4 is cut to the full second and -2 is raised to 0.
    for (const Case& c : {Case{0.25f, 0.25f}, Case{4.0f, 1.0f}, Case{-2.0f, 0.0f}}) {
        SCOPED_TRACE(c.saved);
        StackerCard& stacker = MakeStacker("bread");
        EXPECT_EQ(stacker.GetSaveProgress(), 0.0f) << "an idle stacker saves no progress";
        // The value is kept while the stacker idles and used by the next fetch. The frame that
        // starts the fetch adds no time of its own, so the check after one step can be exact.
        stacker.RestoreSaveProgress(c.saved);
        MakeCard("bread", {4.0f, 0.0f});
        harness.Step();
        ASSERT_TRUE(stacker.IsProcessing());
        EXPECT_EQ(stacker.GetSaveProgress(), c.elapsedAtStart);
        ClearTableExcept();
    }
}

}  // namespace
