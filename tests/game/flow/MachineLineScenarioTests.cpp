#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Prefab.h"
#include "game/cards/CardDefinition.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/flow/GameSceneManager.h"
#include "game/production/CardRemainingUses.h"
#include "game/production/DrinkDispenserCard.h"
#include "game/production/StackerCard.h"
#include "game/tasks/TaskManager.h"
#include "tests/support/GameSceneFixture.h"
#include "tests/support/TutorialSkip.h"

namespace {

using engine::Vec2;
using game::CardDraggable;

// A new game on the shipped content in which the machines a player buys are set to work by pointer and
// then left alone.
class MachineLineScenarioTest : public testing_support::GameSceneFixture {
protected:
    void SetUp() override {
        LoadNewGame();
        testing_support::SkipTutorial();  // a day of play past the tutorial
        harness.Step();
    }

    // A card from its template, lying where a technology would put it.
    CardDraggable& Place(const char* prefab, Vec2 at) {
        engine::GameObject& card = assets.Find<engine::Prefab>(prefab)->Instantiate(scene, {at, 0.0f}, {});
        return *card.GetComponent<CardDraggable>();
    }

    static int CardsOfKind(const game::CardDefinition* kind) {
        int count = 0;
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            count += card->Definition() == kind;
        }
        return count;
    }
};

TEST_F(MachineLineScenarioTest, AStackerFeedsADrinkDispenserSyrupForAWholeDayUnattended) {
    auto* clock = game::MoonYearProgressBar::Instance();
    auto* tasks = scene.FindObjectOfType<game::TaskManager>();
    ASSERT_TRUE(clock && tasks);
    const auto* syrup = assets.Find<game::CardDefinition>("cola_syrup");
    const auto* cola = assets.Find<game::CardDefinition>("cola");
    constexpr int UsesPerSyrup = 5;
    CardDraggable& root = Place("card_cola_syrup", {-6.0f, 1.0f});
    CardDraggable& stacker = Place("card_stacker", {-3.0f, 1.0f});
    CardDraggable& fed = Place("card_cola_syrup", {0.0f, 1.0f});
    CardDraggable& dispenser = Place("card_drink_dispenser", {3.0f, 1.0f});
    const std::vector<Vec2> loose{{-6.0f, -3.5f}, {-3.0f, -3.5f}, {0.0f, -3.5f}, {3.0f, -3.5f}};
    for (Vec2 at : loose) {
        Place("card_cola_syrup", at);
    }
    harness.Step(5);
    const int gatheredBefore = game::StackerCard::SuccessfulStackingCount();
    ASSERT_FALSE(tasks->IsTaskCompleted("drink_line_with_stacker"));

    // The stacker on a syrup gathers syrups; the dispenser on the syrup above it pours cola.
    testing_support::StackByPointer(harness, {&root, &stacker, &fed, &dispenser}, 10);
    ASSERT_EQ(testing_support::StackOf(root), (std::vector<CardDraggable*>{&root, &stacker, &fed, &dispenser}));

    // Nobody touches the table until the day is over.
    for (int frame = 0; frame < 130 * 60 && !clock->IsWaitingForContinue(); ++frame) {
        harness.Step();
    }
    ASSERT_TRUE(clock->IsWaitingForContinue());
    // Every syrup but the one the stacker lies on was poured out, one cola per use: the one under the
    // dispenser at the start and the four the stacker brought in.
    EXPECT_EQ(game::StackerCard::SuccessfulStackingCount() - gatheredBefore, static_cast<int>(loose.size()));
    EXPECT_EQ(CardsOfKind(cola), (1 + static_cast<int>(loose.size())) * UsesPerSyrup);
    EXPECT_EQ(CardsOfKind(syrup), 1);
    EXPECT_EQ(testing_support::StackOf(root), (std::vector<CardDraggable*>{&root, &stacker}));
    std::vector<CardDraggable*> drinks = testing_support::StackOf(dispenser);
    ASSERT_FALSE(drinks.empty());
    EXPECT_EQ(drinks.front(), &dispenser);
    EXPECT_TRUE(tasks->IsTaskCompleted("drink_line_with_stacker"));
}

}  // namespace
