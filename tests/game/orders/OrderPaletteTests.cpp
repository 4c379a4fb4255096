/*
 * Checks that a customer's order line and the sell area serving it can be matched by colour, mark
 * and letter. Hue and HueDistance reduce two colours to an angle, so the palettes may differ in
 * brightness but must agree in hue. The tests reach both ends through one ActiveOrderState: its
 * item gives the line, and its sellArea's owner carries the colour sync component. The line's
 * assigned index picks the entry on both sides, which is why their lists must run in parallel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/areas/SellArea.h"
#include "game/areas/SellAreaOrderColorSync.h"
#include "game/orders/CustomerOrderItemUI.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "tests/support/GameSceneFixture.h"

namespace {

// The hue of a colour in degrees, 0 to 360.
float Hue(const engine::Color& c) {
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    float span = hi - lo;
    // Grey has no hue and would divide by zero; it counts as 0, the same as pure red.
    if (span <= 0.0f) {
        return 0.0f;
    }
    // With red highest and blue above green the quotient is negative: (1, 0, 0.5) gives -0.5, so
    // -30 degrees, which the added 360 turns into 330.
    float h = hi == c.r ? std::fmod((c.g - c.b) / span, 6.0f) : hi == c.g ? (c.b - c.r) / span + 2.0f
                                                                         : (c.r - c.g) / span + 4.0f;
    return std::fmod(h * 60.0f + 360.0f, 360.0f);
}

float HueDistance(const engine::Color& a, const engine::Color& b) {
    float d = std::fabs(Hue(a) - Hue(b));
    // The shorter way round the circle: 350 and 10 differ by 340 one way and 20 the other, so 20
    // counts.
    return std::min(d, 360.0f - d);
}

class OrderPaletteTest : public testing_support::GameSceneFixture {
protected:
    game::CustomerOrderPanelManager& Orders() { return *scene.FindObjectOfType<game::CustomerOrderPanelManager>(); }
};

TEST_F(OrderPaletteTest, EachLineColourHasItsAreaColourOfTheSameHueAndTheHuesDiffer) {
    const game::CustomerOrderItemUI& line = *Orders().ActiveOrderStates().front().item.Get();
    const auto& area = *Orders().ActiveOrderStates().front().sellArea->Owner().GetComponent<game::SellAreaOrderColorSync>();
    ASSERT_EQ(line.orderColors.size(), area.sellAreaColors.size());
    ASSERT_EQ(line.orderMarks.size(), line.orderColors.size());
    EXPECT_EQ(area.areaMarks, line.orderMarks);
    for (size_t i = 0; i < line.orderColors.size(); ++i) {
        // With 15 degrees allowed within a pair and 25 demanded between lines, an area's colour
        // stays at least 10 degrees from the other line colours.
        EXPECT_LE(HueDistance(line.orderColors[i], area.sellAreaColors[i]), 15.0f) << "pair " << i;
        for (size_t j = i + 1; j < line.orderColors.size(); ++j) {
            EXPECT_GE(HueDistance(line.orderColors[i], line.orderColors[j]), 25.0f) << i << " and " << j;
            EXPECT_NE(line.orderMarks[i], line.orderMarks[j]) << i << " and " << j;
        }
    }
}

TEST_F(OrderPaletteTest, EveryWaitingCustomersLineAndAreaShowTheSameColourMarkAndLetter) {
    harness.Step(2);
    std::set<std::string> marks;
    ASSERT_EQ(Orders().ActiveOrderStates().size(), 3u);
    for (const game::ActiveOrderState& customer : Orders().ActiveOrderStates()) {
        const game::CustomerOrderItemUI& line = *customer.item.Get();
        const auto& area = *customer.sellArea->Owner().GetComponent<game::SellAreaOrderColorSync>();
        ASSERT_GE(line.AssignedColorIndex(), 0);
        EXPECT_EQ(area.targetRenderer->color, area.sellAreaColors[line.AssignedColorIndex()]);
        std::string mark = line.markText->GetText();
        EXPECT_EQ(mark, line.orderMarks[line.AssignedColorIndex()]);
        EXPECT_EQ(area.markText->text, mark) << customer.order->Title();
        marks.insert(mark);
        std::string letter(1, customer.Letter());
        // The leading space keeps a letter inside a word from counting.
        EXPECT_NE(line.titleText->GetText().find(" " + letter), std::string::npos)
            << line.titleText->GetText();
        EXPECT_NE(area.orderTitleText->text.find(" " + letter), std::string::npos) << area.orderTitleText->text;
    }
    EXPECT_EQ(marks.size(), 3u) << "no two waiting customers share a mark";
}

TEST_F(OrderPaletteTest, ALineTakesARestoredColourOnlyWhenItIsFree) {
    const auto& customers = Orders().ActiveOrderStates();
    game::CustomerOrderItemUI& first = *customers[0].item.Get();
    game::CustomerOrderItemUI& second = *customers[1].item.Get();
    int taken = second.AssignedColorIndex();
    int own = first.AssignedColorIndex();
    EXPECT_FALSE(first.TryTakeOrderColor(taken)) << "another line shows it";
    EXPECT_FALSE(first.TryTakeOrderColor(static_cast<int>(first.orderColors.size())));
    EXPECT_FALSE(first.TryTakeOrderColor(-1));
    EXPECT_EQ(first.AssignedColorIndex(), own) << "a refusal changes nothing";
    std::set<int> used;
    for (const auto& customer : customers) {
        used.insert(customer.item->AssignedColorIndex());
    }
    // Lowest index no customer shows: with 0, 1 and 2 in use it stops at 3. The search has no
    // upper bound, so the palette needs more colours than there are customers, or the next ASSERT
    // fails.
    int free = 0;
    while (used.contains(free)) {
        ++free;
    }
    ASSERT_TRUE(first.TryTakeOrderColor(free));
    EXPECT_EQ(first.AssignedColorIndex(), free);
    EXPECT_EQ(first.markText->GetText(), first.orderMarks[free]);
    // Works only after the first line has moved to its new colour; until then it still holds this
    // one.
    EXPECT_TRUE(second.TryTakeOrderColor(own)) << "the colour it gave up is free again";
}

}  // namespace
