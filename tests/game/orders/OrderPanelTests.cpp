/*
 * Checks how an order line shows its products: which rows open into cards, where the closing
 * separator is drawn, and how a delivered product changes colour. SetUp gives one customer an
 * order of a drink and a burger, then keeps pointers to the line and its two product rows for the
 * tests. Clicks go through the buttons' onClick, and deliveries through SetProductProgress on the
 * line, which picks the row by its index in the order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "game/orders/CustomerOrderContentItemUI.h"
#include "game/orders/CustomerOrderItemUI.h"
#include "game/orders/CustomerOrderProductUI.h"
#include "tests/game/orders/CustomerTable.h"

namespace {

using game::CustomerOrderProductUI;

constexpr engine::Color Black{0.0f, 0.0f, 0.0f, 1.0f};

class OrderPanelTest : public testing_support::CustomerTableTest {
protected:
    void SetUp() override {
        CustomerTableTest::SetUp();
        MakeManager(5);
        const game::CustomerOrderDefinition* order = Order(
            "套餐", {Product("可乐", "可乐", false, {"cola"}),
                     Product("芝士牛肉堡", "汉堡", true, {"bread_bottom", "steak", "cheese", "bread_top"})});
        ASSERT_TRUE(manager->SetActiveOrderBatch({order}));
        line = Customer(0).item.Get();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test meets the
        // null row pointers.
        ASSERT_EQ(line->SpawnedProducts().size(), 2u);
        drink = line->SpawnedProducts()[0].Get();
        burger = line->SpawnedProducts()[1].Get();
    }

    // The separator's colour and the thickness it was given, as drawn and as laid out.
    static void ExpectSeparator(engine::RectTransform* separator, engine::Color color, float thickness,
                                const std::string& what) {
        ASSERT_NE(separator, nullptr) << what;
        EXPECT_EQ(separator->Owner().GetComponent<engine::Image>()->color, color) << what;
        EXPECT_FLOAT_EQ(separator->SizeDelta().y, thickness) << what;
        EXPECT_FLOAT_EQ(separator->Owner().GetComponent<engine::LayoutElement>()->PreferredHeight(),
                        thickness)
            << what;
    }

    // Borrowed from the panel, not owned; SetUp fills them anew for each test.
    game::CustomerOrderItemUI* line = nullptr;
    CustomerOrderProductUI* drink = nullptr;
    CustomerOrderProductUI* burger = nullptr;
};

TEST_F(OrderPanelTest, ABurgerRowListsItsCardsAndTheLastProductClosesTheOrder) {
    EXPECT_EQ(line->titleText->GetText(), Customer(0).order->Title());
    EXPECT_EQ(drink->productTitleText->GetText(), "可乐");
    EXPECT_FALSE(drink->toggleButton->Owner().ActiveSelf()) << "a drink has no cards to open";
    EXPECT_FALSE(drink->IsExpanded());
    EXPECT_TRUE(drink->SpawnedContentItems().empty());

    ASSERT_EQ(burger->SpawnedContentItems().size(), 4u);
    std::vector<std::string> names{"面包(下)", "牛排", "芝士", "面包(上)"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        game::CustomerOrderContentItemUI* row = burger->SpawnedContentItems()[i].Get();
        EXPECT_EQ(row->contentText->GetText(), names[i]);
        // True for rows 0 to 2 of the four, false for the last.
        EXPECT_EQ(row->dottedSeparator->ActiveSelf(), i + 1 < names.size()) << "dots between cards only";
    }
    EXPECT_TRUE(burger->toggleButton->Owner().ActiveSelf());
    EXPECT_TRUE(burger->toggleButton->interactable);
    EXPECT_TRUE(burger->IsExpanded());
    EXPECT_FALSE(drink->IsLastProduct());
    EXPECT_TRUE(burger->IsLastProduct());

    // Open, the closing line lies under the burger's cards; closed, under its name.
    const engine::Color grey = burger->separatorLineColor;
    // Thin grey lines separate; the thick black one closes the order and so belongs to the last
    // product alone.
    ExpectSeparator(drink->productHeaderSeparatorLine.Get(), grey, 1.0f, "drink name");
    ExpectSeparator(burger->productHeaderSeparatorLine.Get(), grey, 1.0f, "open burger name");
    ExpectSeparator(burger->contentsBottomSeparatorLine.Get(), Black, 3.0f, "open burger cards");
    // Closing hides the cards together with the separator under them, so the black line has to
    // move up to the product's name.
    burger->toggleButton->onClick.Invoke();
    EXPECT_FALSE(burger->IsExpanded());
    EXPECT_FALSE(burger->contentsRoot->Owner().ActiveSelf());
    EXPECT_FALSE(burger->contentsBottomSeparatorLine->Owner().ActiveSelf());
    ExpectSeparator(burger->productHeaderSeparatorLine.Get(), Black, 3.0f, "closed burger name");

    line->toggleButton->onClick.Invoke();
    EXPECT_FALSE(line->productsRoot->Owner().ActiveSelf());
    // Called directly after the click: both act on the same open state, so this opens what the
    // click closed.
    line->ToggleExpanded();
    EXPECT_TRUE(line->productsRoot->Owner().ActiveSelf());
}

TEST_F(OrderPanelTest, ADeliveredProductTurnsGreyOnce) {
    const engine::Color normal = burger->NormalProductTitleColor();
    const engine::Color grey = burger->completedTextColor;
    // Were the two colours equal, the checks below could not tell a delivered row from a waiting
    // one.
    ASSERT_NE(normal, grey);
    std::vector<engine::Color> rowColors;
    for (const auto& row : burger->SpawnedContentItems()) {
        rowColors.push_back(row->contentText->color);
    }
    // The repeated 1 must not save grey as the colour to go back to; if it did, the last 0 would
    // leave the rows grey.
    for (int delivered : {0, 1, 1, 0}) {
        line->SetProductProgress(1, delivered, 1);
        EXPECT_EQ(burger->IsCompleted(), delivered == 1);
        EXPECT_EQ(burger->productTitleText->color, delivered ? grey : normal);
        for (std::size_t i = 0; i < rowColors.size(); ++i) {
            EXPECT_EQ(burger->SpawnedContentItems()[i]->contentText->color, delivered ? grey : rowColors[i]);
        }
        EXPECT_EQ(drink->productTitleText->color, drink->NormalProductTitleColor())
            << "other rows keep theirs";
    }
    // The rows are 0 and 1, so both calls miss. Had -1 been clamped to 0, the drink would now be
    // complete.
    line->SetProductProgress(2, 1, 1);
    line->SetProductProgress(-1, 1, 1);
    EXPECT_FALSE(drink->IsCompleted());
}

}  // namespace
