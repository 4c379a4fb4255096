/*
 * Checks which text the hover panel shows and how a long description scrolls. Texts belong to the
 * object that showed them, with a standing fallback behind them, so the tests pass owners to Show
 * and Hide and read the labels. Scrolling depends on time and is checked by counting frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/orders/HoverInfoPanel.h"
#include "tests/support/SceneFixture.h"

namespace {

using game::HoverInfoPanel;

class HoverInfoPanelTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        engine::GameObject& canvas = harness.MakeObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        engine::GameObject& panelObject = scene.CreateObject("Panel", &canvas.GetTransform());
        panelObject.AddComponent<engine::RectTransform>();
        title = &scene.CreateObject("Title", &panelObject.GetTransform()).AddComponent<engine::Text>();
        engine::GameObject& viewport = scene.CreateObject("Viewport", &panelObject.GetTransform());
        // The window is 100 high, so any preferred text height above 100 is the distance the label
        // has to scroll.
        viewport.AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
            r.SetSizeDelta({200.0f, 100.0f});
        });
        engine::GameObject& label = scene.CreateObject("Description", &viewport.GetTransform());
        label.AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
            r.SetSizeDelta({200.0f, 100.0f});
        });
        description = &label.AddComponent<engine::Text>([](engine::Text& t) { t.SetFontSize(20.0f); });
        panel = &panelObject.AddComponent<HoverInfoPanel>([&](HoverInfoPanel& p) {
            p.titleText = title;
            p.descriptionText = description;
        });
        labelRect = label.GetComponent<engine::RectTransform>();
    }

    engine::Text* title = nullptr;
    engine::Text* description = nullptr;
    engine::RectTransform* labelRect = nullptr;
    HoverInfoPanel* panel = nullptr;
};

TEST_F(HoverInfoPanelTest, OnlyTheOwnerHidesItsTextAndTheStandingTextFillsIn) {
    engine::GameObject& card = harness.MakeObject("Card");
    engine::GameObject& shop = harness.MakeObject("Shop");
    engine::GameObject& tutorial = harness.MakeObject("Tutorial");
    panel->SetFallback(&tutorial, "新手教程", "把平底锅放到炉灶上");
    EXPECT_EQ(title->GetText(), "新手教程");
    panel->Show(&card, "牛排", "1x 牛排");
    EXPECT_EQ(title->GetText(), "牛排");
    // The shop did not show this text, so its hide is ignored and the card's text is still there a
    // frame later.
    panel->Hide(&shop);
    harness.Step();
    EXPECT_EQ(title->GetText(), "牛排");
    panel->Show(&shop, "商店", "");
    panel->Hide(&card);  // a late hide from the previous owner
    EXPECT_EQ(title->GetText(), "商店");
    panel->Hide(&shop);
    EXPECT_EQ(title->GetText(), "新手教程");
    // The fallback has an owner of its own. The card cannot clear it; the tutorial can, which
    // leaves both labels empty.
    panel->ClearFallback(&card);
    harness.Step();
    EXPECT_EQ(description->GetText(), "把平底锅放到炉灶上");
    panel->ClearFallback(&tutorial);
    EXPECT_EQ(title->GetText(), "");
    EXPECT_EQ(description->GetText(), "");
    // Text without an owner is refused, since no later Hide could match it.
    panel->Show(nullptr, "nobody", "");
    EXPECT_EQ(title->GetText(), "");
}

TEST_F(HoverInfoPanelTest, ALongDescriptionWaitsScrollsHoldsAndStartsAgain) {
    engine::GameObject& owner = harness.MakeObject("Owner");
    panel->Show(&owner, "长文", "一\n二\n三\n四\n五\n六\n七");
    harness.Step();
    float overflow = description->PreferredHeight() - 100.0f;
    // Ensures enough travel for the last check: the few frames after the restart must cover less
    // than half of it.
    ASSERT_GT(overflow, 30.0f);
    engine::Vec2 start = labelRect->AnchoredPosition();
    harness.Step(58);  // just under a second: still waiting
    EXPECT_EQ(panel->ScrollOffset(), 0.0f);
    // The text moves 30 units a second, half a unit per frame at 60 frames a second. An overflow
    // of 40 takes 80 frames, and the 4 extra cover the rest of the initial wait and rounding.
    int scrollFrames = static_cast<int>(overflow / 30.0f * 60.0f) + 4;
    harness.Step(scrollFrames);
    EXPECT_FLOAT_EQ(panel->ScrollOffset(), overflow);
    EXPECT_FLOAT_EQ(labelRect->AnchoredPosition().y, start.y + overflow);
    harness.Step(55);  // holding at the end
    EXPECT_FLOAT_EQ(panel->ScrollOffset(), overflow);
    // The hold lasts about a second. These frames pass its end, so the offset has returned to 0
    // and grown by a few units; a second wait would leave it at 0.
    harness.Step(10);  // back to the top, then straight on without a second delay
    EXPECT_GT(panel->ScrollOffset(), 0.0f);
    EXPECT_LT(panel->ScrollOffset(), overflow / 2.0f);
}

TEST_F(HoverInfoPanelTest, AShortDescriptionNeverMoves) {
    engine::GameObject& owner = harness.MakeObject("Owner");
    panel->Show(&owner, "短", "一行");
    engine::Vec2 start = labelRect->AnchoredPosition();
    // Five seconds is well past the one-second wait, so a text that was going to scroll would have
    // moved.
    harness.Step(300);
    EXPECT_EQ(labelRect->AnchoredPosition(), start);
}

// A title of spaces counts as blank just like an empty one, and each then gives its own default.
TEST_F(HoverInfoPanelTest, BlankTitlesFallBack) {
    panel->burgerTitle = "  ";
    panel->stackTitle = "";
    EXPECT_EQ(panel->BurgerTitle(), "汉堡");
    EXPECT_EQ(panel->StackTitle(), "卡牌堆");
}

}  // namespace
