#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Prefab.h"
#include "game/cards/CardDraggable.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using engine::Vec2;
using game::CardDraggable;

// The real table laid out with every kind; a burger is built by pointer on the bottom bread in the middle.
class DropTargetScenarioTest : public testing_support::GameSceneFixture {
protected:
    // The card lying at a point of the laid-out grid.
    static CardDraggable* At(Vec2 point) {
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            if ((Position(*card) - point).Magnitude() < 0.01f) {
                return card;
            }
        }
        ADD_FAILURE() << "no card at " << point.x << ", " << point.y;
        return nullptr;
    }
    CardDraggable& Place(const std::string& kind, Vec2 at) {
        return *assets.Find<engine::Prefab>("card_" + kind)
                    ->Instantiate(scene, {at, 0.0f}, engine::Quat::Identity())
                    .GetComponent<CardDraggable>();
    }
};

// A top bread let go over the lower half of a stack's top card lands on that card, whatever the stack's
// height, with cards that would take the bread lying close beside and below it.
TEST_F(DropTargetScenarioTest, ATopBreadReleasedOverTheLowerHalfOfTheTopCardLandsOnIt) {
    CardDraggable* bottom = At({1.0f, 0.6f});
    std::vector<CardDraggable*> fillings{At({7.0f, 0.6f}), At({-9.0f, -1.95f}), At({-5.0f, -1.95f}),
                                         At({-1.0f, -1.95f})};  // steak, cheese, lettuce, tomato
    const Vec2 breadPlace{5.0f, -1.95f};
    CardDraggable* laidOut = At(breadPlace);
    ASSERT_TRUE(bottom && laidOut);
    scene.Destroy(laidOut->Owner());  // each release takes a fresh bread from this place
    for (CardDraggable* filling : fillings) {
        ASSERT_NE(filling, nullptr);
        harness.Drag(Position(*filling), Position(*bottom->TopCard()));
        harness.Step(5);
        CardDraggable* top = bottom->TopCard();
        ASSERT_EQ(top, filling);
        // A cheese close to the right of the top card and one just below it, each taking a top bread.
        CardDraggable& right = Place("cheese", Position(*top) + Vec2{1.7f, -0.5f});
        CardDraggable& below = Place("cheese", Position(*top) + Vec2{0.0f, -2.3f});
        harness.Step(60);
        const size_t height = testing_support::StackOf(*bottom).size();
        for (float down : {0.1f, 0.5f, 0.95f}) {
            for (float across : {-0.7f, 0.0f, 0.7f}) {
                SCOPED_TRACE(testing::Message() << height << " cards, " << across << " across, " << down << " down");
                CardDraggable& bread = Place("bread_top", breadPlace);
                harness.Step();
                // Held by its upper edge, the bread hangs over the cheese below more than over the top card.
                harness.Drag(breadPlace + Vec2{0.0f, 0.9f}, Position(*top) + Vec2{across, -down}, 6);
                harness.Step(2);
                EXPECT_EQ(bread.CardBelow(), top);
                scene.Destroy(bread.Owner());
                harness.Step();
            }
        }
        scene.Destroy(right.Owner());
        scene.Destroy(below.Owner());
        harness.Step();
    }
}

}  // namespace
