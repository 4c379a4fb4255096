#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "engine/physics/BoundsGrid.h"
#include "engine/physics/Physics2D.h"
#include "game/cards/CardDropBoundary.h"
#include "game/cards/PlayAreaConstraint.h"
#include "game/cards/StackSeparation.h"
#include "tests/game/cards/CardTable.h"

namespace {

using engine::Vec2;
using game::CardDraggable;

class SeparationTest : public testing_support::CardTableTest {
protected:
    void TearDown() override {
        engine::BoundsGrid::minimumCellSize = 0.0f;
        engine::BoundsGrid::pairSearch = engine::BoundsGrid::PairSearch::AsTheyLie;
        game::StackSeparation::measureFlatPairsAlongAxes = true;
    }

    // A table of 10 x 10 units centred on the origin.
    void MakeTable(Vec2 size = {10.0f, 10.0f}) {
        engine::GameObject& table = harness.MakeObject("Table", {0.0f, 0.0f, 1.0f});
        table.AddComponent<engine::SpriteRenderer>([&](engine::SpriteRenderer& r) { r.size = size; });
        table.AddComponent<game::PlayAreaConstraint>();
    }

    // Lets the cards settle for some frames, then takes them off the table: where each one came to lie.
    std::vector<engine::Vec3> SettleAndClear(const std::vector<CardDraggable*>& cards, int frames) {
        harness.Step(frames);
        std::vector<engine::Vec3> positions;
        for (CardDraggable* card : cards) {
            positions.push_back(card->GetTransform().Position());
            scene.Destroy(card->Owner());
        }
        harness.Step();
        return positions;
    }
};

// Every card of a run lies exactly where it does in the reference run.
void ExpectSamePlaces(const std::vector<engine::Vec3>& found, const std::vector<engine::Vec3>& reference,
                      const std::string& run) {
    ASSERT_EQ(found.size(), reference.size()) << run;
    for (size_t i = 0; i < found.size(); ++i) {
        ASSERT_EQ(found[i], reference[i]) << run << ", card " << i;
    }
}

TEST_F(SeparationTest, OverlappingCardsCloseTheGapByTheSmoothedFractionEachFrame) {
    CardDraggable& left = MakeCard("beef", {0.0f, 0.0f});
    CardDraggable& right = MakeCard("cheese", {0.8f, 0.0f});  // 0.2 of overlap
    harness.Step();
    // Each card moves half of the overlap plus the 0.03 padding, smoothed at a rate of 12 a second:
    // 0.23 / 2 * (1 - e^(-12 / 60)) in a frame of a sixtieth of a second.
    const float push = 0.020846f;
    EXPECT_NEAR(Position(left).x, -push, 1e-5f);
    EXPECT_NEAR(Position(right).x, 0.8f + push, 1e-5f);
    EXPECT_NEAR(Position(left).y, 0.0f, 1e-6f);
    harness.Step(120);
    float gap = Position(right).x - Position(left).x - 1.0f;
    EXPECT_GE(gap, -1e-4f);
    EXPECT_LE(gap, 0.03f);
}

TEST_F(SeparationTest, CoincidentCardsPartAlongXByTheirIdsWhateverTheirEnableOrder) {
    for (bool olderEnabledLast : {false, true}) {
        SCOPED_TRACE(olderEnabledLast);
        CardDraggable& older = MakeCard("beef", {0.0f, 0.0f});
        if (olderEnabledLast) {
            older.SetEnabled(false);
        }
        CardDraggable& newer = MakeCard("cheese", {0.0f, 0.0f});
        older.SetEnabled(true);
        harness.Step();
        EXPECT_LT(Position(older).x, 0.0f);  // the smaller identifier goes left
        EXPECT_GT(Position(newer).x, 0.0f);
        scene.Destroy(older.Owner());
        scene.Destroy(newer.Owner());
        harness.Step();
    }
}

TEST_F(SeparationTest, NothingMovesWhenNoTimePasses) {
    CardDraggable& left = MakeCard("beef", {0.0f, 0.0f});
    MakeCard("cheese", {0.5f, 0.0f});
    harness.frameTime = 0.0f;
    harness.Step(3);
    EXPECT_EQ(Position(left), Vec2(0.0f, 0.0f));
}

TEST_F(SeparationTest, ACarriedStackNeitherPushesNorIsPushed) {
    CardDraggable& held = MakeCard("beef", {0.0f, 0.0f});
    CardDraggable& resting = MakeCard("cheese", {3.0f, 0.0f});
    harness.PointerDown({0.0f, 0.0f});
    harness.PointerMove({2.6f, 0.0f});
    harness.PointerMove({2.6f, 0.0f});
    EXPECT_EQ(Position(resting), Vec2(3.0f, 0.0f));
    EXPECT_NEAR(Position(held).x, 2.6f, 1e-5f);
}

TEST_F(SeparationTest, ThirtyOnThirtyPutsTheTwentyRightOrLeftAtTheEdge) {
    struct Case {
        float targetX;
        bool toTheRight;
    };
    MakeTable({30.0f, 30.0f});
    for (Case c : {Case{-6.0f, true}, Case{13.5f, false}}) {
        auto target = MakeStack("beef", 30, {c.targetX, 11.0f});
        auto carried = MakeStack("beef", 30, {0.0f, 11.0f});
        harness.Drag({0.0f, 11.6f}, Position(*target.back()));
        ASSERT_EQ(StackOf(*target[0]).size(), 40u);
        ASSERT_EQ(StackOf(*carried[10]).size(), 20u);
        float gap = c.toTheRight ? (Position(*carried[10]).x - 0.5f) - (c.targetX + 0.5f)
                                 : (c.targetX - 0.5f) - (Position(*carried[10]).x + 0.5f);
        EXPECT_NEAR(gap, CardDraggable::SplitStackGap, 1e-4f) << c.targetX;
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            scene.Destroy(card->Owner());
        }
        harness.Step();
    }
}

