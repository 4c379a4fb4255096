/*
 * Checks that putting settled card stacks to sleep changes only how much separation work is done,
 * not where cards end up. One test plays a seeded, crowded table with sleep on and off and
 * compares the card positions. The other settles three small stacks, performs one action and looks
 * at which of them are still asleep. Both share the static switch StackSeparation::letStacksSleep
 * and the scene's list of live cards, so the switch is restored and the table cleared between
 * plays.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "game/cards/CardDropBoundary.h"
#include "game/cards/PlayAreaConstraint.h"
#include "game/cards/StackSeparation.h"
#include "tests/game/cards/CardTable.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::CardDraggable;
using game::StackSeparation;

class SleepingStackTest : public testing_support::CardTableTest {
protected:
    void SetUp() override {
        CardTableTest::SetUp();
        engine::GameObject& table = harness.MakeObject("Table", {0.0f, 0.0f, 1.0f});
        table.AddComponent<engine::SpriteRenderer>([](engine::SpriteRenderer& r) {
            r.size = {40.0f, 40.0f};
        });
        table.AddComponent<game::PlayAreaConstraint>();
    }
    // The switch is static and outlives the test. It is restored here rather than at the end of a
    // test body, because a failed ASSERT leaves the body early while TearDown still runs.
    void TearDown() override { StackSeparation::letStacksSleep = true; }

    // The result follows the order of LiveCards(), so two plays compare equal only if their cards
    // are also listed in the same order.
    std::vector<Vec3> Positions() {
        std::vector<Vec3> positions;
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            positions.push_back(card->GetTransform().Position());
        }
        return positions;
    }
    // Takes every card and any drop line off the table.
    void ClearTable() {
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            scene.Destroy(card->Owner());
        }
        if (game::CardDropBoundary* line = game::CardDropBoundary::Instance()) {
            scene.Destroy(line->Owner());
        }
        harness.Step();
    }
    // Pairs of cards of different stacks whose colliders overlap.
    int OverlappingPairs() {
        std::vector<CardDraggable*> cards = CardDraggable::LiveCards();
        int count = 0;
        for (size_t i = 0; i < cards.size(); ++i) {
            for (size_t j = i + 1; j < cards.size(); ++j) {
                // A shared bottom card identifies a stack. Cards within one stack lie over each
                // other on purpose and must not count.
                if (cards[i]->BottomCard() == cards[j]->BottomCard()) {
                    continue;
                }
                auto d = engine::Physics2D::Distance(*cards[i]->Collider(), *cards[j]->Collider());
                count += d.isValid && d.isOverlapped ? 1 : 0;
            }
        }
        return count;
    }
};

// A crowded random table is played with spills, drags, drops that stack and split, and more frames:
// sleeping must leave every card where visiting every pair leaves it, the same way on every run, with
// nothing left overlapping, and what sleeps must be at rest for the pass that visits every pair too.
TEST_F(SleepingStackTest, SleepingSettlesCrowdedTablesAsVisitingEveryPairDoes) {
    // The generator is local, so each call with the same seed draws the same numbers. Spills and
    // drags share it, so adding or reordering a draw changes everything after it.
    auto play = [&](unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> place(-12.0f, 12.0f);
        SpillStacks(random, 60, 12.0f, 4);
        harness.Step(90);
        SpillStacks(random, 20, 12.0f, 4);  // new cards among sleeping ones
        harness.Step(30);
        auto tall = MakeStack("beef", 30, {-15.0f, 15.0f});
        auto other = MakeStack("beef", 30, {15.0f, 15.0f});
        // The grab point is 0.6 above the spot where the second tall stack was placed, and the
        // target is the top of the first.
        harness.Drag({15.0f, 15.6f}, Position(*tall.back()));  // a drop that splits
        for (int d = 0; d < 4; ++d) {
            // Takes indices 0, 7, 14 and 21 of a list fetched anew each round; the two stacks of
            // 30 alone make it long enough.
            CardDraggable* card = CardDraggable::LiveCards()[static_cast<size_t>(d * 7)];
            // Braces evaluate left to right, so x is drawn before y on every compiler.
            harness.Drag(Position(*card), {place(random), place(random)});
        }
        harness.Step(240);
        return Positions();
    };
    std::vector<Vec3> sleeping = play(11);
    EXPECT_EQ(OverlappingPairs(), 0);
    int asleep = 0;
    for (CardDraggable* card : CardDraggable::LiveCards()) {
        asleep += !card->IsStacked() && StackSeparation::IsAsleep(*card) ? 1 : 0;
    }
    // Without this check the comparisons below would also pass if nothing ever slept.
    EXPECT_GT(asleep, 50) << "the settled stacks sleep";
    // One pass over every pair on the settled table: a card that moves now was put to sleep before
    // it was fully separated.
    StackSeparation::letStacksSleep = false;
    harness.Step();
    EXPECT_EQ(Positions(), sleeping) << "the all-pairs pass still pushes stacks that sleep";
    StackSeparation::letStacksSleep = true;
    ClearTable();
    EXPECT_EQ(play(11), sleeping) << "the same play gives the same table";
    ClearTable();
    // Switched off only once the table is empty, so this whole play runs without sleep.
    StackSeparation::letStacksSleep = false;
    EXPECT_EQ(play(11), sleeping) << "visiting every pair gives the same table";
}

// After a table has settled, each action wakes the stacks it touches; stacks far away sleep on.
TEST_F(SleepingStackTest, WhatMovesOrChangesWakesTheStacksItTouches) {
    struct Case {
        const char* action;
        // Receives the bottom cards of the near, touched and far stacks. It returns void, which
        // the ASSERT macros inside the actions require; a failure there leaves only the action,
        // and the loop goes on.
        std::function<void(std::vector<CardDraggable*>&)> act;
        std::vector<bool> awake;  // near, touched, far
    };
    const std::vector<Case> cases = {
        {"nothing", [&](auto&) { harness.Step(); }, {false, false, false}},
        {"a card dropped onto the edge of another, where it may not stack",
         [&](auto& s) {
             // The far card lands 0.8 to the right of the middle stack, so both wake, while the
             // near card 3 units to the left sleeps on.
             harness.Drag(Position(*s[2]), Position(*s[1]) + Vec2{0.8f, 0.0f});
         },
         {false, true, true}},
        {"a card spawned on a stack",
         [&](auto& s) {
             MakeCard("cheese", Position(*s[1]) + Vec2{0.5f, 0.0f});
             harness.Step();
         },
         {false, true, false}},
        {"a card put on a stack",
         [&](auto& s) {
             ASSERT_TRUE(s[0]->TryMoveSingleCardOnTopOf(StackOf(*s[1]).back()));
             harness.Step();
         },
         {true, true, false}},
        {"a stack moved by other code",
         [&](auto& s) {
             s[1]->GetTransform().Translate({0.01f, 0.0f, 0.0f});
             harness.Step();
         },
         {false, true, false}},
        {"a stack moved in a frame with more moves than the scene lists",
         [&](auto& s) {
             for (int i = 0; i < 6; ++i) {
                 harness.MakeObject("made");  // a new object counts as moved
             }
             s[1]->GetTransform().Translate({0.01f, 0.0f, 0.0f});
             // Proves that the case really runs with an incomplete list. The near and far stacks
             // must still sleep, so waking everything is no acceptable fallback.
             ASSERT_FALSE(scene.Moved().Complete());
             harness.Step();
         },
         {false, true, false}},
        {"the cards of a stack switched off",
         [&](auto& s) {
             StackOf(*s[1]).back()->Owner().SetActive(false);
             harness.Step();
         },
         {false, true, false}},
        {"the top card of a stack split off where it lies",
         [&](auto& s) {
             // No card changes position here; the change of stack alone must wake it.
             ASSERT_TRUE(StackOf(*s[1]).back()->TrySplitFromBelow());
             harness.Step();
         },
         {false, true, false}},
        {"a card's collider grown where it lies",
         [&](auto& s) {
             engine::BoxCollider2D& collider = *StackOf(*s[1]).back()->Collider();
             collider.size = collider.size + Vec2{0.2f, 0.0f};
             // The position stays the same, so the wake has to come from the changed shape.
             collider.ShapeChanged();
             harness.Step();
         },
         {false, true, false}},
        {"a stack turned where it lies",
         [&](auto& s) {
             s[1]->GetTransform().SetRotation(engine::Quat::FromEulerDegrees({0.0f, 0.0f, 10.0f}));
             harness.Step();
         },
         {false, true, false}},
        {"a card picked up and put down where it lay",
         [&](auto& s) { harness.Drag(Position(*s[2]), Position(*s[2]), 0); },
         {false, false, true}},
        {"a stack held apart from the separation for a frame",
         [&](auto& s) {
             s[1]->SetSeparationSuppressed(true);
             harness.Step();
             // By the time of the check the suppression is over and nothing has been moved, yet
             // the stack must be awake.
             s[1]->SetSeparationSuppressed(false);
             harness.Step();
         },
         {false, true, false}},
        {"a card's collider switched off for a frame",
         [&](auto& s) {
             s[2]->Collider()->SetEnabled(false);
             harness.Step();
             s[2]->Collider()->SetEnabled(true);
             harness.Step();
         },
         {false, false, true}},
        {"the top card of a stack destroyed",
         [&](auto& s) {
             // Only the top card goes; s[1] is the bottom one and is still read after the action.
             scene.Destroy(StackOf(*s[1]).back()->Owner());
             harness.Step(2);
         },
         {false, true, false}},
        {"a stack moved after the pass of a frame",
         [&](auto& s) {
             // The move comes at the end of the first step, after that frame's pass, so the second
             // step has to notice it.
             scene.GetRoutines().EndOfFrame(*s[1], [card = s[1]] {
                 card->GetTransform().Translate({0.01f, 0.0f, 0.0f});
             });
             harness.Step(2);
         },
         {false, true, false}},
        {"a drop line moved over a table that slept under it",
         [&](auto&) {
             engine::GameObject& line = harness.MakeObject("Line", {0.0f, 20.0f, 0.0f});
             line.AddComponent<game::CardDropBoundary>();
             // These frames separate the line's arrival from its move, which is what the case is
             // about.
             harness.Step(3);
             line.GetTransform().Translate({0.0f, 1.0f, 0.0f});
             harness.Step();
         },
         {true, true, true}},
    };
    Allow("beef", "cheese");
    for (const Case& c : cases) {
        std::vector<CardDraggable*> stacks = {&MakeCard("cheese", {-3.0f, 0.0f}),
                                              MakeStack("beef", 2, {0.0f, 0.0f})[0],
                                              &MakeCard("beef", {9.0f, 0.0f})};
        harness.Step(2);
        for (CardDraggable* s : stacks) {
            // An action proves nothing about waking unless all three slept before it. A failure
            // here ends the test, skipping the remaining cases.
            ASSERT_TRUE(StackSeparation::IsAsleep(*s)) << c.action;
        }
        c.act(stacks);
        for (size_t i = 0; i < stacks.size(); ++i) {
            EXPECT_EQ(!StackSeparation::IsAsleep(*stacks[i]), c.awake[i]) << c.action << ", stack " << i;
        }
        ClearTable();
    }
}

}  // namespace
