#include <gtest/gtest.h>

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
    // A card as the template builds it: its picture in a child "Visual" that lifts under the pointer.
    CardDraggable& MakeShadowedCard(engine::Vec2 position) {
        engine::GameObject& object = harness.MakeObject("Card", {position, 0.0f});
        object.AddComponent<engine::BoxCollider2D>([](engine::BoxCollider2D& c) { c.size = {1.0f, 1.4f}; });
        auto& card =
            object.AddComponent<CardDraggable>([&](CardDraggable& c) { c.SetDefinition(Kind("beef")); });
        engine::GameObject& visual = scene.CreateObject("Visual", &object.GetTransform());
        visual.AddComponent<engine::SpriteRenderer>([](engine::SpriteRenderer& r) {
            r.sprite = "rounded";
            r.size = {1.0f, 1.4f};
            r.sortingOrder = 5;
        });
        object.AddComponent<game::CardHover>();
        object.AddComponent<CardShadow>([](CardShadow& s) {
            s.shadowMaterial = "card_shadow";
            s.defaultShadowSortingOrder = -1;
        });
        return card;
    }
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
    const Case cases[] = {
        {0.0f, State::Idle, 0.0875f}, {0.0f, State::Hovered, 0.175f}, {0.0f, State::Carried, 0.25f},
        {0.5f, State::Carried, 0.0f}, {1.0f, State::Idle, -0.0875f},  {0.75f, State::Hovered, -0.0875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "viewport x " << c.viewportX << ", state " << static_cast<int>(c.state));
        engine::Vec2 at = AtViewportX(c.viewportX);
        CardDraggable& card = MakeShadowedCard(at);
        engine::Vec2 pointer = c.state == State::Idle ? at + engine::Vec2{0.0f, 5.0f} : at;
        harness.PointerMove(pointer);
        if (c.state == State::Carried) {
            harness.PointerDown(pointer);
        }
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
        EXPECT_EQ(shadow->sortingOrder, -1 + (picture->sortingOrder - 5))
            << "its own order, raised as far as the picture is raised from its first order";
        harness.PointerUp(pointer);
        harness.Step(2);
        scene.Destroy(card.Owner());
        harness.Step();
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
    for (const Case& c : cases) {
        engine::GameObject& object = harness.MakeObject("Card");
        if (c.picture) {
            object.AddComponent<engine::SpriteRenderer>();
        }
        auto& shadow = object.AddComponent<CardShadow>([&](CardShadow& s) { s.shadowMaterial = c.material; });
        harness.Step();
        EXPECT_FALSE(shadow.Enabled());
        EXPECT_EQ(shadow.ShadowRenderer(), nullptr);
        ASSERT_FALSE(harness.Log().Lines().empty());
        EXPECT_EQ(harness.Log().Lines().back().message, c.error);
        EXPECT_EQ(harness.Log().Lines().back().level, engine::LogLevel::Error);
    }
}

}  // namespace
