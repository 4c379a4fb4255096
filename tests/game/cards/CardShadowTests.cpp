/*
 * Checks where a card's shadow lies, that two ways of updating it agree, and that it switches
 * itself off with an error when it lacks what it needs. The tests build cards with their picture
 * in a child object, drive them by pointer and camera, and read the shadow's renderer back. The
 * update mode is a static flag on CardShadow, shared by all cards, so the test that changes it
 * sets it to true again at the end of each run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/cards/CardHover.h"
#include "game/cards/CardShadow.h"
#include "tests/game/cards/CardTable.h"

namespace {

using game::CardDraggable;
using game::CardShadow;

class CardShadowTest : public testing_support::CardTableTest {
protected:
    // A card as the template builds it: its picture in a child "Visual" that lifts under the pointer, or
    // without the hover that lifts it.
    CardDraggable& MakeShadowedCard(engine::Vec2 position, bool lifts = true) {
        engine::GameObject& object = harness.MakeObject("Card", {position, 0.0f});
        object.AddComponent<engine::BoxCollider2D>([](engine::BoxCollider2D& c) { c.size = {1.0f, 1.4f}; });
        auto& card =
            object.AddComponent<CardDraggable>([&](CardDraggable& c) { c.SetDefinition(Kind("beef")); });
        // The tests find the picture again through Children().front(), so it must remain the
        // card's first child.
        engine::GameObject& visual = scene.CreateObject("Visual", &object.GetTransform());
        visual.AddComponent<engine::SpriteRenderer>([](engine::SpriteRenderer& r) {
            r.sprite = "rounded";
            r.size = {1.0f, 1.4f};
            r.sortingOrder = 5;
        });
        if (lifts) {
            object.AddComponent<game::CardHover>();
        }
        // With the picture's first order at 5 and this default of -1, the shadow starts six orders
        // below the picture.
        object.AddComponent<CardShadow>([](CardShadow& s) {
            s.shadowMaterial = "card_shadow";
            s.defaultShadowSortingOrder = -1;
        });
        return card;
    }
    // The point lies at half the screen's height. The depth of 10 matches the camera's z of -10,
    // which puts it on the table plane.
    engine::Vec2 AtViewportX(float x) {
        return engine::Camera::Main(scene)->ViewportToWorldPoint({x, 0.5f, 10.0f}).XY();
    }
};

TEST_F(CardShadowTest, TheShadowLeansAwayFromTheScreenCentreMoreWhenHoveredAndMostWhenCarried) {
    enum class State { Idle, Hovered, Carried };
    struct Case {
        float viewportX;
        State state;
        float expectedShift;  // 0.25 x (0.5 - x) x 2, clamped, times 0.35 idle, 0.7 hovered, 1 carried
    };
    // At x 0.75 hovered, 0.25 x (0.5 - 0.75) x 2 gives -0.125, and times 0.7 that is -0.0875, the
    // same as an idle card at x 1. Left of the middle the shift is positive, so to the right, and
    // at the middle it is zero even for a carried card.
    const Case cases[] = {
        {0.0f, State::Idle, 0.0875f}, {0.0f, State::Hovered, 0.175f}, {0.0f, State::Carried, 0.25f},
        {0.5f, State::Carried, 0.0f}, {1.0f, State::Idle, -0.0875f},  {0.75f, State::Hovered, -0.0875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "viewport x " << c.viewportX << ", state " << static_cast<int>(c.state));
        engine::Vec2 at = AtViewportX(c.viewportX);
        CardDraggable& card = MakeShadowedCard(at);
        // Five units up is well outside the card, which reaches only 0.7 above its centre, so an
        // idle card is not hovered.
        engine::Vec2 pointer = c.state == State::Idle ? at + engine::Vec2{0.0f, 5.0f} : at;
        harness.PointerMove(pointer);
        // The card is pressed but not moved, so it can still be measured against the place where
        // it was made.
        if (c.state == State::Carried) {
            harness.PointerDown(pointer);
        }
        // A shift or lift that builds up over several frames has time to settle within the
        // tolerance of 0.001.
        harness.Step(60);
        const engine::SpriteRenderer* shadow = card.Owner().GetComponent<CardShadow>()->ShadowRenderer();
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->Owner().Name(), "Card Shadow");
        engine::Vec2 position = shadow->GetTransform().Position().XY();
        EXPECT_NEAR(position.x - at.x, c.expectedShift, 1e-3f);
        EXPECT_NEAR(position.y - at.y, -0.08f, 1e-3f)
            << "the shadow stays on the table while the picture lifts";
        EXPECT_EQ(shadow->color, (engine::Color{0.0f, 0.0f, 0.0f, 0.4f}));
        EXPECT_EQ(shadow->sprite, "rounded");
        const auto* picture =
            card.GetTransform().Children().front()->Owner().GetComponent<engine::SpriteRenderer>();
        // If the picture were raised from 5 to 25, the shadow would be expected at -1 + 20 = 19.
        EXPECT_EQ(shadow->sortingOrder, -1 + (picture->sortingOrder - 5))
            << "its own order, raised as far as the picture is raised from its first order";
        harness.PointerUp(pointer);
        harness.Step(2);
        // The card is destroyed and a frame is run, so the next case starts without it under the
        // pointer.
        scene.Destroy(card.Owner());
        harness.Step();
    }
}

// Everything a shadow shows, as one card's shadow shows it after a frame.
struct ShadowState {
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 scale;
    std::string sprite;
    bool flipX = false;
    engine::Vec2 size;
    engine::Color color;
    int sortingOrder = 0;
    bool enabled = false;
    // Compares every field in turn and adds no tolerance of its own, so the two runs have to agree
    // on the values themselves.
    bool operator==(const ShadowState&) const = default;
};

// A random table is played frame by frame: cards (with and without the hover that lifts their picture)
// moved, turned, hovered, carried, spawned and destroyed, pictures lifted, resized, flipped and re-sorted, the camera moved, zoomed and resized. Placing a
// shadow only when something it follows changed must show on every frame what placing every shadow
// every frame shows.
TEST_F(CardShadowTest, ShadowsPlacedOnlyOnChangeMatchShadowsPlacedEveryFrame) {
    // Plays the whole table in one update mode and returns the shadow states by frame and card.
    // Both calls use the same seed, and every branch depends only on the random numbers, the card
    // list and the held flag, so they go through the same edits. Anything left over from the first
    // call would make the second differ for reasons unrelated to shadows.
    auto play = [&](bool onChange) {
        CardShadow::placeOnlyOnChange = onChange;
        std::mt19937 random(77);
        std::uniform_real_distribution<float> place(-8.0f, 8.0f), nudge(-0.5f, 0.5f), unit(0.0f, 1.0f);
        std::vector<CardDraggable*> cards;
        for (int i = 0; i < 12; ++i) {
            cards.push_back(&MakeShadowedCard({place(random), place(random)}, i % 2 == 0));
        }
        engine::Camera& camera = *engine::Camera::Main(scene);
        const engine::Vec3 cameraAt = camera.GetTransform().Position();
        const float cameraSize = camera.orthographicSize;
        const int width = camera.PixelWidth(), height = camera.PixelHeight();
        std::vector<std::vector<ShadowState>> frames;
        // Follows the pointer button, so that presses and releases strictly alternate.
        bool held = false;
        for (int frame = 0; frame < 300; ++frame) {
            // The list starts at 12 cards and removal stops at 4, so the remainder is never taken
            // by zero.
            CardDraggable& card = *cards[random() % cards.size()];
            engine::Transform& root = card.GetTransform();
            engine::Transform& visual = *root.Children().front();
            auto& picture = *visual.Owner().GetComponent<engine::SpriteRenderer>();
            // Values 0 to 9 choose an edit and 10 leaves the table alone, which gives frames where
            // only the pointer acts.
            switch (random() % 11) {
                case 0: root.Translate({nudge(random), nudge(random), 0.0f}); break;
                // Sets an absolute turn between -20 and 20 degrees, so turns do not add up, unlike
                // the moves in case 0.
                case 1: root.SetRotation(engine::Quat::FromZDegrees(nudge(random) * 40.0f)); break;
                case 2: visual.SetLocalPosition({0.0f, nudge(random), 0.0f}); break;
                case 3: picture.size = {1.0f + unit(random), 1.4f}; break;
                case 4: picture.flipX = !picture.flipX; picture.sortingOrder += 3; break;
                case 5: picture.sprite = unit(random) < 0.5f ? "circle" : "rounded"; break;
                case 6: camera.GetTransform().Translate({nudge(random), 0.0f, 0.0f}); break;
                case 7:
                    camera.orthographicSize = 10.0f + unit(random) * 4.0f;
                    // The width varies from 800 up to 1600 pixels at a fixed height, which changes
                    // the aspect ratio as well as the zoom.
                    camera.SetPixelSize(800 + static_cast<int>(unit(random) * 800.0f), height);
                    break;
                case 8: cards.push_back(&MakeShadowedCard({place(random), place(random)}, unit(random) < 0.5f)); break;
                case 9:
                    // No card is destroyed while the button is down, as it might be the one in
                    // hand. When the condition fails, the frame passes without an edit.
                    if (cards.size() > 4 && !held) {
                        // The pointer leaves the list first, so the recording loop below does not
                        // visit the destroyed card. The reference itself is still used for the
                        // pointer position further down.
                        cards.erase(std::find(cards.begin(), cards.end(), &card));
                        scene.Destroy(card.Owner());
                    }
                    break;
                default: break;
            }
            // The pointer lands within half a unit of the card's centre on each axis, so it mostly
            // falls on the card and hovers or grabs it.
            engine::Vec2 at = Position(card) + engine::Vec2{nudge(random), nudge(random)};
            if (random() % 4 == 0) {
                held ? harness.PointerUp(at) : harness.PointerDown(at);
                held = !held;
            } else {
                harness.PointerMove(at);
            }
            // Each frame gets one entry per listed card in list order, which lets the two runs be
            // compared index by index.
            std::vector<ShadowState>& states = frames.emplace_back();
            for (CardDraggable* c : cards) {
                const engine::SpriteRenderer& r = *c->Owner().GetComponent<CardShadow>()->ShadowRenderer();
                const engine::Transform& t = r.GetTransform();
                states.push_back({t.Position(), t.Rotation(), t.LossyScale(), r.sprite, r.flipX, r.size,
                                  r.color, r.sortingOrder, r.Enabled()});
            }
        }
        // The last frame may leave the button down. Releasing it far from where cards are laid
        // keeps the next run from starting with a press.
        if (held) {
            harness.PointerUp({20.0f, 20.0f});
        }
        // The camera outlives the run, so its place, zoom and pixel size are put back for the next
        // run to start from the same view.
        camera.GetTransform().SetPosition(cameraAt);
        camera.orthographicSize = cameraSize;
        camera.SetPixelSize(width, height);
        ClearTableExcept();
        CardShadow::placeOnlyOnChange = true;
        return frames;
    };
    std::vector<std::vector<ShadowState>> everyFrame = play(false);
    std::vector<std::vector<ShadowState>> onChange = play(true);
    // The sizes must match before the loops index both results with the same counters.
    ASSERT_EQ(onChange.size(), everyFrame.size());
    for (size_t f = 0; f < everyFrame.size(); ++f) {
        ASSERT_EQ(onChange[f].size(), everyFrame[f].size()) << "frame " << f;
        for (size_t i = 0; i < everyFrame[f].size(); ++i) {
            EXPECT_TRUE(onChange[f][i] == everyFrame[f][i]) << "frame " << f << ", card " << i;
        }
    }
}

TEST_F(CardShadowTest, WithoutAPictureOrAMaterialItSaysWhyAndStaysOff) {
    struct Case {
        bool picture;
        const char* material;
        const char* error;
    };
    const Case cases[] = {{false, "card_shadow", "CardShadow：没有找到卡牌主体的 SpriteRenderer。"},
                          {true, "", "CardShadow：没有指定共享阴影材质。"}};
    // The first case has no SpriteRenderer at all. The second has one on the object itself, so the
    // picture is found and the complaint is about the material.
    for (const Case& c : cases) {
        engine::GameObject& object = harness.MakeObject("Card");
        if (c.picture) {
            object.AddComponent<engine::SpriteRenderer>();
        }
        auto& shadow = object.AddComponent<CardShadow>([&](CardShadow& s) { s.shadowMaterial = c.material; });
        harness.Step();
        EXPECT_FALSE(shadow.Enabled());
        EXPECT_EQ(shadow.ShadowRenderer(), nullptr);
        // Calling back() on an empty list is undefined, so the test stops here if nothing was
        // logged. Only the newest line is compared, so earlier messages do not matter.
        ASSERT_FALSE(harness.Log().Lines().empty());
        EXPECT_EQ(harness.Log().Lines().back().message, c.error);
        EXPECT_EQ(harness.Log().Lines().back().level, engine::LogLevel::Error);
    }
}

}  // namespace
