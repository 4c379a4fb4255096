/*
 * Plays one day in the game scene: a served burger brings coins, the day ends, surplus cards go
 * into the bin, and the cheese technology is bought on the screen opened from the continue panel.
 * Cards are dragged and UI objects clicked through the harness, while the card counter is
 * refreshed before each reading of the coins. The stages depend on each other, so most of them end
 * in an ASSERT that stops the test before the next one would fail for an unrelated reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/CardDefinition.h"
#include "game/day/DayEndManager.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/day/SceneCardCounter.h"
#include "game/flow/PauseMenu.h"
#include "game/orders/CustomerOrderCatalog.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/technology/TechnologyManager.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using game::CardDraggable;
using game::TechnologyDefinition;

class TechnologyScenarioTest : public testing_support::GameSceneFixture {
protected:
    // Presses and releases the left button at the middle of a UI object, as a player's click.
    void ClickUi(const std::string& objectName) {
        // Looks the object up by name and stops on a missing one; the ASSERT leaves only this
        // helper, so callers check the effect of the click themselves.
        engine::GameObject* object = scene.Find(objectName);
        ASSERT_NE(object, nullptr) << objectName;
        ClickUi(*object);
    }
    void ClickUi(engine::GameObject& object) {
        engine::Rect rect = object.GetComponent<engine::RectTransform>()->ScreenRect();
        engine::Vec2 middle{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
        engine::Input& input = scene.GetInput();
        input.SetMousePosition(middle);
        // A step follows each input change, so that the hover, the press and the release are seen
        // in separate frames and in that order.
        harness.Step();
        input.PressMouseButton(0);
        harness.Step();
        input.ReleaseMouseButton(0);
        harness.Step();
    }
    // Drags loose ingredient cards into the bin until the warehouse takes the rest.
    void DiscardSurplus(game::DayEndManager& dayEnd) {
        engine::Vec2 bin = scene.Find("Garbage Bin")->GetTransform().Position().XY();
        // The limit of 40 ends the loop if the bin takes nothing or no loose ingredient is left;
        // the caller then checks that the wait for discards is over.
        for (int tries = 0; dayEnd.IsWaitingForDiscard() && tries < 40; ++tries) {
            for (CardDraggable* card : CardDraggable::LiveCards()) {
                // Only single cards qualify: a card in a stack could bring others along into the
                // bin.
                if (card->Definition()->Type() == game::CardType::Ingredient && !card->IsStacked() &&
                    !card->CardAbove()) {
                    harness.Drag(Position(*card), bin);
                    harness.Step(5);
                    // Binning a card changes the list of live cards, so the walk stops after one
                    // and the next try starts on a fresh list.
                    break;
                }
            }
        }
    }
    // Finds the order by its product, which must be the only one, since a mixed order could depend
    // on other technologies too. Returns null when there is none, which the test checks.
    const game::CustomerOrderDefinition* CheeseBurgerOrder() {
        const auto* catalog = assets.All<game::CustomerOrderCatalog>().front();
        for (const game::CustomerOrderDefinition& order : catalog->Orders()) {
            if (order.Products().size() == 1 && order.Products().front().DisplayName() == "芝士牛肉堡") {
                return &order;
            }
        }
        return nullptr;
    }
};

TEST_F(TechnologyScenarioTest, ADaysEarningsBuyTheCheeseSupplyFromTheContinuePanel) {
    auto* orders = scene.FindObjectOfType<game::CustomerOrderPanelManager>();
    auto* clock = game::MoonYearProgressBar::Instance();
    auto* counter = game::SceneCardCounter::Instance();
    auto* dayEnd = scene.FindObjectOfType<game::DayEndManager>();
    auto* technologies = scene.FindObjectOfType<game::TechnologyManager>();
    ASSERT_TRUE(orders && clock && counter && dayEnd && technologies);
    // Setting up the scene must not have made the manager log anything under its own name.
    for (const engine::LogLine& line : harness.Log().Lines()) {
        EXPECT_EQ(line.message.find("TechnologyManager"), std::string::npos) << line.message;
    }
    const TechnologyDefinition* cheese = assets.Find<TechnologyDefinition>("cheese");
    const game::CustomerOrderDefinition* cheeseBurger = CheeseBurgerOrder();
    ASSERT_TRUE(cheese && cheeseBurger);
    const game::TechnologyLevels* levels = scene.FindObjectOfType<game::TechnologyLevels>();
    // Looked up by its base type, the search must give the same object as the manager; otherwise a
    // purchase would not unlock the order checked further down.
    ASSERT_EQ(levels, technologies);  // the levels orders read are the manager's
    EXPECT_FALSE(cheeseBurger->IsTechnologyUnlocked(levels));

    // Earn coins: serve the first customer a burger built by pointer.
    counter->RefreshCounts();
    int coinsAtStart = counter->CoinCount();
    const game::ActiveOrderState& customer = orders->ActiveOrderStates().front();
    std::vector<CardDraggable*> burger = BuildProductFor(customer);
    ASSERT_FALSE(burger.empty());
    DeliverTo(customer, burger);
    harness.Step(30);
    counter->RefreshCounts();
    // The price is compared with all coins on the table, while the next check makes sure that
    // serving the customer added some.
    ASSERT_GE(counter->CoinCount(), cheese->UpgradeCoinCost());
    ASSERT_GT(counter->CoinCount(), coinsAtStart);

    // End the day, throw the surplus away, open the screen from the continue panel.
    clock->SetElapsedSeconds(clock->DurationSeconds());
    // The clock was set to the end of the day, and these steps let the day end take over from it.
    harness.Step(2);
    ASSERT_TRUE(dayEnd->IsDayEndActive());
    DiscardSurplus(*dayEnd);
    ASSERT_FALSE(dayEnd->IsWaitingForDiscard());
    ASSERT_TRUE(dayEnd->goOnPanel->ActiveSelf());
    ClickUi("Technology Button");
    ASSERT_TRUE(technologies->IsPanelVisible());
    EXPECT_TRUE(game::TechnologyManager::IsSceneInteractionBlocked());
    harness.Step(10);

    // Buy the cheese supply: its price leaves the table, its cheese arrives, the cheese burger is on offer.
    counter->RefreshCounts();
    // Read again here, because the coins may have changed since the customer paid.
    int coinsBefore = counter->CoinCount();
    // Cheese cards already on the table are counted first, so the check below measures only the
    // two that the purchase adds.
    int cheeseCardsBefore = 0;
    for (CardDraggable* card : CardDraggable::LiveCards()) {
        cheeseCardsBefore += card->Definition()->Id() == "cheese" ? 1 : 0;
    }
    ClickUi("Node cheese");
    harness.Step(10);
    EXPECT_EQ(technologies->GetTechnologyLevel(cheese), 1);
    counter->RefreshCounts();
    EXPECT_EQ(counter->CoinCount(), coinsBefore - cheese->UpgradeCoinCost());
    int cheeseCards = 0;
    for (CardDraggable* card : CardDraggable::LiveCards()) {
        cheeseCards += card->Definition()->Id() == "cheese" ? 1 : 0;
    }
    EXPECT_EQ(cheeseCards, cheeseCardsBefore + 2);
    // The same order and the same levels object that gave false at the start now give true.
    EXPECT_TRUE(cheeseBurger->IsTechnologyUnlocked(levels));

    // Escape closes the screen; the next day begins from the continue panel.
    scene.GetInput().PressKey("Escape");
    // A step with the key held lets the press be noticed before it is released.
    harness.Step();
    scene.GetInput().ReleaseKey("Escape");
    harness.Step();
    EXPECT_FALSE(technologies->IsPanelVisible());
    EXPECT_FALSE(game::TechnologyManager::IsSceneInteractionBlocked());
    EXPECT_FALSE(scene.FindObjectOfType<game::PauseMenu>()->IsOpen());  // the key closed the screen only
    ClickUi(dayEnd->continueButton->Owner());
    EXPECT_FALSE(dayEnd->IsDayEndActive());
    EXPECT_EQ(clock->CurrentMoonYear(), 2);
}

}  // namespace
