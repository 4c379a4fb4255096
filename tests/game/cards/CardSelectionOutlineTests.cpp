/*
 * Drags cards by pointer over a small table and checks which cards show an outline while another
 * is carried. Each test sets the stacking rules, lays out outlined cards, presses, moves and runs
 * a few frames before reading the outlines. Two of the tests also release the card and expect the
 * rings to be gone, one from the component state and one from the draw list built for the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/QuadSetRenderer.h"
#include "game/cards/CardSelectionOutline.h"
#include "tests/game/cards/CardTable.h"

namespace {

using game::CardDraggable;
using game::CardSelectionOutline;

class CardSelectionOutlineTest : public testing_support::CardTableTest {
protected:
    CardDraggable& MakeOutlinedCard(const std::string& kind, engine::Vec2 position) {
        CardDraggable& card = MakeCard(kind, position);
        card.Owner().AddComponent<CardSelectionOutline>();
        return card;
    }
    // A ring counts as shown only if the flag is set, its root is active and it has at least one
    // dash. The outline is dereferenced unchecked, so ask only about cards that were given one.
    static bool Shown(const CardDraggable& card) {
        const auto* outline = card.Owner().GetComponent<CardSelectionOutline>();
        return outline->IsVisible() && outline->OutlineRoot()->ActiveInHierarchy() &&
               !outline->Placements().empty();
    }
};

TEST_F(CardSelectionOutlineTest, ACarriedCardRingsTheStackTopsItMayJoinUntilItIsDropped) {
    Allow("bun", "beef");
    Allow("bun", "bun");
    CardDraggable& beef = MakeOutlinedCard("beef", {0.0f, 0.0f});
    CardDraggable& bun = MakeOutlinedCard("bun", {4.0f, 0.0f});
    CardDraggable& cheese = MakeOutlinedCard("cheese", {-4.0f, 0.0f});
    CardDraggable& lowerBun = MakeOutlinedCard("bun", {8.0f, 0.0f});
    CardDraggable& upperBun = MakeOutlinedCard("bun", {8.0f, -0.4f});
    upperBun.RestoreStackConnection(&lowerBun);
    harness.Step();

    harness.PointerDown({0.0f, 0.0f});
    harness.PointerMove({0.0f, -4.0f});
    harness.Step(3);
    EXPECT_TRUE(Shown(bun)) << "a bun may take the beef";
    EXPECT_TRUE(Shown(upperBun)) << "the top of a bun stack may take it";
    EXPECT_FALSE(Shown(lowerBun)) << "only stack tops are ringed";
    EXPECT_FALSE(Shown(cheese)) << "cheese may not take beef";
    EXPECT_FALSE(Shown(beef)) << "the carried card itself";

    harness.PointerUp({0.0f, -4.0f});
    harness.Step();
    for (CardDraggable* card : {&beef, &bun, &cheese, &lowerBun, &upperBun}) {
        EXPECT_FALSE(Shown(*card)) << card->Owner().Name() << " after the drop";
    }
}

TEST_F(CardSelectionOutlineTest, AFullStackIsNotRingedAndTheCarriedStacksOwnTopNeither) {
    Allow("bun", "bun");
    std::vector<CardDraggable*> full = MakeStack("bun", CardDraggable::MaximumCardsPerStack, {6.0f, 0.0f});
    // Only the top card gets an outline, as it is the only card of this stack passed to Shown.
    full.back()->Owner().AddComponent<CardSelectionOutline>();
    std::vector<CardDraggable*> carried = MakeStack("bun", 2, {-6.0f, 0.0f});
    carried.back()->Owner().AddComponent<CardSelectionOutline>();
    // The control: a lone bun that may take the carried stack, proving that rings are on while the
    // other two stay dark.
    CardDraggable& loose = MakeOutlinedCard("bun", {0.0f, 4.0f});
    harness.Step();

    // The bottom card by its top edge, which the card above leaves uncovered.
    harness.PointerDown(Position(*carried.front()) + engine::Vec2{0.0f, 0.6f});
    harness.PointerMove({-6.0f, -4.0f});
    harness.Step(3);
    // Without this stop, a missed grab would let both checks for absent rings pass for the wrong
    // reason.
    ASSERT_TRUE(carried.front()->IsDragging());
    EXPECT_FALSE(Shown(*full.back()));
    EXPECT_FALSE(Shown(*carried.back()));
    EXPECT_TRUE(Shown(loose));
    harness.PointerUp({-6.0f, -4.0f});
    harness.Step();
}

TEST_F(CardSelectionOutlineTest, TheRingDrawsOneRectangleForEachDashAndNothingOnceHidden) {
    Allow("bun", "beef");
    MakeOutlinedCard("beef", {0.0f, 0.0f});
    CardDraggable& bun = MakeOutlinedCard("bun", {4.0f, 0.0f});
    harness.Step();
    const auto* outline = bun.Owner().GetComponent<CardSelectionOutline>();
    engine::DrawList list;
    auto ringItems = [&]() {
        const auto* set = outline->OutlineRoot()->GetComponent<engine::QuadSetRenderer>();
        size_t count = 0;
        for (const engine::DrawItem& item : list.Build(scene, {0.0f, 0.0f, -10.0f})) {
            // A missing quad renderer counts as zero items, so the same count works before, during
            // and after the ring is shown.
            count += set && item.sequence == set->InstanceId() ? 1 : 0;
        }
        return count;
    };

    harness.PointerDown({0.0f, 0.0f});
    harness.PointerMove({0.0f, -4.0f});
    harness.Step(3);
    // Shown requires at least one placement, so the equality below cannot pass as zero against
    // zero.
    ASSERT_TRUE(Shown(bun));
    EXPECT_EQ(ringItems(), outline->Placements().size());

    harness.PointerUp({0.0f, -4.0f});
    harness.Step();
    EXPECT_EQ(ringItems(), 0u);
}

}  // namespace
