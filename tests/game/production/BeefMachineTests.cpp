/*
 * Steps a small scene frame by frame to check two card machines: one takes raw beef from the pile
 * beneath it and lays it on an empty pan, the other takes steak off a pan onto its own stack.
 * Tests build piles with the fixture's makers, let the harness run frames, then read the stack
 * links, the progress bars and the static transfer count. The stack rules allowed in SetUp decide
 * which card may lie on which, so they must stand before a machine runs. Looping tests empty the
 * table after each case, or its pans would serve the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/flow/GameContent.h"
#include "game/production/BeefDispenserCard.h"
#include "game/production/CookedBeefCollectorCard.h"
#include "tests/game/cards/CardTable.h"
#include "tests/game/production/ProgressBars.h"

namespace {

using game::BeefDispenserCard;
using game::CardDraggable;
using game::CookedBeefCollectorCard;
using testing_support::LiveProgressBars;

constexpr int MoveFrames = 120;  // each machine waits 2 s at 60 frames a second

class BeefMachineTest : public testing_support::CardTableTest {
protected:
    static void SetUpTestSuite() { game::GameContent::RegisterTypes(); }

    void SetUp() override {
        CardTableTest::SetUp();
        // The transfer count is static and outlives a test, so it is reset here; the tests expect
        // exact totals counted from 0.
        BeefDispenserCard::ResetRuntimeState();
        // The first name is the card below, the second the one laid on it. Nothing here lets steak
        // lie on lettuce, and the covered collector in the last test depends on that.
        Allow("raw_beef", "raw_beef");
        Allow("raw_beef", "dispenser");
        Allow("pan", "raw_beef");
        Allow("collector", "steak");
        Allow("steak", "steak");
    }

    // A dispenser on top of a pile of raw beef with its bottom card at `at`.
    BeefDispenserCard& MakeDispenserOnBeef(int beef, engine::Vec2 at = {0.0f, 0.0f}) {
        // LinkStack takes the cards from bottom to top, so the dispenser goes in last. With `beef`
        // at 0 the list holds the dispenser alone and nothing lies beneath it.
        std::vector<CardDraggable*> pile;
        for (int i = 0; i < beef; ++i) {
            pile.push_back(&MakeCard("raw_beef", at));
        }
        CardDraggable& card = MakeCard("dispenser", at);
        pile.push_back(&card);
        testing_support::LinkStack(pile);
        return card.Owner().AddComponent<BeefDispenserCard>([&](BeefDispenserCard& d) {
            d.rawBeefDefinition = Kind("raw_beef");
            d.fryingPanDefinition = Kind("pan");
        });
    }

    CookedBeefCollectorCard& MakeCollector(engine::Vec2 at) {
        CardDraggable& card = MakeCard("collector", at);
        return card.Owner().AddComponent<CookedBeefCollectorCard>([&](CookedBeefCollectorCard& c) {
            c.cookedBeefDefinition = Kind("steak");
            c.fryingPanDefinition = Kind("pan");
        });
    }

    // A pan at `at` with a steak lying on it.
    CardDraggable& MakePanWithSteak(engine::Vec2 at) {
        CardDraggable& pan = MakeCard("pan", at);
        testing_support::LinkStack({&pan, &MakeCard("steak", at)});
        return pan;
    }

    // Switches the cards off instead of destroying them, then runs one frame so that the scene has
    // taken in the change before more cards are laid out.
    void ClearTable() {
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            card->Owner().SetActive(false);
        }
        harness.Step();
    }
};

// The pans stand 9 and 6 units from the dispenser and the farther one is made first, so picking
// the nearer shows that distance counts and not the order of creation.
TEST_F(BeefMachineTest, TheDispenserMovesOneRawBeefAtATimeOntoTheNearestEmptyPan) {
    BeefDispenserCard& dispenser = MakeDispenserOnBeef(3);
    CardDraggable& far = MakeCard("pan", {-9.0f, 0.0f});
    CardDraggable& near = MakeCard("pan", {6.0f, 0.0f});
    // Taken before a frame runs, because transfers relink the stack. Indices 0 to 2 are the beef
    // from the bottom up and 3 is the dispenser, so pile[2] goes first.
    std::vector<CardDraggable*> pile = StackOf(*dispenser.OwnCard());

    harness.Step();
    ASSERT_TRUE(dispenser.IsProcessing());
    EXPECT_EQ(dispenser.TargetFryingPan(), &near);
    EXPECT_EQ(dispenser.ProcessingRawBeef(), pile[2]);
    EXPECT_EQ(LiveProgressBars(scene).size(), 1u);
    // 1 + 115 = 116 frames have run, just short of the 120 a move takes; the 7 that follow bring
    // it to 123, past the end.
    harness.Step(MoveFrames - 5);
    EXPECT_FALSE(near.CardAbove());

    harness.Step(7);
    // The raw beef that lay under the dispenser is on the nearer pan; the dispenser sits on the next one.
    EXPECT_EQ(StackOf(near), (std::vector<CardDraggable*>{&near, pile[2]}));
    EXPECT_EQ(dispenser.OwnCard()->CardBelow(), pile[1]);
    EXPECT_EQ(BeefDispenserCard::SuccessfulTransferCount(), 1);

    harness.Step(MoveFrames + 2);
    EXPECT_EQ(StackOf(far), (std::vector<CardDraggable*>{&far, pile[1]}));
    EXPECT_EQ(BeefDispenserCard::SuccessfulTransferCount(), 2);

    // Both pans are full now: the last raw beef stays, and no bar shows.
    harness.Step(MoveFrames + 2);
    EXPECT_EQ(dispenser.OwnCard()->CardBelow(), pile[0]);
    EXPECT_FALSE(dispenser.IsProcessing());
    EXPECT_TRUE(LiveProgressBars(scene).empty());
    EXPECT_EQ(BeefDispenserCard::SuccessfulTransferCount(), 2);
}

// One pan per case keeps a cancelled job from starting again at once with another target, which
// would hide the cancellation.
TEST_F(BeefMachineTest, AChangeToTheDispensersArrangementCancelsItsJob) {
    struct Case {
        std::string name;
        std::function<void(BeefDispenserCard&, CardDraggable& pan)> change;
    };
    std::vector<Case> cases = {
        {"the pan receives another card", [&](BeefDispenserCard&, CardDraggable& pan) {
             testing_support::LinkStack({&pan, &MakeCard("raw_beef", Position(pan))});
         }},
        {"the dispenser is lifted off the pile", [&](BeefDispenserCard& d, CardDraggable&) {
             d.OwnCard()->TrySplitFromBelow();
         }},
        {"the pan is put away", [&](BeefDispenserCard&, CardDraggable& pan) { pan.Owner().SetActive(false); }},
        {"the dispenser is disabled", [&](BeefDispenserCard& d, CardDraggable&) { d.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeefDispenserCard& dispenser = MakeDispenserOnBeef(2);
        CardDraggable& pan = MakeCard("pan", {6.0f, 0.0f});
        // Half of the 2 s move, so the change hits a job that is well under way.
        harness.Step(MoveFrames / 2);
        ASSERT_TRUE(dispenser.IsProcessing());
        c.change(dispenser, pan);
        harness.Step();
        EXPECT_FALSE(dispenser.IsProcessing());
        EXPECT_TRUE(LiveProgressBars(scene).empty());
        // A cancelled job must leave no progress behind, or a saved game would bring part of it
        // back.
        EXPECT_EQ(dispenser.GetSaveProgress(), 0.0f);
        ClearTable();
    }
}

TEST_F(BeefMachineTest, NothingStartsWithoutAnEmptyPanRawBeefBelowOrItsSettings) {
    struct Case {
        std::string name;
        std::function<BeefDispenserCard&()> build;
    };
    // The trailing return types matter: without them these lambdas would return the component by
    // value instead of a reference to the one in the scene.
    std::vector<Case> cases = {
        {"no pan on the table", [&]() -> BeefDispenserCard& { return MakeDispenserOnBeef(2); }},
        {"only a covered pan", [&]() -> BeefDispenserCard& {
             CardDraggable& pan = MakeCard("pan", {6.0f, 0.0f});
             testing_support::LinkStack({&pan, &MakeCard("raw_beef", {6.0f, 0.0f})});
             return MakeDispenserOnBeef(2);
         }},
        {"no raw beef below", [&]() -> BeefDispenserCard& {
             MakeCard("pan", {6.0f, 0.0f});
             return MakeDispenserOnBeef(0);
         }},
        {"no pan kind set", [&]() -> BeefDispenserCard& {
             MakeCard("pan", {6.0f, 0.0f});
             BeefDispenserCard& d = MakeDispenserOnBeef(2);
             // Cleared after the maker has set it but before the first frame is stepped, so the
             // dispenser has no pan kind when it looks for work.
             d.fryingPanDefinition = nullptr;
             return d;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeefDispenserCard& dispenser = c.build();
        // Longer than a whole move, so a count of 0 shows that nothing was transferred and not
        // just that time was short.
        harness.Step(MoveFrames + 5);
        EXPECT_FALSE(dispenser.IsProcessing());
        EXPECT_TRUE(LiveProgressBars(scene).empty());
        EXPECT_EQ(BeefDispenserCard::SuccessfulTransferCount(), 0);
        ClearTable();
    }
}

TEST_F(BeefMachineTest, ThePileCarriedByItsBottomCardKeepsItsJobAndMovesTheBeefOnlyAfterTheDrop) {
    BeefDispenserCard& dispenser = MakeDispenserOnBeef(2, {0.0f, 2.0f});
    CardDraggable& pan = MakeCard("pan", {8.0f, -4.0f});
    harness.Step(30);
    ASSERT_TRUE(dispenser.IsProcessing());
    harness.PointerDown({0.0f, 2.6f});  // the bottom card's top edge, above the cards lying on it
    ASSERT_TRUE(StackOf(*dispenser.OwnCard()).front()->IsDragging());
    // 30 frames before the grab and 120 pointer moves are more than the 120 frames a transfer
    // needs, so the bar fills while the pile is still held. The pointer drifts just 0.02 units a
    // move, 2.38 in all.
    for (int i = 0; i < MoveFrames; ++i) {
        harness.PointerMove({-0.02f * static_cast<float>(i), 2.6f});
    }
    EXPECT_TRUE(dispenser.IsProcessing());
    // Full but not carried out: progress stops at 1 and the pan stays empty until the release.
    EXPECT_EQ(dispenser.CurrentProgress(), 1.0f);
    EXPECT_FALSE(pan.CardAbove());
    harness.PointerUp({-2.4f, 2.6f});
    harness.Step(3);
    ASSERT_TRUE(pan.CardAbove());
    EXPECT_EQ(BeefDispenserCard::SuccessfulTransferCount(), 1);
}

TEST_F(BeefMachineTest, TheCollectorTakesCookedBeefOffTheNearestPanOntoItsStack) {
    CookedBeefCollectorCard& collector = MakeCollector({0.0f, 0.0f});
    CardDraggable& far = MakePanWithSteak({-9.0f, 0.0f});
    CardDraggable& near = MakePanWithSteak({5.0f, 0.0f});
    // Remember both steaks now: once the collector has taken one, the pan's CardAbove no longer
    // leads to it.
    CardDraggable* nearSteak = near.CardAbove();
    CardDraggable* farSteak = far.CardAbove();
    harness.Step();
    ASSERT_TRUE(collector.IsProcessing());
    EXPECT_EQ(collector.SourceFryingPan(), &near);
    harness.Step(MoveFrames + 2);
    EXPECT_EQ(StackOf(*collector.OwnCard()), (std::vector<CardDraggable*>{collector.OwnCard(), nearSteak}));
    EXPECT_FALSE(near.CardAbove());
    harness.Step(MoveFrames + 2);
    EXPECT_EQ(StackOf(*collector.OwnCard()),
              (std::vector<CardDraggable*>{collector.OwnCard(), nearSteak, farSteak}));
    // Both pans are bare by now, so a further wait must start no job and show no bar.
    harness.Step(MoveFrames + 2);
    EXPECT_FALSE(collector.IsProcessing());
    EXPECT_TRUE(LiveProgressBars(scene).empty());
}

// Both pans lie 5 units away, so distance can't decide and the pan made first, the one on the
// left, has to win.
TEST_F(BeefMachineTest, TheCollectorTakesTheFirstOfEquallyNearPansAndIgnoresPansWhenItsTopRefusesBeef) {
    CookedBeefCollectorCard& collector = MakeCollector({0.0f, 0.0f});
    CardDraggable& first = MakePanWithSteak({-5.0f, 0.0f});
    MakePanWithSteak({5.0f, 0.0f});
    harness.Step();
    ASSERT_TRUE(collector.IsProcessing());
    EXPECT_EQ(collector.SourceFryingPan(), &first);
    // The first collector and its pans must go, or its job and bar would upset the checks on the
    // covered one.
    ClearTable();

    CookedBeefCollectorCard& covered = MakeCollector({0.0f, 0.0f});
    // The steak would have to land on the top card of the collector's stack. That is lettuce here,
    // and no rule lets steak lie on it, so the collector must leave the pan alone.
    testing_support::LinkStack({covered.OwnCard(), &MakeCard("lettuce", {0.0f, 0.0f})});
    MakePanWithSteak({5.0f, 0.0f});
    harness.Step(MoveFrames + 5);
    EXPECT_FALSE(covered.IsProcessing());
    EXPECT_TRUE(LiveProgressBars(scene).empty());
}

}  // namespace
