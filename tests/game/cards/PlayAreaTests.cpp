#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "game/cards/PlayAreaConstraint.h"
#include "tests/game/cards/CardTable.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::CardDraggable;

// Moves an object once, late in a frame: after the table has had its look.
class LateMover : public engine::Component {
public:
    engine::Transform* target = nullptr;
    Vec3 to;

    int ExecutionPriority() const override { return 2000; }

protected:
    void LateUpdate() override {
        if (target) {
            target->SetPosition(to);
            target = nullptr;
        }
    }
};

class PlayAreaTest : public testing_support::CardTableTest {
protected:
    // A table of 10 x 10 units centred on the origin.
    engine::SpriteRenderer& MakeTable() {
        engine::GameObject& table = harness.MakeObject("Table", {0.0f, 0.0f, 1.0f});
        auto& renderer = table.AddComponent<engine::SpriteRenderer>([](engine::SpriteRenderer& r) {
            r.size = {10.0f, 10.0f};
        });
        table.AddComponent<game::PlayAreaConstraint>();
        return renderer;
    }
};

// The table looks only at cards that moved since its last look; whatever way a card comes to stick
// out, the table still finds it and pushes it back on.
TEST_F(PlayAreaTest, ACardThatComesToStickOutIsPushedBackHoweverItGotThere) {
    struct Case {
        const char* name;
        Vec2 start;
        // Puts the card past the right edge (x = 5); frames may pass in between.
        std::function<void(testing_support::SceneHarness&, CardDraggable&, engine::SpriteRenderer& table)> act;
        float x;  // where the card ends, its right edge on the table's
    };
    const Case cases[] = {
        {"moved past the edge", {0, 0},
         [](testing_support::SceneHarness&, CardDraggable& c, auto&) { c.GetTransform().SetPosition({4.8f, 0, 0}); }, 4.5f},
        {"carried past it by a parent", {0, 0},
         [](testing_support::SceneHarness& h, CardDraggable& c, auto&) {
             engine::GameObject& holder = h.MakeObject("holder");
             c.GetTransform().SetParent(&holder.GetTransform());
             h.Step(3);
             holder.GetTransform().SetPosition({4.8f, 0, 0});
         },
         4.5f},
        {"its box grown past it", {4.4f, 0},
         [](testing_support::SceneHarness&, CardDraggable& c, auto&) {
             c.Collider()->size = {2.0f, 1.4f};
             c.Collider()->ShapeChanged();
         },
         4.0f},
        {"the table shrunk under it", {2.8f, 0},
         [](testing_support::SceneHarness&, CardDraggable&, engine::SpriteRenderer& table) { table.size = {6.0f, 10.0f}; }, 2.5f},
        {"moved out while held back from the separation, let go frames later", {0, 0},
         [](testing_support::SceneHarness& h, CardDraggable& c, auto&) {
             c.SetSeparationSuppressed(true);
             c.GetTransform().SetPosition({4.8f, 0, 0});
             h.Step(5);
             EXPECT_FLOAT_EQ(c.GetTransform().Position().x, 4.8f) << "a card held back is left alone";
             c.SetSeparationSuppressed(false);
         },
         4.5f},
        {"moved out while its object was inactive, woken frames later", {0, 0},
         [](testing_support::SceneHarness& h, CardDraggable& c, auto&) {
             c.Owner().SetActive(false);
             c.GetTransform().SetPosition({4.8f, 0, 0});
             h.Step(5);
             c.Owner().SetActive(true);
         },
         4.5f},
        {"moved in a frame where more moves than cards are made", {0, 0},
         [](testing_support::SceneHarness& h, CardDraggable& c, auto&) {
             engine::GameObject& other = h.MakeObject("other");
             h.Step(2);
             for (CardDraggable* card : CardDraggable::LiveCards()) {
                 card->GetTransform().Translate({0.0f, 0.1f, 0.0f});
             }
             other.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
             c.GetTransform().SetPosition({4.8f, 0, 0});
         },
         4.5f},
        {"moved out late in a frame, after the table looked", {0, 0},
         [](testing_support::SceneHarness& h, CardDraggable& c, auto&) {
             h.MakeObject("mover").AddComponent<LateMover>([&](LateMover& m) {
                 m.target = &c.GetTransform();
                 m.to = {4.8f, 0, 0};
             });
             h.Step();
             EXPECT_FLOAT_EQ(c.GetTransform().Position().x, 4.8f) << "moved after the table's look";
         },
         4.5f},
    };
    // Alone, a card and what carries it are more moves than the table lets the scene list; with cards
    // lying by, they are listed and the table reads the list.
    for (int bystanders : {0, 4}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(bystanders);
            engine::SpriteRenderer& table = MakeTable();
            CardDraggable& card = MakeCard("beef", c.start);
            for (int b = 0; b < bystanders; ++b) {
                MakeCard("cheese", {b % 2 ? 2.0f : -2.0f, b / 2 ? 3.5f : -3.5f});
            }
            harness.Step(5);
            ASSERT_FLOAT_EQ(Position(card).x, c.start.x) << "lies on the table at first";
            c.act(harness, card, table);
            harness.Step(2);
            EXPECT_NEAR(Position(card).x, c.x, 1e-4f);
            ClearTableExcept();
            scene.Destroy(table.Owner());
            harness.Step();
        }
    }
}

