/*
 * Drives simulated pointer events at cards and checks two results: how far their pictures rise,
 * and what an info panel says about them. The fixture's helpers build cards with a separate
 * picture child and a panel wired to two text objects. Each test then places the pointer, lets
 * frames run where the lift needs time to settle, and reads back the child's offset or the texts.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/cards/CardHover.h"
#include "game/orders/HoverInfoPanel.h"
#include "tests/game/cards/CardTable.h"

namespace {

using game::CardDraggable;
using game::CardHover;

class CardHoverTest : public testing_support::CardTableTest {
protected:
    // A card whose picture lives in a child "Visual", as the card template has it.
    CardDraggable& MakeHoverCard(const std::string& kind, engine::Vec2 position) {
        CardDraggable& card = MakeCard(kind, position);
        // The child has to exist before CardHover is added: added to a card without one, the
        // component ends up disabled, as the last test shows.
        scene.CreateObject("Visual", &card.GetTransform());
        card.Owner().AddComponent<CardHover>();
        return card;
    }
    // Measures the picture's offset from its card, so moving the card itself does not count. It
    // needs a card that has a child, since front() of an empty list is undefined.
    static float Lift(CardDraggable& card) {
        return card.GetTransform().Children().front()->LocalPosition().y;
    }
    void MakePanel() {
        title = &harness.MakeObject("Title").AddComponent<engine::Text>();
        description = &harness.MakeObject("Description").AddComponent<engine::Text>();
        harness.MakeObject("Panel").AddComponent<game::HoverInfoPanel>([&](game::HoverInfoPanel& p) {
            p.titleText = title;
            p.descriptionText = description;
            p.burgerBottomBread = Kind("bread_bottom");
            p.burgerTopBread = Kind("bread_top");
        });
    }
    // Both texts stay null until MakePanel runs, so a test that reads them must call it first.
    engine::Text* title = nullptr;
    engine::Text* description = nullptr;
};

TEST_F(CardHoverTest, PointingAtTheBottomLiftsTheStackAndCarryingLiftsItFurther) {
    std::vector<CardDraggable*> stack;
    for (int i = 0; i < 3; ++i) {
        CardDraggable& card = MakeHoverCard("beef", {0.0f, 0.0f});
        Allow("beef", "beef");
        if (!stack.empty()) {
            // Links the card to the previous one without any dragging, so the stack grows from the
            // bottom up and stack[0] is its lowest card.
            card.RestoreStackConnection(stack.back());
        }
        stack.push_back(&card);
    }
    // A card reaches 0.7 above its centre and the next one lies 0.35 lower, so y = 0.6 falls on
    // the strip where only the bottom card shows.
    harness.PointerMove({0.0f, 0.6f});
    harness.Step(60);
    for (CardDraggable* card : stack) {
        EXPECT_NEAR(Lift(*card), 0.18f, 1e-3f);
    }
    harness.PointerDown({0.0f, 0.6f});
    harness.Step(60);
    for (CardDraggable* card : stack) {
        EXPECT_NEAR(Lift(*card), 0.30f, 1e-3f);
    }
    // The release comes before the pointer leaves; moving away with the button held would carry
    // the stack along.
    harness.PointerUp({0.0f, 0.6f});
    harness.PointerMove({8.0f, 8.0f});
    harness.Step(60);
    EXPECT_NEAR(Lift(*stack[0]), 0.0f, 1e-3f);
}

TEST_F(CardHoverTest, ThePanelNamesTheHoveredCardOrTheWholeStack) {
    MakePanel();
    std::vector<CardDraggable*> burger;
    for (const char* kind : {"bread_bottom", "steak", "steak", "bread_top"}) {
        CardDraggable& card = MakeHoverCard(kind, {0.0f, 0.0f});
        if (!burger.empty()) {
            card.RestoreStackConnection(burger.back());
        }
        burger.push_back(&card);
    }
    MakeHoverCard("cheese", {6.0f, 0.0f});
    // The kind is looked up with at(), which finds only an existing entry, so the cheese card is
    // made first.
    kinds.at("cheese")->description = "一片芝士";
    harness.PointerMove({0.0f, 0.6f});
    EXPECT_EQ(title->GetText(), "汉堡");
    // Equal kinds share one counted line, in order from the bottom: the two steaks become "2x
    // steak".
    EXPECT_EQ(description->GetText(), "1x bread_bottom\n2x steak\n1x bread_top");
    harness.PointerMove({6.0f, 0.0f});
    EXPECT_EQ(title->GetText(), "cheese");
    EXPECT_EQ(description->GetText(), "一片芝士");
    harness.PointerMove({-8.0f, -8.0f});
    harness.Step();
    EXPECT_EQ(title->GetText(), "");
}

TEST_F(CardHoverTest, ACardWithoutAPictureChildStillDragsAndSaysWhy) {
    CardDraggable& card = MakeCard("beef", {0.0f, 0.0f});
    auto& hover = card.Owner().AddComponent<CardHover>();
    EXPECT_FALSE(hover.Enabled());
    EXPECT_TRUE(harness.Log().Contains(engine::LogLevel::Error,
                                       "请把卡牌画面放到 Visual 子对象中，并将它指定给 CardHover。"));
    harness.Drag({0.0f, 0.0f}, {4.0f, 0.0f});
    EXPECT_NEAR(Position(card).x, 4.0f, 1e-4f);
}

}  // namespace
