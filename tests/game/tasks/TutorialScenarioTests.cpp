#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameSceneManager.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/packs/ShopArea.h"
#include "game/tasks/BeginnerTutorialManager.h"
#include "tests/support/PointerGameFixture.h"
#include "tests/support/StartingTable.h"

namespace {

using game::BeginnerTutorialManager;
using game::CardDraggable;

// A new game on the shipped content with its tutorial, played by pointer alone.
class TutorialScenarioTest : public testing_support::PointerGameFixture {
protected:
    void SetUp() override {
        LoadNewGame();
        harness.Step();
        tutorial = BeginnerTutorialManager::Instance();
        ASSERT_NE(tutorial, nullptr);
    }

    // The tutorial as the control protocol reports it.
    nlohmann::json Reported() {
        nlohmann::json state;
        game::GameContent::WriteState(scene, state);
        return state["tutorial"];
    }
    std::vector<std::string> Customers() const {
        std::vector<std::string> names;
        for (const game::ActiveOrderState& customer :
             scene.FindObjectOfType<game::CustomerOrderPanelManager>()->ActiveOrderStates()) {
            names.push_back(customer.order->Products().front().DisplayName());
        }
        return names;
    }
    game::ShopArea* Shop(const std::string& name) {
        engine::GameObject* shop = scene.Find(name);
        return shop ? shop->GetComponent<game::ShopArea>() : nullptr;
    }
    // Checks the step the tutorial is at, by index and by the title the information panel shows.
    void ExpectStep(int index, const char* title) {
        EXPECT_EQ(tutorial->CurrentStepIndex(), index);
        EXPECT_EQ(Reported()["title"], title);
        harness.PointerMove({9.0f, -5.5f});  // nothing hovered: the panel shows the standing text
        harness.Step();
        EXPECT_EQ(Find("Canvas/Info Panel/Title")->GetComponent<engine::Text>()->GetText(), title);
    }

    // Drags the card (and what lies on it) onto the bin.
    void Bin(CardDraggable& card) {
        harness.Drag(Position(card), scene.Find("Garbage Bin")->GetTransform().Position().XY(), 8);
        harness.Step(20);
    }

