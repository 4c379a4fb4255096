#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/CardDropBoundary.h"
#include "game/cards/PlayAreaConstraint.h"
#include "tests/game/cards/CardTable.h"

namespace {

using engine::Vec2;
using game::CardDraggable;

class CardDraggingTest : public testing_support::CardTableTest {};

TEST_F(CardDraggingTest, GrabbingTheThirdOfFiveCarriesTheUpperThree) {
    auto cards = MakeStack("beef", 5, {0.0f, 0.0f});
    // Only the upper strip of card 3 shows between card 2 and card 4.
    harness.Drag({0.0f, -0.2f}, {6.0f, 0.0f});
    EXPECT_EQ(StackOf(*cards[0]), (std::vector<CardDraggable*>{cards[0], cards[1]}));
    EXPECT_TRUE(cards[1]->IsTopOfStack());
    EXPECT_EQ(StackOf(*cards[2]), (std::vector<CardDraggable*>{cards[2], cards[3], cards[4]}));
    EXPECT_NEAR(Position(*cards[2]).x, 6.0f, 1e-4f);
    EXPECT_NEAR(Position(*cards[4]).y, Position(*cards[2]).y - 0.7f, 1e-4f);
    for (CardDraggable* card : cards) {
        EXPECT_FALSE(card->IsBusyForRecipe());
    }
}

TEST_F(CardDraggingTest, TenDroppedOnThirtyFiveSplitIntoFortyAndFive) {
    auto target = MakeStack("beef", 35, {-4.0f, 6.0f});
    auto carried = MakeStack("beef", 10, {4.0f, 6.0f});
    Vec2 targetTop = Position(*target.back());
    harness.Drag({4.0f, 6.5f}, targetTop);
    auto big = StackOf(*target[0]);
    ASSERT_EQ(big.size(), 40u);
    EXPECT_EQ(big[35], carried[0]);
    auto rest = StackOf(*carried[5]);
    ASSERT_EQ(rest.size(), 5u);
    EXPECT_EQ(rest.front(), carried[5]);
    // The split-off stack sits beside the 40, bottom cards aligned, with the gap between their bounds.
    EXPECT_NEAR(Position(*rest.front()).y, Position(*target[0]).y, 1e-4f);
    EXPECT_GT(Position(*rest.front()).x - Position(*target[0]).x,
              1.0f + CardDraggable::SplitStackGap - 1e-3f);
}

TEST_F(CardDraggingTest, AFullStackRefusesAndTheMostOverlappedOtherStackReceives) {
    auto full = MakeStack("beef", 40, {0.0f, 10.0f});
    Vec2 fullTop = Position(*full.back());
    CardDraggable& other = MakeCard("beef", fullTop + Vec2{1.2f, 0.0f});
    CardDraggable& dropped = MakeCard("beef", {-6.0f, -8.0f});
    harness.Drag({-6.0f, -8.0f}, fullTop + Vec2{0.4f, 0.0f});
    EXPECT_EQ(StackOf(*full[0]).size(), 40u);
    EXPECT_EQ(dropped.CardBelow(), &other);
}

TEST_F(CardDraggingTest, WithNothingToReceiveItTheDropStaysOnTheTable) {
    auto full = MakeStack("beef", 40, {0.0f, 10.0f});
    Vec2 fullTop = Position(*full.back());
    CardDraggable& dropped = MakeCard("beef", {-6.0f, -8.0f});
    harness.Drag({-6.0f, -8.0f}, fullTop);
    EXPECT_FALSE(dropped.IsStacked());
    EXPECT_EQ(StackOf(*full[0]).size(), 40u);
    // Refused, it lies where it was let go; taken and split off, it would stand beside the stack's bottom.
    EXPECT_NEAR(Position(dropped).y, fullTop.y, 0.05f);
    EXPECT_GT(std::abs(Position(dropped).y - Position(*full[0]).y), 5.0f);
}

TEST_F(CardDraggingTest, TheStackDrawnHigherReceivesTheDrop) {
    struct Case {
        int leftOrder;
        int rightOrder;
        bool leftReceives;
    };
    for (Case c : {Case{0, 5, false}, Case{5, 0, true}}) {
        CardDraggable& left = MakeCard("cheese", {0.0f, 0.0f});
        CardDraggable& right = MakeCard("cheese", {0.4f, 0.0f});
        Allow("cheese", "beef");
        left.Owner().GetComponent<engine::SpriteRenderer>()->sortingOrder = c.leftOrder;
        right.Owner().GetComponent<engine::SpriteRenderer>()->sortingOrder = c.rightOrder;
        CardDraggable& dropped = MakeCard("beef", {-6.0f, -6.0f});
        // Few frames, so that the separation of the two overlapping cards has barely begun.
        harness.Drag({-6.0f, -6.0f}, {0.2f, 0.0f}, 1);
        EXPECT_EQ(dropped.CardBelow(), c.leftReceives ? &left : &right)
            << c.leftOrder << " vs " << c.rightOrder;
        for (CardDraggable* card : {&left, &right, &dropped}) {
            scene.Destroy(card->Owner());
        }
        harness.Step();
    }
}

TEST_F(CardDraggingTest, ASecondFingerCancelsTheDragWhereItIs) {
    auto cards = MakeStack("beef", 2, {0.0f, 0.0f});
    CardDraggable& upper = *cards[1];
    int restingOrder = Order(upper);
    harness.TouchAt(0, engine::TouchPhase::Began, Position(upper));
    ASSERT_TRUE(upper.IsDragging());
    EXPECT_GT(Order(upper), restingOrder);
    harness.TouchAt(0, engine::TouchPhase::Moved, {5.0f, -3.0f});
    Vec2 whereItWas = Position(upper);
    harness.TouchAt(1, engine::TouchPhase::Began, {5.0f, 5.0f});
    EXPECT_FALSE(upper.IsDragging());
    EXPECT_FALSE(upper.IsBusyForRecipe());
    EXPECT_EQ(Order(upper), restingOrder);
    EXPECT_FALSE(upper.IsStacked());
    EXPECT_FALSE(cards[0]->CardAbove());
    EXPECT_NEAR(Position(upper).x, whereItWas.x, 0.05f);
    EXPECT_NEAR(Position(upper).y, whereItWas.y, 0.05f);
}

TEST_F(CardDraggingTest, ADropBesideAnotherCardDrawsOnTopUntilTheyHaveParted) {
    MakeCard("cheese", {0.0f, 0.0f});
    CardDraggable& dropped = MakeCard("beef", {-6.0f, -6.0f});
    int resting = Order(dropped);
    harness.Drag({-6.0f, -6.0f}, {0.7f, 0.0f});  // overlaps the cheese, which refuses beef
    EXPECT_FALSE(dropped.IsStacked());
    EXPECT_GT(Order(dropped), resting);
    harness.Step(120);
    EXPECT_EQ(Order(dropped), resting);
}

TEST_F(CardDraggingTest, APressOverTheUiDoesNotPickUpTheCardBelowIt) {
    CardDraggable& card = MakeCard("beef", {0.0f, 0.0f});
    harness.MakeObject("Events").AddComponent<engine::EventSystem>();
    engine::GameObject& canvas = harness.MakeObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    engine::GameObject& cover = scene.CreateObject("Cover", &canvas.GetTransform());
    cover.AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
        r.SetAnchorMin({0.0f, 0.0f});
        r.SetAnchorMax({1.0f, 1.0f});
        r.SetSizeDelta({0.0f, 0.0f});
    });
    auto& image = cover.AddComponent<engine::Image>();
    harness.PointerDown({0.0f, 0.0f});
    EXPECT_FALSE(card.IsDragging());
    EXPECT_EQ(CardDraggable::PointerTarget(scene), nullptr);
    harness.PointerUp({0.0f, 0.0f});
    image.raycastTarget = false;
    harness.PointerDown({0.0f, 0.0f});
    EXPECT_TRUE(card.IsDragging());
}