TEST_F(SeparationTest, AStackWiderThanTheTableIsCentred) {
    MakeTable({0.8f, 10.0f});
    CardDraggable& card = MakeCard("beef", {2.0f, 0.0f});
    harness.Step();
    EXPECT_NEAR(Position(card).x, 0.0f, 1e-5f);
}

TEST_F(SeparationTest, NearbyCardsArePushedInFromTheEdgeAsOneGroup) {
    struct Case {
        float gap;
        bool together;
    };
    MakeTable();
    for (Case c : {Case{0.04f, true}, Case{0.2f, false}}) {
        CardDraggable& outer = MakeCard("beef", {-4.8f, 0.0f});  // 0.3 past the left edge
        CardDraggable& inner = MakeCard("cheese", {-4.8f + 1.0f + c.gap, 0.0f});
        harness.Step();
        EXPECT_NEAR(Position(outer).x, -4.5f, 1e-4f);
        float expectedInner = c.together ? -4.5f + 1.0f + c.gap : -4.8f + 1.0f + c.gap;
        EXPECT_NEAR(Position(inner).x, expectedInner, 1e-4f) << c.gap;
        scene.Destroy(outer.Owner());
        scene.Destroy(inner.Owner());
        harness.Step();
    }
}

// A row of touching cards wider than the table: every card ends on the table, none past either edge.
TEST_F(SeparationTest, ARowWiderThanTheTableIsPushedInCardByCardAndEveryCardStaysOnIt) {
    MakeTable();  // x from -5 to 5
    std::vector<CardDraggable*> row;
    for (int i = 0; i < 14; ++i) {  // 14 units of cards, 1.0 apart, from -7 to 7
        row.push_back(&MakeCard("beef", {-6.5f + static_cast<float>(i), 0.0f}));
    }
    for (int frame = 0; frame < 240; ++frame) {
        harness.Step();
        for (CardDraggable* card : row) {
            engine::Bounds b = card->Collider()->GetBounds();
            ASSERT_GE(b.Min().x, -5.0f - 1e-4f) << "frame " << frame;
            ASSERT_LE(b.Max().x, 5.0f + 1e-4f) << "frame " << frame;
        }
    }
}