    BeginnerTutorialManager* tutorial = nullptr;
};

// The proof that the shipped tutorial does not stall: every step is reached by what a player does.
TEST_F(TutorialScenarioTest, ANewGameIsLedThroughEveryStepToTheTaskPanel) {
    ExpectStep(0, "新手教程——获取食材");
    EXPECT_TRUE(Customers().empty()) << "no customer before the steak";
    EXPECT_EQ(Shop("First Shop"), nullptr) << "the shops wait for their steps";
    EXPECT_EQ(Shop("Second Shop"), nullptr);

    testing_support::OpenEveryPack(harness);
    ExpectStep(1, "新手教程——煎牛排");
    ASSERT_NE(Shop("First Shop"), nullptr) << "the first shop sells what a player may have thrown away";
    CardDraggable* stove = Single("stove");
    ASSERT_NE(stove, nullptr);
    testing_support::StackByPointer(harness, {stove, Single("frying_pan")});
    CardDraggable* steak = CookSteak(*stove);
    ExpectStep(2, "新手教程——提交订单");
    EXPECT_EQ(Customers(), std::vector<std::string>{"简简单单牛肉堡"});

    int paid = ServeABurgerWith(steak);
    ExpectStep(3, "新手教程：购买卡包");
    EXPECT_GE(paid, Shop("First Shop")->RemainingPrice()) << "the first order pays for a pack";
    EXPECT_TRUE(Customers().empty());

    BuyAndOpenAPack(*Shop("First Shop"));
    ExpectStep(4, "新手教程：善良的顾客");
    EXPECT_EQ(Customers(), std::vector<std::string>{"蔬菜牛肉堡"});
    EXPECT_GT(ServeABurger(*stove), 0) << "a burger without the vegetable still pays";
    ExpectStep(5, "新手教程：解锁新商店");
    EXPECT_EQ(Customers(), std::vector<std::string>{"简简单单牛肉堡"});
    ServeABurger(*stove);
    ExpectStep(6, "新手教程：新的汉堡");
    EXPECT_EQ(Customers(), (std::vector<std::string>{"蔬菜牛肉堡", "番茄牛肉堡"}));
    ASSERT_NE(Shop("Second Shop"), nullptr);
    EXPECT_GE(static_cast<int>(Coins().size()), Shop("Second Shop")->RemainingPrice())
        << "the second shop is affordable by now";

    BuyAndOpenAPack(*Shop("First Shop"));
    ServeABurger(*stove);
    EXPECT_GE(tutorial->CurrentStepIndex(), 7);
    EXPECT_TRUE(tutorial->HasNormalOrderModeStarted()) << "random customers from here on";

    // The rest of the day at the highest speed; before the tutorial's day-end step a day just rolls over.
    harness.KeyDown("Tab");
    harness.KeyUp("Tab");
    harness.KeyDown("Tab");
    harness.KeyUp("Tab");
    auto* clock = game::MoonYearProgressBar::Instance();
    for (int frame = 0; frame < 2 * 120 * 60 && tutorial->CurrentStepIndex() < 8; ++frame) {
        harness.Step();
        if (clock->IsWaitingForContinue()) {
            DiscardDownToCapacity();
        }
    }
    ExpectStep(8, "新手教程完成");
    EXPECT_TRUE(Find("Canvas/Day End/Go On Panel")->ActiveSelf());

    Click("Task UI/Task Button");
    harness.Step();
    EXPECT_TRUE(tutorial->IsCompleted());
    EXPECT_EQ(Reported()["completed"], true);
    EXPECT_TRUE(Find("Task UI/Task Panel")->ActiveSelf()) << "the task panel opens";
    EXPECT_EQ(Find("Canvas/Info Panel/Title")->GetComponent<engine::Text>()->GetText(), "");
    EXPECT_FALSE(scene.FindObjectOfType<game::GameSceneManager>()->IsGameOver());
}

// The corners a player can paint themselves into during the first steps: the bin refuses the cookware,
// and whatever ingredients are thrown away or served in another burger, the coins they bring buy them again.
TEST_F(TutorialScenarioTest, ThrowingTheFirstIngredientsAwayOrServingAnotherBurgerLeavesAWayOn) {
    testing_support::OpenEveryPack(harness);
    ASSERT_EQ(tutorial->CurrentStepIndex(), 1);
    CardDraggable* pan = Single("frying_pan");
    ASSERT_NE(pan, nullptr);
    engine::Ref<CardDraggable> keptPan(pan);
    Bin(*pan);
    EXPECT_TRUE(keptPan) << "the bin refuses the only pan";
    for (const char* kind : {"raw_beef", "raw_beef", "bread_top"}) {
        CardDraggable* card = Single(kind);
        ASSERT_NE(card, nullptr) << kind;
        Bin(*card);
    }
    EXPECT_EQ(KindsOnTheTable().count("牛肉(生)"), 0u);
    ASSERT_NE(Shop("First Shop"), nullptr);
    EXPECT_FALSE(scene.FindObjectOfType<game::GameSceneManager>()->IsGameOver());
    Bin(*Single("bread_bottom"));
    ASSERT_GE(static_cast<int>(Coins().size()), Shop("First Shop")->RemainingPrice()) << "the bin paid them back";
    BuyAndOpenAPack(*Shop("First Shop"));
    CardDraggable* stove = Single("stove");
    testing_support::StackByPointer(harness, {stove, Single("frying_pan")});
    CookSteak(*stove);
    ASSERT_EQ(tutorial->CurrentStepIndex(), 2);

    // A burger that is not the one asked for (two steaks) is still paid by what its cards are worth.
    CardDraggable* first = stove->TopCard();
    Carry(*first, FreeSpot());
    CardDraggable* second = CookSteak(*stove);
    std::vector<CardDraggable*> burger{Single("bread_bottom"), first, second, Single("bread_top")};
    testing_support::StackByPointer(harness, burger, 10);
    ASSERT_EQ(testing_support::StackOf(*burger.front()), burger);
    DeliverTo(CustomerFor("简简单单牛肉堡"), burger);
    harness.Step(30);
    ASSERT_EQ(tutorial->CurrentStepIndex(), 3);
    EXPECT_GE(static_cast<int>(Coins().size()), Shop("First Shop")->RemainingPrice());
    BuyAndOpenAPack(*Shop("First Shop"));
    EXPECT_EQ(tutorial->CurrentStepIndex(), 4);
    EXPECT_EQ(Customers(), std::vector<std::string>{"蔬菜牛肉堡"});
}

}  // namespace
