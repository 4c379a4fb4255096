#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/game/cards/CardTable.h"

namespace {

using engine::Vec2;
using game::CardDraggable;

class PointerTargetTest : public testing_support::CardTableTest {};

// Cards that come in after this frame's pointer target was found are weighed against that target alone.
// Whatever comes in (under the pointer or beside it, drawn above or below, nearer or farther, stacked on
// another, kept from the pointer, several before the next question, between frames or within one), the
// target must be the one a walk over every card finds.
TEST_F(PointerTargetTest, CardsComingInAfterTheTargetWasFoundGiveTheTargetAWalkOverEveryCardFinds) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> near(-1.2f, 1.2f), depth(-1.0f, 1.0f);
    std::uniform_int_distribution<int> order(0, 6), arrivals(1, 4);
    const Vec2 pointer{0.5f, -0.5f};
    Allow("beef", "beef");
    Allow("cheese", "cheese");
    SpillStacks(random, 8, 2.0f, 3);
    harness.PointerMove(pointer);
    int changed = 0;
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        CardDraggable* before = CardDraggable::PointerTarget(scene);
        for (int n = arrivals(random); n > 0; --n) {
            CardDraggable& card = MakeCard(random() % 2 ? "beef" : "cheese", pointer + Vec2{near(random), near(random)});
            card.Owner().GetComponent<engine::SpriteRenderer>()->sortingOrder = order(random) + round / 4;  // later cards tend to lie higher
            card.GetTransform().Translate({0.0f, 0.0f, depth(random)});
            if (random() % 5 == 0) {
                card.SetPointerInteractionSuppressed(true);
            }
            if (random() % 4 == 0) {
                std::vector<CardDraggable*> cards = CardDraggable::LiveCards();
                card.TryMoveSingleCardOnTopOf(cards[random() % cards.size()]);
            }
        }
        CardDraggable* found = CardDraggable::PointerTarget(scene);
        CardDraggable::InvalidatePointerTargetCache();
        ASSERT_EQ(found, CardDraggable::PointerTarget(scene));
        changed += found != before ? 1 : 0;
        if (round % 3 == 0) {
            std::vector<CardDraggable*> cards = CardDraggable::LiveCards();
            scene.Destroy(cards[random() % cards.size()]->Owner());
            harness.Step();
        }
    }
    EXPECT_GT(changed, 20) << "cards coming in often take the pointer";
}

}  // namespace