TEST_F(CardDraggingTest, DisablingTheMiddleOfThreeLeavesTwoLoneCards) {
    auto cards = MakeStack("beef", 3, {0.0f, 0.0f});
    cards[1]->SetEnabled(false);
    EXPECT_EQ(StackOf(*cards[0]).size(), 1u);
    EXPECT_EQ(StackOf(*cards[2]).size(), 1u);
    EXPECT_FALSE(cards[1]->CardBelow());
    EXPECT_FALSE(cards[1]->CardAbove());
}

TEST_F(CardDraggingTest, PointingAtABottomCardHighlightsItsWholeStackAndNothingElse) {
    auto cards = MakeStack("beef", 3, {0.0f, 0.0f});
    CardDraggable& loner = MakeCard("beef", {5.0f, 0.0f});
    harness.PointerMove({0.0f, 0.6f});
    for (CardDraggable* card : cards) {
        EXPECT_TRUE(card->ReceivesStackHover());
    }
    EXPECT_FALSE(loner.ReceivesStackHover());
    harness.PointerMove({0.0f, 0.2f});  // the middle card's strip
    ASSERT_EQ(CardDraggable::PointerTarget(scene), cards[1]);
    for (CardDraggable* card : cards) {
        EXPECT_FALSE(card->ReceivesStackHover());
    }
}

