/*
 * Drives a held pointer frame by frame through a card table and checks how a carried stack is
 * drawn into a bin's snap place and let go again. The bins are real garbage areas with box
 * colliders, so a test watches three things: the card's position, the area it reports as snapped,
 * and whether the card still exists after the drop. A glide takes several frames, so tests either
 * walk or hold the pointer before checking a resting place, or check after a single move to catch
 * the card midway. Dropping needs one more step before destruction is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/areas/GarbageArea.h"
#include "game/areas/TransactionAreaSnap.h"
#include "game/flow/GameContent.h"
#include "tests/game/cards/CardTable.h"

namespace {

using engine::Vec2;
using game::CardDraggable;
using game::GarbageArea;
using game::TransactionAreaSnap;

// Bins with snaps on a table; the cards are worth nothing, so a bin takes them without paying back.
class TransactionSnapTest : public testing_support::CardTableTest {
protected:
    // GoogleTest calls this once before the first test of the suite, not before each test.
    static void SetUpTestSuite() { game::GameContent::RegisterTypes(); }

    // A 3 x 3 bin centred at `centre` whose snap holds the card 0.5 below the centre.
    TransactionAreaSnap& MakeBin(Vec2 centre, float exitDuration = 0.08f) {
        // With the default offset a bin at (6, 0) holds its card at (6, -0.5), so y alone tells a
        // snapped card from one that merely follows the pointer. An exitDuration of 0 removes the
        // glide back.
        engine::GameObject& object = harness.MakeObject("Bin", {centre, 0.0f});
        object.AddComponent<engine::BoxCollider2D>([](engine::BoxCollider2D& c) { c.size = {3.0f, 3.0f}; });
        object.AddComponent<GarbageArea>();
        return object.AddComponent<TransactionAreaSnap>([&](TransactionAreaSnap& s) {
            s.snapOffset = {0.0f, -0.5f};
            s.exitDuration = exitDuration;
        });
    }

    // The price sits on the kind's entry, not on the card, so it applies to the kind as a whole.
    // MakeCard runs first because at() throws for a kind that has no entry.
    CardDraggable& Worthless(const std::string& kind, Vec2 at) {
        CardDraggable& card = MakeCard(kind, at);
        kinds.at(kind)->sellPrice = 0;
        return card;
    }

    // Holds the pointer at a point for a number of frames.
    void Hold(Vec2 at, int frames) {
        for (int i = 0; i < frames; ++i) {
            harness.PointerMove(at);
        }
    }

    // Moves the held pointer in a straight line, 0.05 a frame, as a hand does.
    void Walk(Vec2 from, Vec2 to) {
        // The step count is rounded up so that no step exceeds 0.05: from (4.6, 0.1) to (5.0, 1.0)
        // is about 0.985, which gives 20 moves. At least one move is made even when both points
        // are equal, which also avoids dividing by zero. Points are computed from the start rather
        // than summed, so rounding errors don't build up.
        Vec2 d = to - from;
        int steps = std::max(1, static_cast<int>(std::ceil(std::sqrt(d.x * d.x + d.y * d.y) / 0.05f)));
        for (int i = 1; i <= steps; ++i) {
            harness.PointerMove(from + d * (static_cast<float>(i) / static_cast<float>(steps)));
        }
    }

    // Positions come out of float arithmetic along a glide or a walk, so they are compared with a
    // small tolerance instead of exactly.
    static void ExpectAt(CardDraggable& card, Vec2 expected) {
        EXPECT_NEAR(Position(card).x, expected.x, 1e-4f);
        EXPECT_NEAR(Position(card).y, expected.y, 1e-4f);
    }
};

// Follows one card through a whole pass: approach, snap, travel inside, exit glide, and a drop
// outside. The grip offset of (0.2, 0.1) must survive the snap, which is why the card is picked up
// off its centre.
TEST_F(TransactionSnapTest, StackGlidesIntoTheAreaThenBackUnderThePointerAsThePointerCrossesItsEdge) {
    TransactionAreaSnap& snap = MakeBin({6.0f, 0.0f});  // x from 4.5 to 7.5
    CardDraggable& card = Worthless("bread", {0.0f, 0.0f});
    harness.PointerDown({0.2f, 0.1f});  // the card lies 0.2 left of and 0.1 below the pointer
    Walk({0.2f, 0.1f}, {4.4f, 0.1f});
    EXPECT_EQ(card.SnappedTransactionArea(), nullptr);
    ExpectAt(card, {4.2f, 0.0f});

    harness.PointerMove({4.6f, 0.1f});  // across the edge: the glide to the snap place begins
    EXPECT_EQ(card.SnappedTransactionArea(), &snap);
    // After one frame the card is somewhere between where it was and the snap place. Without a
    // snap y would still be 0, so a negative y shows that the glide has begun.
    EXPECT_GT(Position(card).x, 4.2f);
    EXPECT_LT(Position(card).x, 6.0f);
    EXPECT_LT(Position(card).y, 0.0f);
    Walk({4.6f, 0.1f}, {5.0f, 1.0f});  // 0.08 s later it rests there wherever the pointer is inside
    ExpectAt(card, {6.0f, -0.5f});

    Walk({5.0f, 1.0f}, {7.45f, 1.0f});
    // At 7.45 the pointer is still 0.05 inside the right edge, so the card must not have followed
    // it.
    ExpectAt(card, {6.0f, -0.5f});
    harness.PointerMove({7.55f, 1.0f});  // out again: the card glides back under the pointer
    // The area stays the card's snapped area during the glide back; it becomes null only once that
    // glide is over.
    EXPECT_EQ(card.SnappedTransactionArea(), &snap);
    EXPECT_TRUE(snap.IsReleasing());
    Walk({7.55f, 1.0f}, {9.0f, 1.0f});
    EXPECT_EQ(card.SnappedTransactionArea(), nullptr);
    // The pointer at (9.0, 1.0) less the original grip offset gives (8.8, 0.9).
    ExpectAt(card, {8.8f, 0.9f});

    harness.PointerUp({9.0f, 1.0f});
    harness.Step();
    // The drop is outside the bin, so having been snapped earlier must not cost the card its life.
    EXPECT_FALSE(card.Owner().IsDestroyed());
}

TEST_F(TransactionSnapTest, MovingBackInDuringTheGlideBackSnapsAgainFromWhereTheCardIs) {
    TransactionAreaSnap& snap = MakeBin({6.0f, 0.0f});
    CardDraggable& card = Worthless("bread", {0.0f, 0.0f});
    harness.PointerDown({0.0f, 0.0f});
    Walk({0.0f, 0.0f}, {6.0f, 0.0f});
    ExpectAt(card, {6.0f, -0.5f});
    harness.PointerMove({8.0f, 0.0f});
    // One frame after the jump from 6 to 8 the card is between the two. The asserts make sure of
    // that, since the comparisons below mean nothing unless midway is a real in-between point.
    Vec2 midway = Position(card);
    ASSERT_TRUE(snap.IsReleasing());
    ASSERT_GT(midway.x, 6.0f);
    ASSERT_LT(midway.x, 8.0f);

    harness.PointerMove({6.0f, 0.0f});
    EXPECT_FALSE(snap.IsReleasing());
    // The new glide starts at midway: a restart from the pointer's old place at 8 would put the
    // card further right, and a jump to the end would put it at 6.
    EXPECT_LT(Position(card).x, midway.x);
    EXPECT_GT(Position(card).x, 6.0f);
    Hold({6.0f, 0.0f}, 6);
    ExpectAt(card, {6.0f, -0.5f});
}

TEST_F(TransactionSnapTest, ReleasingWhileSnappedHandsTheStackToTheArea) {
    // The snap serves a bin far off, so only the snap can hand the stack over.
    GarbageArea* farBin = MakeBin({30.0f, 30.0f}).Owner().GetComponent<GarbageArea>();
    engine::GameObject& object = harness.MakeObject("Snap", {6.0f, 0.0f, 0.0f});
    object.AddComponent<engine::BoxCollider2D>([](engine::BoxCollider2D& c) { c.size = {3.0f, 3.0f}; });
    // This snap's object has no bin of its own, so the bin is assigned by hand. The drop at (5.0,
    // 1.2) lies within the snap's box, 4.5 to 7.5 by -1.5 to 1.5, and far from the bin at (30,
    // 30).
    object.AddComponent<TransactionAreaSnap>([&](TransactionAreaSnap& s) { s.garbage = farBin; });
    CardDraggable& bottom = Worthless("bread", {0.0f, 0.0f});
    Allow("bread", "cheese");
    CardDraggable& top = Worthless("cheese", {0.0f, 0.0f});
    top.RestoreStackConnection(&bottom);
    // These references turn false once their cards are destroyed, so they can be tested after the
    // drop where the plain references could not be used.
    engine::Ref<CardDraggable> first = &bottom, second = &top;

    harness.Drag({0.0f, 0.4f}, {5.0f, 1.2f});
    harness.Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(TransactionSnapTest, AStackTheAreaRefusesNeverSnapsAndOneItStopsTakingGlidesBack) {
    TransactionAreaSnap& snap = MakeBin({6.0f, 0.0f});
    CardDraggable& pan = Worthless("pan", {0.0f, 0.0f});
    kinds.at("pan")->canDiscard = false;
    harness.PointerDown({0.0f, 0.0f});
    Hold({6.0f, 0.0f}, 6);
    EXPECT_EQ(pan.SnappedTransactionArea(), nullptr);
    // The pan was gripped at its centre and sits exactly under the pointer; a snap would have
    // pulled it down to y = -0.5.
    ExpectAt(pan, {6.0f, 0.0f});
    harness.PointerUp({6.0f, 0.0f});
    harness.Step();
    ASSERT_FALSE(pan.Owner().IsDestroyed());

    CardDraggable& bread = Worthless("bread", {0.0f, 3.0f});
    harness.PointerDown({0.0f, 3.0f});
    Walk({0.0f, 3.0f}, {6.0f, 1.0f});
    ASSERT_EQ(bread.SnappedTransactionArea(), &snap);
    ExpectAt(bread, {6.0f, -0.5f});

    // Acceptance is checked again while the stack is held, not just when the pointer enters, so
    // the change takes effect without any pointer movement.
    kinds.at("bread")->canDiscard = false;  // the bin stops taking it while the pointer stays inside
    Hold({6.0f, 1.0f}, 6);
    ExpectAt(bread, {6.0f, 1.0f});
    EXPECT_EQ(bread.SnappedTransactionArea(), nullptr);
    harness.PointerUp({6.0f, 1.0f});
    harness.Step();
    EXPECT_FALSE(bread.Owner().IsDestroyed());
}

// The boxes span 3.5 to 6.5 and 4.5 to 7.5, so both pointer positions lie inside both. At 5.2 the
// distances are 0.2 and 0.8, at 5.8 the reverse, so neither creation order nor a fixed preference
// could satisfy both cases.
TEST_F(TransactionSnapTest, OfTwoOverlappingAreasTheOneWhoseCentreIsNearerThePointerWins) {
    TransactionAreaSnap& left = MakeBin({5.0f, 0.0f});
    TransactionAreaSnap& right = MakeBin({6.0f, 0.0f});
    struct Case {
        float pointerX;
        TransactionAreaSnap* expected;
    };
    for (const Case& c : {Case{5.2f, &left}, Case{5.8f, &right}}) {
        SCOPED_TRACE(c.pointerX);
        CardDraggable& card = Worthless("bread", {0.0f, 0.0f});
        harness.PointerDown({0.0f, 0.0f});
        harness.PointerMove({c.pointerX, 0.0f});
        EXPECT_EQ(card.SnappedTransactionArea(), c.expected);
        harness.PointerMove({0.0f, 0.0f});
        // The card is led back out and given time to finish its glide, so that the release happens
        // on empty table and no bin takes it.
        Hold({0.0f, 0.0f}, 6);
        harness.PointerUp({0.0f, 0.0f});
        // Hidden so that the next round's pointer press at the same spot picks up the new card.
        card.Owner().SetActive(false);
    }
}

TEST_F(TransactionSnapTest, AStackGlidingOutOfOneAreaIsTakenUpByTheNextAreaThatWouldAcceptIt) {
    TransactionAreaSnap& first = MakeBin({4.0f, 0.0f});   // x from 2.5 to 5.5
    TransactionAreaSnap& second = MakeBin({7.0f, 0.0f});  // x from 5.5 to 8.5
    CardDraggable& card = Worthless("bread", {0.0f, 0.0f});
    engine::Ref<CardDraggable> ref = &card;
    harness.PointerDown({0.0f, 0.0f});
    Walk({0.0f, 0.0f}, {5.4f, 0.0f});
    ASSERT_EQ(card.SnappedTransactionArea(), &first);
    // The bins share the edge at 5.5, so this single move leaves one and enters the other. The
    // second must take over at once, without waiting for the first one's exit glide.
    harness.PointerMove({5.6f, 0.0f});
    EXPECT_EQ(card.SnappedTransactionArea(), &second);
    harness.PointerUp({5.6f, 0.0f});
    harness.Step();
    EXPECT_FALSE(ref) << "the area under the pointer took the stack";
}

TEST_F(TransactionSnapTest, WithoutAnExitGlideTheSnapEndsAsSoonAsThePointerLeaves) {
    MakeBin({6.0f, 0.0f}, 0.0f);
    CardDraggable& card = Worthless("bread", {0.0f, 0.0f});
    harness.PointerDown({0.0f, 0.0f});
    Hold({6.0f, 0.0f}, 6);
    ASSERT_NE(card.SnappedTransactionArea(), nullptr);
    // One frame is enough here: with a duration of 0 the card is released and under the pointer in
    // the same move.
    harness.PointerMove({9.0f, 0.0f});
    EXPECT_EQ(card.SnappedTransactionArea(), nullptr);
    ExpectAt(card, {9.0f, 0.0f});
}

}  // namespace