// Wherever the table's push and the separation leave cards, at the end of every frame they lie on the
// table below the drop line, each stack whole, and they come to rest there. A stack taller than the strip
// below the line cannot fit: it hangs from the line, reaching past the table's bottom edge.
TEST_F(SeparationTest, CardsStayOnTheTableBelowTheDropLineAndComeToRest) {
    struct Pile {
        int cards;
        Vec2 bottom;
    };
    struct Case {
        const char* what;
        std::vector<Pile> piles;
    };
    const float tableBottom = -5.0f, limit = 2.35f, strip = limit - tableBottom;  // the line at 2.4
    MakeTable();  // x and y from -5 to 5
    harness.MakeObject("Line", {0.0f, 2.4f, 0.0f}).AddComponent<game::CardDropBoundary>();
    const std::vector<Case> cases{
        {"a card across the line", {{1, {3.0f, 2.0f}}}},
        // The card is pushed up from the bottom edge into a stack reaching the line; together they are
        // taller than the strip, so the stack must not be pushed up across the line with it.
        {"a card pushed up into a stack at the line", {{1, {0.0f, -5.0f}}, {16, {0.4f, 1.65f}}}},
        {"a group pushed in at a lower corner", {{1, {4.8f, -4.6f}}, {3, {3.8f, -3.0f}}}},
        {"a stack taller than the strip", {{20, {2.0f, 0.0f}}}},
        {"a stack taller than the table", {{30, {-2.0f, 4.0f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<CardDraggable*>> stacks;
        for (const Pile& pile : c.piles) {
            stacks.push_back(MakeStack(stacks.size() % 2 ? "cheese" : "beef", pile.cards, pile.bottom));
        }
        std::vector<Vec2> settled;
        for (int frame = 1; frame <= 270; ++frame) {
            harness.Step();
            bool atRest = frame > 240;
            size_t card = 0;
            for (const auto& stack : stacks) {
                const float height = 1.4f + 0.35f * static_cast<float>(stack.size() - 1);
                const float top = stack.front()->Collider()->GetBounds().Max().y;
                if (height > strip) {
                    ASSERT_NEAR(top, limit, 1e-3f) << "hangs from the line, frame " << frame;
                } else {
                    ASSERT_LE(top, limit + 1e-4f) << "frame " << frame;
                    ASSERT_GE(stack.back()->Collider()->GetBounds().Min().y, tableBottom - 1e-4f) << "frame " << frame;
                }
                for (size_t i = 0; i < stack.size(); ++i, ++card) {
                    engine::Bounds b = stack[i]->Collider()->GetBounds();
                    ASSERT_GE(b.Min().x, -5.0f - 1e-4f) << "frame " << frame;
                    ASSERT_LE(b.Max().x, 5.0f + 1e-4f) << "frame " << frame;
                    Vec2 laidOut = Position(*stack.front()) + Vec2{0.0f, -0.35f} * static_cast<float>(i);
                    ASSERT_NEAR((Position(*stack[i]) - laidOut).Magnitude(), 0.0f, 1e-3f)
                        << "the stack moves whole, frame " << frame;
                    if (frame == 240) {
                        settled.push_back(Position(*stack[i]));
                    } else if (atRest) {
                        ASSERT_NEAR((Position(*stack[i]) - settled[card]).Magnitude(), 0.0f, 1e-4f)
                            << "still at rest, frame " << frame;
                    }
                }
            }
        }
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            scene.Destroy(card->Owner());
        }
        harness.Step();
    }
}

// The grid's cells and its sweep must move every card exactly as one cell holding every stack does, on
// crowded random tables.
TEST_F(SeparationTest, TheBroadPhaseMovesCardsExactlyAsAllPairsDo) {
    MakeTable({24.0f, 24.0f});
    // Long frames push far within one pass.
    harness.frameTime = 0.2f;
    using Search = engine::BoundsGrid::PairSearch;
    auto run = [&](Search search, float cellSize, unsigned seed) {
        engine::BoundsGrid::pairSearch = search;
        engine::BoundsGrid::minimumCellSize = cellSize;
        std::mt19937 random(seed);
        return SettleAndClear(SpillStacks(random, 120, 7.0f, 4), 20);
    };
    for (unsigned seed : {1u, 2u, 3u}) {
        std::vector<engine::Vec3> allPairs = run(Search::Cells, 1.0e9f, seed);
        for (Search search : {Search::Cells, Search::Sweep}) {
            ExpectSamePlaces(run(search, 0.0f, seed), allPairs,
                             "seed " + std::to_string(seed) + ", search " + std::to_string(static_cast<int>(search)));
        }
    }
}

// Loose flat cards are measured along the world axes alone. That must move every card exactly as the
// general measure does, where cards lie level along an axis, overlap as deep along both, or lie on top of
// each other, and among stacks and a turned card.
TEST_F(SeparationTest, FlatCardsPartExactlyAsTheGeneralMeasureHasThem) {
    MakeTable({24.0f, 24.0f});
    harness.frameTime = 0.2f;
    auto run = [&](bool alongAxes, unsigned seed) {
        game::StackSeparation::measureFlatPairsAlongAxes = alongAxes;
        std::mt19937 random(seed);
        // On a coarse lattice many cards lie level with others, and some on top of one another.
        std::uniform_int_distribution<int> lattice(-8, 8);
        std::vector<CardDraggable*> cards;
        for (int i = 0; i < 150; ++i) {
            cards.push_back(&MakeCard(i % 2 ? "beef" : "cheese", {lattice(random) * 0.25f, lattice(random) * 0.25f}));
        }
        cards.back()->GetTransform().SetRotation(engine::Quat::FromEulerDegrees({0.0f, 0.0f, 30.0f}));
        // Overlaps exactly as deep along x as along y; centres all but on top of each other, either way.
        const std::vector<Vec2> pairs = {{6.0f, 0.5f}, {6.5f, 1.4f}, {-6.0f, 0.0f}, {-5.9996f, 0.0f},
                                         {-6.0f, 3.0f}, {-6.0004f, 3.0f}};
        for (Vec2 at : pairs) {
            cards.push_back(&MakeCard("beef", at));
        }
        for (CardDraggable* card : SpillStacks(random, 20, 4.0f, 3)) {
            cards.push_back(card);
        }
        return SettleAndClear(cards, 20);
    };
    for (unsigned seed : {1u, 2u, 3u}) {
        std::vector<engine::Vec3> general = run(false, seed);
        ExpectSamePlaces(run(true, seed), general, "seed " + std::to_string(seed));
    }
}

// A push never makes a new contact within the pass that made it: the card pushed into is pushed from
// the next frame on. The card made last is visited first (A), the one made first is C; C starts clear of
// every card and is reached only through a push.
TEST_F(SeparationTest, APassPushesOnlyThePairsThatOverlapWhenItBegins) {
    struct Chain {
        const char* what;
        float cX, bX, aX;
    };
    harness.frameTime = 0.2f;
    for (const Chain& places : {Chain{"A pushes B into C", 1.95f, 0.9f, 0.0f},
                                Chain{"B pushes A 0.06 into C, 0.05 away", 1.05f, -0.9f, 0.0f},
                                Chain{"B pushes A 0.33 into C, 0.3 away", 1.3f, -0.3f, 0.0f}}) {
        SCOPED_TRACE(places.what);
        CardDraggable& c = MakeCard("beef", {places.cX, 0.0f});
        CardDraggable& b = MakeCard("beef", {places.bX, 0.0f});
        MakeCard("beef", {places.aX, 0.0f});
        harness.Step();
        ASSERT_NE(Position(b).x, places.bX);
        EXPECT_EQ(Position(c), Vec2(places.cX, 0.0f));
        harness.Step(3);
        EXPECT_GT(Position(c).x, places.cX);
        ClearTableExcept();
    }
}

// On a crowded table played with spills, drops that stack or split and drags, every plain frame pushes
// exactly the stacks whose cards overlap a card of another stack when the frame begins (found here by
// testing every pair of cards), a stack with one such partner by the smoothed share of their deepest
// overlap, and none by more than the share of its deepest overlap, however many partners push it.
TEST_F(SeparationTest, EveryPassPushesTheOverlappingStacksAndNoneFurtherThanItsDeepestOverlapAllows) {
    struct Root {
        CardDraggable* card;
        Vec2 from;
        int partners = 0;
        float deepest = 0.0f;
    };
    MakeTable({40.0f, 40.0f});
    const float share =
        (1.0f - std::exp(-CardDraggable::NonStackableSeparationSpeed * harness.frameTime)) / 2.0f;
    const float padding = CardDraggable::NonStackableSeparationPadding;
    auto checkFrames = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            std::vector<Root> roots;
            for (CardDraggable* card : CardDraggable::LiveCards()) {
                if (!card->IsStacked()) {
                    roots.push_back({card, Position(*card)});
                }
            }
            for (size_t i = 0; i < roots.size(); ++i) {
                for (size_t j = i + 1; j < roots.size(); ++j) {
                    float depth = -1.0f;
                    for (CardDraggable* a : StackOf(*roots[i].card)) {
                        for (CardDraggable* b : StackOf(*roots[j].card)) {
                            auto d = engine::Physics2D::Distance(*a->Collider(), *b->Collider());
                            depth = d.isValid && d.isOverlapped ? std::max(depth, -d.distance) : depth;
                        }
                    }
                    for (Root* r : {&roots[i], &roots[j]}) {
                        r->partners += depth >= 0.0f ? 1 : 0;
                        r->deepest = std::max(r->deepest, depth);
                    }
                }
            }
            harness.Step();
            for (const Root& r : roots) {
                float moved = (Position(*r.card) - r.from).Magnitude();
                if (r.partners == 0) {
                    ASSERT_EQ(moved, 0.0f) << "frame " << frame;
                } else if (r.partners == 1) {
                    ASSERT_NEAR(moved, share * (r.deepest + padding), 1e-4f) << "frame " << frame;
                } else {
                    ASSERT_LE(moved, share * (r.deepest + padding) + 1e-4f) << "frame " << frame;
                }
            }
        }
    };
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-5.0f, 5.0f);
    SpillStacks(random, 50, 5.0f, 3);
    checkFrames(20);
    SpillStacks(random, 15, 5.0f, 3);
    checkFrames(5);
    auto tall = MakeStack("beef", 30, {-12.0f, 12.0f});
    MakeStack("beef", 30, {12.0f, 12.0f});
    harness.Drag({12.0f, 12.6f}, Position(*tall.back()));  // a drop that stacks and splits
    checkFrames(5);
    for (int d = 0; d < 3; ++d) {
        CardDraggable* card = CardDraggable::LiveCards()[static_cast<size_t>(d * 11)];
        harness.Drag(Position(*card), {place(random), place(random)});
        checkFrames(3);
    }
}

TEST_F(SeparationTest, StacksTouchingOnlyByTheirUpperCardsStillPart) {
    auto tall = MakeStack("beef", 8, {0.0f, 2.0f});
    Vec2 top = Position(*tall.back());
    ASSERT_LE(top.y, 2.0f - 1.4f) << "the top card must lie clear of the bottom card for this table";
    CardDraggable& loose = MakeCard("cheese", {top.x + 0.8f, top.y});
    harness.Step(120);
    for (CardDraggable* card : tall) {
        Vec2 apart = Position(loose) - Position(*card);
        EXPECT_TRUE(std::abs(apart.x) >= 1.0f - 1e-3f || std::abs(apart.y) >= 1.4f - 1e-3f)
            << "the loose card still overlaps a card of the stack at " << Position(*card).y;
    }
}

}  // namespace
