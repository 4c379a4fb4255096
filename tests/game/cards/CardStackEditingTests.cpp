/*
 * Exercises the edits that rearrange card stacks without a drag: replacing cards by a product,
 * moving or inserting a single card, and restoring a link. Each success is checked by the order of
 * the stack and by positions, where each card lies 0.35 below the one under it. Refusals are
 * checked by comparing snapshots of the whole table taken before and after the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/cards/CardTable.h"

namespace {

using engine::Vec2;
using game::CardDraggable;

class CardStackEditingTest : public testing_support::CardTableTest {
protected:
    // Everything an edit could change: links, positions and drawing orders of every card.
    struct Snapshot {
        std::vector<CardDraggable*> below, above;
        std::vector<engine::Vec3> positions;
        std::vector<int> orders;
        bool operator==(const Snapshot&) const = default;
    };

    // The four lists are filled in step, one entry per live card, so comparing two snapshots also
    // notices a card added, removed or listed in another order. Every live card needs a sprite on
    // its own object, because Order reads it there.
    Snapshot Take() {
        Snapshot s;
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            s.below.push_back(card->CardBelow());
            s.above.push_back(card->CardAbove());
            s.positions.push_back(card->GetTransform().Position());
            s.orders.push_back(Order(*card));
        }
        return s;
    }

    // Returns the cards from bottom to top. All are made at the origin, and linking each to the
    // one before spreads them to y 0, -0.35, -0.7 and -1.05. The three rules cover just these
    // neighbours.
    std::vector<CardDraggable*> Burger() {
        Allow("bread_bottom", "beef");
        Allow("beef", "cheese");
        Allow("cheese", "bread_top");
        std::vector<CardDraggable*> cards;
        for (const char* kind : {"bread_bottom", "beef", "cheese", "bread_top"}) {
            CardDraggable& card = MakeCard(kind, {0.0f, 0.0f});
            if (!cards.empty()) {
                card.RestoreStackConnection(cards.back());
            }
            cards.push_back(&card);
        }
        return cards;
    }
};

TEST_F(CardStackEditingTest, ReplacingTheFillingPutsTheProductWhereTheLowestConsumedCardWas) {
    auto cards = Burger();
    // The turn sets the beef apart from its neighbours, so the product can be seen to take over
    // its rotation as well as its place.
    cards[1]->GetTransform().SetRotation(engine::Quat::FromZDegrees(10.0f));
    engine::Vec3 beefAt = cards[1]->GetTransform().Position();
    CardDraggable& burger = MakeCard("burger", {5.0f, 5.0f});
    // The beef is listed twice on purpose: a repeated card must count once and not make the edit
    // fail.
    ASSERT_TRUE(cards[0]->ReplaceCardsForRecipe({cards[1], cards[2], cards[1]}, &burger));
    EXPECT_EQ(StackOf(*cards[0]), (std::vector<CardDraggable*>{cards[0], &burger, cards[3]}));
    EXPECT_EQ(burger.GetTransform().Position(), beefAt);
    EXPECT_NEAR(burger.GetTransform().Rotation().ZDegrees(), 10.0f, 1e-3f);
    EXPECT_NEAR(Position(*cards[3]).y, beefAt.y - 0.35f, 1e-4f);
    EXPECT_GT(Order(*cards[3]), Order(burger));
    // Consumed cards are switched off at once, but the live count is read only after a frame has
    // run.
    EXPECT_FALSE(cards[1]->Owner().ActiveInHierarchy());
    harness.Step();
    EXPECT_EQ(CardDraggable::LiveCards().size(), 3u);  // the consumed beef and cheese are gone
}

TEST_F(CardStackEditingTest, ConsumingTheBottomCardMakesTheProductTheNewBottom) {
    auto cards = Burger();
    CardDraggable& product = MakeCard("burger", {5.0f, 5.0f});
    // The call is made on the very card that is consumed, so afterwards the stack has to be listed
    // from the product.
    ASSERT_TRUE(cards[0]->ReplaceCardsForRecipe({cards[0]}, &product));
    EXPECT_EQ(StackOf(product), (std::vector<CardDraggable*>{&product, cards[1], cards[2], cards[3]}));
    EXPECT_EQ(Position(product), Vec2(0.0f, 0.0f));
    EXPECT_NEAR(Position(*cards[1]).y, -0.35f, 1e-4f);
}

TEST_F(CardStackEditingTest, ReplacingAtTheTopClosesTheGapAndPutsTheProductOnTop) {
    auto cards = Burger();
    CardDraggable& steak = MakeCard("steak", {5.0f, 5.0f});
    // No rule here allows a steak on the top bread, yet the edit is expected to succeed. With the
    // beef gone, cheese and bread move up to -0.35 and -0.7, and the steak goes fourth at 3 x
    // -0.35 = -1.05.
    ASSERT_TRUE(cards[0]->ReplaceCardForRecipeAtStackTop(cards[1], &steak));
    EXPECT_EQ(StackOf(*cards[0]), (std::vector<CardDraggable*>{cards[0], cards[2], cards[3], &steak}));
    EXPECT_NEAR(Position(*cards[2]).y, -0.35f, 1e-4f);
    EXPECT_NEAR(Position(steak).y, -1.05f, 1e-4f);
}

TEST_F(CardStackEditingTest, MovingTheMiddleCardLetsTheUpperOneSlideDown) {
    auto cards = MakeStack("beef", 3, {0.0f, 0.0f});
    CardDraggable& other = MakeCard("beef", {5.0f, 0.0f});
    // Only the middle card leaves. The one above it stays with the old stack and moves from -0.7
    // to -0.35. MakeStack has already allowed beef on beef, which covers the new place too.
    ASSERT_TRUE(cards[1]->TryMoveSingleCardOnTopOf(&other));
    EXPECT_EQ(StackOf(*cards[0]), (std::vector<CardDraggable*>{cards[0], cards[2]}));
    EXPECT_NEAR(Position(*cards[2]).y, -0.35f, 1e-4f);
    EXPECT_EQ(StackOf(other), (std::vector<CardDraggable*>{&other, cards[1]}));
    EXPECT_NEAR(Position(*cards[1]).x, 5.0f, 1e-4f);
}

TEST_F(CardStackEditingTest, InsertingSlotsTheCardAboveTheTargetAndLiftsTheRest) {
    auto cards = Burger();
    CardDraggable& extra = MakeCard("cheese", {5.0f, 0.0f});
    Allow("beef", "cheese");
    // An insertion needs two rules: the beef must take the extra cheese, and the extra cheese must
    // take the cheese that was above the beef. Burger sets only the first.
    Allow("cheese", "cheese");
    ASSERT_TRUE(extra.TryExtractAndInsertSingleCardDirectlyAbove(cards[1]));
    EXPECT_EQ(StackOf(*cards[0]),
              (std::vector<CardDraggable*>{cards[0], cards[1], &extra, cards[2], cards[3]}));
    // The top bread is now the fifth card, so it lies at 4 x -0.35 = -1.4.
    EXPECT_NEAR(Position(*cards[3]).y, -1.4f, 1e-4f);
}

TEST_F(CardStackEditingTest, RestoringAConnectionCutsOffTheFormerOccupant) {
    auto cards = MakeStack("beef", 2, {0.0f, 0.0f});
    CardDraggable& incoming = MakeCard("beef", {5.0f, 0.0f});
    Vec2 occupantAt = Position(*cards[1]);
    // The bottom card has room for one card directly above it, so the former one loses its link.
    // It is left exactly where it lay.
    ASSERT_TRUE(incoming.RestoreStackConnection(cards[0]));
    EXPECT_EQ(StackOf(*cards[0]), (std::vector<CardDraggable*>{cards[0], &incoming}));
    EXPECT_FALSE(cards[1]->IsStacked());
    EXPECT_EQ(Position(*cards[1]), occupantAt);
}

TEST_F(CardStackEditingTest, ListingAStackNeedsItsBottomUnlessAskedOfAnyCard) {
    auto cards = MakeStack("beef", 3, {0.0f, 0.0f});
    // The list starts with an entry so that the refused call can be seen to empty it and not leave
    // old content behind.
    std::vector<CardDraggable*> listed{cards[0]};
    EXPECT_FALSE(cards[1]->TryCopyStackBottomToTop(&listed));
    EXPECT_TRUE(listed.empty());
    EXPECT_TRUE(cards[1]->TryCopyContainingStackBottomToTop(&listed));
    EXPECT_EQ(listed, cards);
    EXPECT_FALSE(cards[0]->TryCopyStackBottomToTop(nullptr));
}

TEST_F(CardStackEditingTest, EveryRefusalLeavesTheTableUnchanged) {
    auto cards = Burger();
    CardDraggable& product = MakeCard("burger", {5.0f, 5.0f});
    CardDraggable& loner = MakeCard("beef", {-5.0f, 5.0f});
    // MakeStack allows cheese on cheese, so the stray cheese is refused here because of the height
    // and not by the rules.
    auto full = MakeStack("cheese", 40, {-8.0f, 10.0f});
    CardDraggable& stray = MakeCard("cheese", {8.0f, 8.0f});
    struct Case {
        const char* name;
        std::function<bool()> edit;
    };
    // Most cases break a single condition. The bottom bread takes beef, for example, so inserting
    // the loner there fails only because beef may not carry the beef above. Likewise the cheese in
    // the burger could lie on the loner, but it carries the top bread.
    std::vector<Case> cases{
        {"move onto nothing", [&] { return loner.TryMoveSingleCardOnTopOf(nullptr); }},
        {"move onto itself", [&] { return loner.TryMoveSingleCardOnTopOf(&loner); }},
        {"move within its own stack", [&] { return cards[3]->TryMoveSingleCardOnTopOf(cards[0]); }},
        {"move against the rules", [&] { return loner.TryMoveSingleCardOnTopOf(&product); }},
        {"move onto a full stack", [&] { return stray.TryMoveSingleCardOnTopOf(full[0]); }},
        {"insert a card that carries another",
         [&] { return cards[2]->TryExtractAndInsertSingleCardDirectlyAbove(&loner); }},
        {"insert against the rules below",
         [&] { return loner.TryExtractAndInsertSingleCardDirectlyAbove(cards[2]); }},
        {"insert against the rules above",
         [&] { return loner.TryExtractAndInsertSingleCardDirectlyAbove(cards[0]); }},
        {"insert into a full stack",
         [&] { return stray.TryExtractAndInsertSingleCardDirectlyAbove(full[5]); }},
        {"replace from a card that is not the bottom",
         [&] { return cards[1]->ReplaceCardsForRecipe({cards[2]}, &product); }},
        {"replace nothing", [&] { return cards[0]->ReplaceCardsForRecipe({}, &product); }},
        {"replace a card of another stack",
         [&] { return cards[0]->ReplaceCardsForRecipe({&loner}, &product); }},
        {"replace with no product", [&] { return cards[0]->ReplaceCardsForRecipe({cards[1]}, nullptr); }},
        {"replace at the top with a card of the stack",
         [&] { return cards[0]->ReplaceCardForRecipeAtStackTop(cards[1], cards[2]); }},
        {"replace at the top a card of another stack",
         [&] { return cards[0]->ReplaceCardForRecipeAtStackTop(&loner, &product); }},
        {"restore onto itself", [&] { return loner.RestoreStackConnection(&loner); }},
    };
    for (const Case& c : cases) {
        // The snapshot is renewed for each case, so a change is reported under the name of the
        // edit that made it.
        Snapshot before = Take();
        EXPECT_FALSE(c.edit()) << c.name;
        EXPECT_TRUE(Take() == before) << c.name;
    }
}

TEST_F(CardStackEditingTest, EditsRefuseAStackWithACardInHand) {
    auto cards = Burger();
    CardDraggable& product = MakeCard("burger", {5.0f, 5.0f});
    CardDraggable& extra = MakeCard("beef", {-5.0f, 5.0f});
    Allow("bread_bottom", "beef");
    // The bread reaches up to y 0.7 and the beef above it only to 0.35, so a press at 0.6 meets
    // the bread alone.
    harness.PointerDown({0.0f, 0.6f});  // the bottom bread's strip: the whole burger is in hand
    ASSERT_TRUE(cards[0]->IsDragging());
    // Taken after the press, since picking up the stack may itself change positions or drawing
    // orders.
    Snapshot before = Take();
    // The same kind of call succeeds on a resting burger, so the refusal comes from the stack
    // being in hand.
    EXPECT_FALSE(cards[0]->ReplaceCardsForRecipe({cards[1]}, &product));
    EXPECT_FALSE(cards[0]->ReplaceCardForRecipeAtStackTop(cards[1], &product));
    EXPECT_FALSE(cards[3]->TryMoveSingleCardOnTopOf(&extra));
    EXPECT_TRUE(Take() == before);
}

}  // namespace