TEST_F(CardDraggingTest, FiveLooseCardsBecomeABurgerByPointerAlone) {
    std::vector<std::string> layers{"bread_bottom", "steak", "cheese", "lettuce", "bread_top"};
    for (size_t i = 0; i + 1 < layers.size(); ++i) {
        Allow(layers[i], layers[i + 1]);
    }
    std::vector<CardDraggable*> loose;
    for (size_t i = 0; i < layers.size(); ++i) {
        loose.push_back(&MakeCard(layers[i], {-6.0f + 3.0f * static_cast<float>(i), -6.0f}));
    }
    testing_support::StackByPointer(harness, loose);
    EXPECT_EQ(StackOf(*loose[0]), loose);
    for (size_t i = 1; i < loose.size(); ++i) {
        EXPECT_NEAR(Position(*loose[i]).y, Position(*loose[i - 1]).y - 0.35f, 1e-4f);
        EXPECT_GT(Order(*loose[i]), Order(*loose[i - 1]));
        EXPECT_LT(loose[i]->GetTransform().Position().z, loose[i - 1]->GetTransform().Position().z);
    }
}

TEST_F(CardDraggingTest, ACardWithoutADefinitionNeverStacks) {
    CardDraggable& base = MakeCard("beef", {0.0f, 0.0f});
    Allow("beef", "beef");
    CardDraggable& blank = MakeCard("beef", {-6.0f, -6.0f});
    blank.SetDefinition(nullptr);
    harness.Drag({-6.0f, -6.0f}, {0.0f, 0.0f});
    EXPECT_FALSE(blank.IsStacked());
    EXPECT_FALSE(base.CardAbove());
}

TEST_F(CardDraggingTest, ADropAboveTheLineComesToRestBelowIt) {
    engine::GameObject& line = harness.MakeObject("Drop Line", {0.0f, 4.0f, 0.0f});
    line.AddComponent<game::CardDropBoundary>();
    CardDraggable& card = MakeCard("beef", {0.0f, 0.0f});
    harness.Drag({0.0f, 0.0f}, {0.0f, 6.0f});
    // The collider top (y + 0.7) ends exactly the padding below the line.
    EXPECT_NEAR(Position(card).y + 0.7f, 4.0f - 0.05f, 1e-4f);
}

TEST_F(CardDraggingTest, TheCarriedStackIsHeldOnTheTable) {
    engine::GameObject& table = harness.MakeObject("Table");
    table.AddComponent<engine::SpriteRenderer>([](engine::SpriteRenderer& r) { r.size = {10.0f, 10.0f}; });
    table.AddComponent<game::PlayAreaConstraint>();
    auto cards = MakeStack("beef", 3, {0.0f, 0.0f});
    harness.PointerDown({0.0f, 0.6f});
    harness.PointerMove({20.0f, 0.6f});
    // The grabbed card's right edge stops at the table's edge, x = 5.
    EXPECT_NEAR(Position(*cards[0]).x + 0.5f, 5.0f, 1e-4f);
    harness.PointerUp({20.0f, 0.6f});
    harness.Step(30);
    for (CardDraggable* card : cards) {
        EXPECT_LE(card->Collider()->GetBounds().Max().x, 5.0f + 1e-4f);
    }
}