// Random tables where, frame after frame, cards are thrown about (often off the table), held
// back from the separation and let go, put away and brought back, grown and shrunk, and the table
// resized: looking only at what moved pushes every card exactly as looking at every card does.
TEST_F(PlayAreaTest, LookingOnlyAtMovedCardsPushesExactlyAsLookingAtEveryCard) {
    auto run = [this](bool onlyMoved, unsigned seed) {
        game::PlayAreaConstraint::lookOnlyAtMovedCards = onlyMoved;
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> place(-6.0f, 6.0f);
        std::uniform_int_distribution<int> action(0, 9);
        engine::SpriteRenderer& table = MakeTable();
        std::vector<CardDraggable*> cards;
        for (int i = 0; i < 12; ++i) {
            cards.push_back(&MakeCard(i % 2 ? "beef" : "cheese", {place(random), place(random)}));
        }
        std::uniform_int_distribution<size_t> pick(0, cards.size() - 1);
        std::vector<Vec2> track;
        for (int frame = 0; frame < 150; ++frame) {
            CardDraggable& card = *cards[pick(random)];
            switch (action(random)) {
                case 0:
                case 1:
                    card.GetTransform().SetPosition({place(random), place(random), 0.0f});
                    break;
                case 2:  // thrown while held back, or let go where it lies
                    card.SetSeparationSuppressed(!card.IsSeparationSuppressed());
                    if (card.IsSeparationSuppressed()) {
                        card.GetTransform().SetPosition({place(random), place(random), 0.0f});
                    }
                    break;
                case 3:
                    if (frame % 10 == 0) {
                        card.Owner().SetActive(!card.Owner().ActiveSelf());
                    }
                    break;
                case 4:
                    card.Collider()->size = {1.0f + place(random) / 6.0f, 1.4f};
                    card.Collider()->ShapeChanged();
                    break;
                case 5:
                    table.size = {9.0f + place(random) / 3.0f, 9.0f + place(random) / 3.0f};
                    break;
                default:
                    break;  // a frame where nothing is done to the cards
            }
            harness.Step();
            for (CardDraggable* c : cards) {
                track.push_back(Position(*c));
            }
        }
        for (CardDraggable* c : cards) {
            c->Owner().SetActive(true);
        }
        ClearTableExcept();
        scene.Destroy(table.Owner());
        harness.Step();
        game::PlayAreaConstraint::lookOnlyAtMovedCards = true;
        return track;
    };
    for (unsigned seed : {3u, 17u, 2024u}) {
        SCOPED_TRACE(seed);
        std::vector<Vec2> everyCard = run(false, seed);
        std::vector<Vec2> onlyMoved = run(true, seed);
        ASSERT_EQ(onlyMoved.size(), everyCard.size());
        size_t differing = 0;
        for (size_t i = 0; i < everyCard.size(); ++i) {
            differing += onlyMoved[i] == everyCard[i] ? 0 : 1;
        }
        EXPECT_EQ(differing, 0u) << "card positions that differ, of " << everyCard.size();
    }
}

}  // namespace
