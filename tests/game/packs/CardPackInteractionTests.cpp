/*
 * Plays presses, drags and frames against card packs and checks what a pointer does to them and
 * how they part from stacks and from each other. A press ends either as a tap, which releases a
 * card, or as a drag, which moves the pack, depending on how long it lasts and how far it moves.
 * The separation tests compare positions after a number of frames. One of them plays the same
 * seeded table twice, under both values of the static StackSeparation::letStacksSleep, so that
 * flag has to be set back afterwards.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/packs/CardPackInteraction.h"
#include "game/cards/StackSeparation.h"
#include "game/packs/StackedCardPackMarker.h"
#include "game/technology/TechnologyManager.h"
#include "tests/game/packs/PackTable.h"

namespace {

using engine::Vec2;
using game::CardPackInteraction;
using game::CardPackSpawner;
using Mode = CardPackSpawner::CardGenerationMode;

class CardPackInteractionTest : public testing_support::PackTableTest {
protected:
    static Vec2 At(CardPackSpawner& pack) { return pack.GetTransform().Position().XY(); }
    static int BodyOrder(CardPackSpawner& pack) {
        return pack.Owner().GetComponent<engine::SpriteRenderer>()->sortingOrder;
    }
};

TEST_F(CardPackInteractionTest, AShortStillTapReleasesACardAndAMovedOrLongPressDragsThePack) {
    // 30 pixels per unit: 0.5 units is 15 pixels, past the 8 pixel threshold; 0.2 units is 6 pixels.
    struct Case {
        std::string name;
        int holdFrames;      // frames between the press and any movement
        Vec2 firstMove;      // pointer offset after the hold
        Vec2 releaseOffset;  // where the pointer is let go
        int expectedCards;
        bool expectedDragged;  // picked up: drawn in front during the press, and moved with the pointer
    };
    const Case cases[] = {
        {"a quick still tap", 2, {0.0f, 0.0f}, {0.0f, 0.0f}, 1, false},
        {"a tap that wobbles less than the threshold", 2, {0.2f, 0.0f}, {0.2f, 0.0f}, 1, false},
        {"a press held past the hold time", 14, {0.0f, 0.0f}, {0.0f, 0.0f}, 0, true},
        {"a press moved past the threshold at once", 0, {0.5f, 0.0f}, {3.0f, -1.0f}, 0, true},
    };
    // Each case builds its own pack at the same place, so the pack and its cards have to be gone
    // before the next one starts.
    for (const Case& c : cases) {
        CardPackSpawner& pack = MakePack({0.0f, 4.0f}, {"a"}, Mode::Random);
        harness.Step();
        Vec2 start = At(pack);
        harness.PointerDown(start);
        // With holdFrames 0 no frame passes, so the move alone has to start the drag.
        harness.Step(c.holdFrames);
        harness.PointerMove(start + c.firstMove);
        // Read while the pointer is still down: for the long still press this is the only positive
        // sign of a drag, as its pack ends where it began.
        EXPECT_EQ(BodyOrder(pack) > 1000, c.expectedDragged) << c.name;
        harness.PointerMove(start + c.releaseOffset);
        harness.PointerUp(start + c.releaseOffset);
        harness.Step();
        EXPECT_EQ(pack.GeneratedCardCount(), c.expectedCards) << c.name;
        // A drag keeps the pack where it was relative to the pointer when the drag began.
        Vec2 expectedPosition = c.expectedDragged ? start + c.releaseOffset - c.firstMove : start;
        // The fourth case starts its drag at the first move, so the pack trails the pointer by
        // 0.5: (0, 4) + (3, -1) - (0.5, 0) = (2.5, 3).
        EXPECT_NEAR(At(pack).x, expectedPosition.x, 1e-3f) << c.name;
        EXPECT_NEAR(At(pack).y, expectedPosition.y, 1e-3f) << c.name;
        // Lets a released card finish its flight before the table is cleared.
        harness.Step(60);
        scene.Destroy(pack.Owner());
        for (game::CardDraggable* card : game::CardDraggable::LiveCards()) {
            scene.Destroy(card->Owner());
        }
        harness.Step();
    }
}

TEST_F(CardPackInteractionTest, PacksPartFromStacksAndFromEachOtherButAHeldPackStaysPut) {
    CardPackSpawner& first = MakePack({0.0f, 0.0f}, {"a"}, Mode::Random);
    CardPackSpawner& second = MakePack({0.6f, 0.0f}, {"a"}, Mode::Random);
    game::CardDraggable& card = MakeCard("a", {-0.5f, 0.0f});
    harness.Step(120);
    auto box = [](engine::Component& c) { return c.Owner().GetComponent<engine::BoxCollider2D>(); };
    EXPECT_FALSE(engine::Physics2D::Distance(*box(first), *box(second)).isOverlapped);
    EXPECT_FALSE(engine::Physics2D::Distance(*box(first), *box(card)).isOverlapped);
    // The starting order from left to right is kept, so nothing was pushed through its neighbour.
    EXPECT_LT(card.GetTransform().Position().x, At(first).x);
    EXPECT_LT(At(first).x, At(second).x);

    // The second pack held down where the first lies: only the first one moves away.
    Vec2 held = At(second);
    harness.PointerDown(held);
    second.GetTransform().SetPosition({At(first), 0.0f});
    Vec2 before = At(first);
    harness.Step(3);
    EXPECT_TRUE(second.Owner().GetComponent<CardPackInteraction>()->IsHeldForSeparation());
    // Both packs lie exactly where they lay before the three frames, the first one included.
    EXPECT_EQ(At(second).x, before.x);
    EXPECT_EQ(At(first).x, before.x) << "a held pack neither pushes nor is pushed";
}

// Packs on a crowded random table, dragged over the crowd and releasing cards into it: measuring only the
// stacks whose bounds reach a pack must push stacks and packs as measuring every stack against every
// pack does, frame by frame, and leave no stack overlapping a pack.
TEST_F(CardPackInteractionTest, PacksPushOnlyTheStacksTheyReachAsMeasuringEveryStackDoes) {
    auto play = [&](bool onlyReached) {
        game::StackSeparation::letStacksSleep = onlyReached;
        // Both generators restart from the same seed in each run; otherwise the two tables would
        // differ from the start.
        std::mt19937 random(5);
        engine::Random::Seed(5);  // the packs draw their cards from the game's own generator
        std::uniform_real_distribution<float> place(-8.0f, 8.0f);
        std::vector<CardPackSpawner*> packs;
        for (int i = 0; i < 4; ++i) {
            packs.push_back(&MakePack({place(random), place(random)}, {"a", "b"}, Mode::Random));
        }
        SpillStacks(random, 50, 8.0f, 3);
        std::vector<std::vector<engine::Vec3>> frames;
        auto record = [&](int count) {
            for (int f = 0; f < count; ++f) {
                harness.Step();
                // One entry per frame, packs first and then the live cards. Entries grow once
                // packs release cards, so comparing two of them also compares the number of cards.
                std::vector<engine::Vec3>& at = frames.emplace_back();
                for (CardPackSpawner* pack : packs) {
                    at.push_back(pack->GetTransform().Position());
                }
                for (game::CardDraggable* card : game::CardDraggable::LiveCards()) {
                    at.push_back(card->GetTransform().Position());
                }
            }
        };
        // The four record calls store 60 + 30 + 30 + 120 = 240 frames; what happens inside the
        // Drag calls is not stored.
        record(60);
        harness.Drag(At(*packs[0]), {place(random), place(random)}, 6);
        record(30);
        for (CardPackSpawner* pack : packs) {
            pack->ReleaseCard();
        }
        record(30);
        // Drops one pack right on another; the long wait after it lets packs and stacks settle
        // before overlaps are counted.
        harness.Drag(At(*packs[1]), At(*packs[2]), 6);
        record(120);
        int overlaps = 0;
        for (CardPackSpawner* pack : packs) {
            auto* box = pack->Owner().GetComponent<engine::BoxCollider2D>();
            for (game::CardDraggable* card : game::CardDraggable::LiveCards()) {
                overlaps += engine::Physics2D::Distance(*box, *card->Collider()).isOverlapped ? 1 : 0;
            }
            scene.Destroy(pack->Owner());
        }
        // EXPECT, as gtest's ASSERT cannot be used in a lambda that returns a value.
        EXPECT_EQ(overlaps, 0) << "after settling no card lies on a pack";
        ClearTableExcept();
        // Static, so it would otherwise stay false for the tests that follow.
        game::StackSeparation::letStacksSleep = true;
        return frames;
    };
    std::vector<std::vector<engine::Vec3>> everyStack = play(false);
    std::vector<std::vector<engine::Vec3>> reached = play(true);
    ASSERT_EQ(reached.size(), everyStack.size());
    for (size_t f = 0; f < everyStack.size(); ++f) {
        // Exact equality, not a tolerance: a single differing push would spread through later
        // frames. ASSERT stops at the first frame that differs.
        ASSERT_EQ(reached[f], everyStack[f]) << "frame " << f;
    }
}

TEST_F(CardPackInteractionTest, MarkedPacksAreCountedUntilTheyAreUsedUp) {
    // The count is static and not tied to this test's packs, so the test measures against its
    // starting value.
    int before = game::StackedCardPackMarker::ActiveCount();
    CardPackSpawner& first = MakePack({-4.0f, 4.0f}, {"a"}, Mode::Random);
    CardPackSpawner& second = MakePack({4.0f, 4.0f}, {"a"}, Mode::Random);
    first.Owner().AddComponent<game::StackedCardPackMarker>();
    second.Owner().AddComponent<game::StackedCardPackMarker>();
    EXPECT_EQ(game::StackedCardPackMarker::ActiveCount(), before + 2);
    // One card uses the pack up, and it leaves the scene within the next frame, taking its marker
    // along.
    first.maximumGeneratedCardCount = 1;
    first.ReleaseCard();
    harness.Step();
    EXPECT_EQ(game::StackedCardPackMarker::ActiveCount(), before + 1);
    EXPECT_EQ(game::StackedCardPackMarker::HasAnyActive(), before + 1 > 0);
}

TEST_F(CardPackInteractionTest, OpeningTheTechnologyScreenCancelsAPressWithoutReleasingACard) {
    engine::GameObject& panel = harness.MakeObject("Panel");
    auto& technologies =
        harness.MakeObject("Technology")
            .AddComponent<game::TechnologyManager>([&](game::TechnologyManager& m) { m.panelRoot = &panel; });
    CardPackSpawner& pack = MakePack({0.0f, 4.0f}, {"a"}, Mode::Random);
    harness.Step();
    Vec2 start = At(pack);
    harness.PointerDown(start);
    // No frame has passed since the press, so without the screen the release would count as a
    // quick tap.
    technologies.ShowPanel();
    harness.PointerUp(start);
    harness.Step(30);
    EXPECT_EQ(pack.GeneratedCardCount(), 0);
    technologies.HidePanel();
    harness.PointerDown(start);  // the press while the screen was open is forgotten; a new tap works
    harness.PointerUp(start);
    harness.Step(30);
    EXPECT_EQ(pack.GeneratedCardCount(), 1);
}

}  // namespace