// A carried stack taller than the table keeps its top edge on the table and otherwise follows the pointer
// up and down: picked up where it hangs it does not jump, and it goes no higher than the table's top.
TEST_F(CardDraggingTest, ACarriedStackTallerThanTheTableFollowsThePointerUpAndDownWithinTheTop) {
    engine::GameObject& table = harness.MakeObject("Table");
    table.AddComponent<engine::SpriteRenderer>([](engine::SpriteRenderer& r) { r.size = {10.0f, 10.0f}; });
    table.AddComponent<game::PlayAreaConstraint>();
    harness.MakeObject("Line", {0.0f, 2.0f, 0.0f}).AddComponent<game::CardDropBoundary>();
    auto cards = MakeStack("beef", 36, {0.0f, 0.0f});  // 13.65 tall: hangs from the line, top at 1.95
    harness.Step(10);
    CardDraggable& bottom = *cards.front();
    ASSERT_NEAR(Position(bottom).y + 0.7f, 1.95f, 1e-4f);
    Vec2 press = Position(bottom) + Vec2{0.0f, 0.6f};
    struct Case {
        float pointerY;
        float bottomY;  // where the grabbed card is: under the pointer, or held with its top at y = 5
    };
    harness.PointerDown(press);
    for (Case c : {Case{press.y, 1.25f}, Case{press.y - 3.0f, -1.75f}, Case{press.y + 5.0f, 4.3f}}) {
        harness.PointerMove({press.x, c.pointerY});
        EXPECT_NEAR(Position(bottom).y, c.bottomY, 1e-4f) << c.pointerY;
    }
    harness.PointerUp({press.x, press.y + 5.0f});
}

// A stack that the table's hold moves as it is picked up brings other cards of it under the press on the
// press's own frame: they are carried, and start no drag of their own.
TEST_F(CardDraggingTest, AStackThatMovesUnderThePressIsCarriedWholeByTheCardPressed) {
    engine::GameObject& table = harness.MakeObject("Table");
    table.AddComponent<engine::SpriteRenderer>([](engine::SpriteRenderer& r) { r.size = {10.0f, 10.0f}; });
    table.AddComponent<game::PlayAreaConstraint>();
    // 36 cards reach 35 x 0.35 + 1.4 = 13.65, more than the table's 10: the stack hangs from its top edge.
    auto cards = MakeStack("beef", 36, {0.0f, 0.0f});
    harness.Step(10);
    CardDraggable* bottom = cards.front();
    Vec2 press = Position(*bottom) + Vec2{0.0f, 0.6f};
    // The table moves up past the stack's top before the press: carried, the stack is pulled up onto it
    // at once, its lower cards passing under the pointer.
    table.GetTransform().SetPosition({0.0f, 12.0f, 0.0f});
    harness.PointerDown(press);
    harness.PointerMove(press + Vec2{1.0f, 0.0f});
    for (CardDraggable* card : cards) {
        EXPECT_EQ(card->IsDragging(), card == bottom);
        EXPECT_TRUE(card->IsPartOfDraggedStack());
    }
    harness.PointerUp(press + Vec2{1.0f, 0.0f});
    harness.Step(5);
    EXPECT_EQ(StackOf(*bottom), cards);
}

TEST_F(CardDraggingTest, ACardMadeWhileThereWasNoCameraIsDraggedOnceOneIsThere) {
    scene.Destroy(engine::Camera::Main(scene)->Owner());
    harness.Step();
    CardDraggable& card = MakeCard("beef", {0.0f, 0.0f});
    harness.Step();
    harness.MakeCamera({0.0f, 0.0f, -10.0f}, 12.0f);
    harness.Drag({0.0f, 0.0f}, {3.0f, 1.0f});
    EXPECT_NEAR(Position(card).x, 3.0f, 1e-4f);
    EXPECT_NEAR(Position(card).y, 1.0f, 1e-4f);
}

}  // namespace
