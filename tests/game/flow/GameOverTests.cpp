/*
 * Checks when a game counts as lost, in two halves. The first test fills GameOverCheck by hand and
 * asks IsLost for a verdict, with no scene at all. The second lays cards on a table and checks the
 * values that GameSceneManager reads from them into the same struct.
 */
#include <gtest/gtest.h>

#include "game/day/SceneCardCounter.h"
#include "game/flow/GameOverCheck.h"
#include "game/flow/GameSceneManager.h"
#include "tests/game/cards/CardTable.h"

namespace {

using game::CardDraggable;
using game::CardType;
using game::GameOverCheck;

TEST(GameOverCheckTest, LostOnlyWithoutPacksMoneyOrABurgerToClose) {
    struct Case {
        const char* table;
        GameOverCheck check;
        bool lost;
    };
    // pack, coins, sellable value, remaining price, bread top, bread bottom
    const Case cases[] = {
        {"3 coins, price 5, a bottom bread only", {false, 3, 0, 5, false, true}, true},
        {"and a top bread too", {false, 3, 0, 5, true, true}, false},
        {"and an unopened pack", {true, 3, 0, 5, false, true}, false},
        {"coins and sellable cards just pay", {false, 3, 2, 5, false, false}, false},
        {"one coin short", {false, 2, 2, 5, false, false}, true},
        {"the shop asks nothing", {false, 0, 0, 0, false, false}, false},
        {"the shop asks less than nothing", {false, 0, 0, -3, false, false}, false},
        {"a top bread only", {false, 0, 0, 1, true, false}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.check.IsLost(), c.lost) << c.table;
    }
}

class GameOverReadingTest : public testing_support::CardTableTest {
protected:
    // Sets the fields the reading depends on. Cards can be discarded unless a test says otherwise,
    // as it does for the stove, whose price of 9 must then stay out of the sum.
    void Typed(const std::string& id, CardType type, int sellPrice, bool canDiscard = true) {
        Kind(id);
        kinds[id]->cardType = type;
        kinds[id]->sellPrice = sellPrice;
        kinds[id]->canDiscard = canDiscard;
    }
};

TEST_F(GameOverReadingTest, SellableValueLeavesOutCoinsAndKeptCardsAndBreadIsSeenInStacks) {
    Typed("coin", CardType::Coin, 1);
    Typed("stove", CardType::Cookware, 9, false);
    Typed("beef", CardType::Ingredient, 2);
    Typed("spoilt", CardType::Ingredient, -4);
    Typed("top", CardType::Ingredient, 1);
    Typed("bottom", CardType::Ingredient, 1);
    harness.MakeObject("Counter").AddComponent<game::SceneCardCounter>();
    auto& manager =
        harness.MakeObject("Flow").AddComponent<game::GameSceneManager>([&](game::GameSceneManager& m) {
            m.breadTopDefinition = Kind("top");
            m.breadBottomDefinition = Kind("bottom");
            m.showFpsDebug = false;
        });
    MakeStack("coin", 3, {-6.0f, 0.0f});
    MakeCard("stove", {-4.0f, 0.0f});
    MakeStack("beef", 2, {-2.0f, 0.0f});
    MakeCard("spoilt", {0.0f, 0.0f});
    CardDraggable& bottom = MakeCard("bottom", {2.0f, 0.0f});

    // No recount and no frame comes between laying the cards and this call, so the reading has to
    // be up to date by itself.
    GameOverCheck check = manager.ReadGameOverCheck();
    EXPECT_EQ(check.coins, 3);
    // The three coins are worth 1 each but are already in check.coins, so adding them here would
    // count them twice. The spoilt card's -4 counts as 0 and does not lower the total.
    EXPECT_EQ(check.sellableValue, 2 + 2 + 0 + 1);  // beef twice, the spoilt card nothing, the bread
    EXPECT_TRUE(check.hasBreadBottom);
    EXPECT_FALSE(check.hasBreadTop);

    CardDraggable& top = MakeCard("top", {4.0f, 0.0f});
    // Lays the top bread on the bottom one; both must be found although one now covers the other.
    top.RestoreStackConnection(&bottom);
    check = manager.ReadGameOverCheck();
    EXPECT_TRUE(check.hasBreadTop);
    EXPECT_TRUE(check.hasBreadBottom);
}

}  // namespace
