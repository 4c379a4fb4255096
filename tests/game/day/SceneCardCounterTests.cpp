/*
 * Checks how the counter tallies coin and ingredient cards on a table, writes the totals to two
 * labels, takes payment in coins and answers the pointer. SetUp gives every test three kinds of
 * card and one counter; the tests then lay cards, recount or step frames, and compare counts,
 * label texts and the cards still live. Two tests run a list of cases on a single fixture, so each
 * case has to clear the table and step a frame before the next one lays its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/day/SceneCardCounter.h"
#include "game/day/SceneCoinCountText.h"
#include "game/orders/HoverInfoPanel.h"
#include "tests/game/cards/CardTable.h"

namespace {

using engine::Vec2;
using game::CardDraggable;
using game::CardType;
using game::SceneCardCounter;

class SceneCardCounterTest : public testing_support::CardTableTest {
protected:
    void SetUp() override {
        CardTableTest::SetUp();
        Typed("coin", CardType::Coin);
        Typed("stove", CardType::Cookware);
        Typed("beef", CardType::Ingredient);
        auto& coins = harness.MakeObject("Coins").AddComponent<engine::Text>();
        auto& ingredients = harness.MakeObject("Ingredients").AddComponent<engine::Text>();
        // The lambda gives the new counter its labels, so the two text objects have to be made
        // first.
        counter = &harness.MakeObject("Counter").AddComponent<SceneCardCounter>([&](SceneCardCounter& c) {
            c.coinCountText = &coins;
            c.ingredientCountText = &ingredients;
        });
    }
    // Kind(id) comes first because the next line dereferences the entry for that id in kinds.
    void Typed(const std::string& id, CardType type) {
        Kind(id);
        kinds[id]->cardType = type;
    }
    // A table with a pile of `coins` coin cards, three ingredients (two of them stacked) and a stove.
    std::vector<CardDraggable*> LayTable(int coins) {
        std::vector<CardDraggable*> pile = MakeStack("coin", coins, {-4.0f, 0.0f});
        MakeStack("beef", 2, {0.0f, 0.0f});
        MakeCard("beef", {2.0f, 0.0f});
        MakeCard("stove", {4.0f, 0.0f});
        // Recounts at once, so that a test can read the totals without stepping frames until the
        // periodic recount.
        counter->RefreshCounts();
        return pile;
    }
    // Counts the coins from the live cards themselves, as a check independent of the counter's own
    // total. It dereferences Definition() unconditionally, so every live card must have a kind
    // when it is called.
    int LiveCoinCards() {
        int count = 0;
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            count += card->Definition()->Type() == CardType::Coin ? 1 : 0;
        }
        return count;
    }
    SceneCardCounter* counter = nullptr;
};

TEST_F(SceneCardCounterTest, CountsCoinsAndIngredientsInStacksAndAloneAndShowsThem) {
    LayTable(2);
    EXPECT_EQ(counter->CoinCount(), 2);
    EXPECT_EQ(counter->IngredientCount(), 3);
    EXPECT_EQ(counter->IngredientCardLimit(), 10);
    EXPECT_EQ(counter->coinCountText->GetText(), "金币：2");
    EXPECT_EQ(counter->ingredientCountText->GetText(), "食材：3/10");
    // Three ingredients under a limit of ten leave room for exactly seven: 3 + 7 = 10 fits, 3 + 8
    // = 11 does not. A negative amount is refused, although it would stay under the limit.
    EXPECT_TRUE(counter->CanAddIngredientCards(7));
    EXPECT_FALSE(counter->CanAddIngredientCards(8));
    EXPECT_FALSE(counter->CanAddIngredientCards(-1));

    MakeCard("beef", {6.0f, 0.0f});  // seen by the periodic recount, within a tenth of a second
    // At sixty frames a second seven steps make about 0.117 seconds, just past the tenth of a
    // second; no RefreshCounts call helps here.
    harness.Step(7);
    EXPECT_EQ(counter->ingredientCountText->GetText(), "食材：4/10");
}

// The table of two coins, three ingredient cards and a stove, changed in one way before a recount: only
// enabled cards not about to be destroyed count, each by the type of the kind it has now.
TEST_F(SceneCardCounterTest, CountsOnlyEnabledCardsNotAboutToBeDestroyedByTheirKindNow) {
    // One change to a freshly laid table, with the coin and ingredient totals expected after it.
    struct Case {
        std::string name;
        std::function<void(std::vector<CardDraggable*>& coins, std::vector<CardDraggable*>& beef,
                           CardDraggable& stove)>
            change;
        int coins;
        int ingredients;
    };
    const std::vector<Case> cases = {
        {"untouched", [](auto&, auto&, auto&) {}, 2, 3},
        {"an ingredient destroyed, not yet gone", [&](auto&, auto& beef, auto&) { scene.Destroy(beef[2]->Owner()); },
         2, 2},
        {"an ingredient destroyed and gone after a frame",
         [&](auto&, auto& beef, auto&) {
             // Same destruction as in the case before, but with a frame stepped so that the card
             // is really gone. Both expect two ingredients, so the total may not depend on when
             // the removal is carried out.
             scene.Destroy(beef[2]->Owner());
             harness.Step();
         },
         2, 2},
        {"a coin's card disabled", [](auto& coins, auto&, auto&) { coins[1]->SetEnabled(false); }, 1, 3},
        {"an ingredient's object deactivated", [](auto&, auto& beef, auto&) { beef[2]->Owner().SetActive(false); },
         2, 2},
        {"the stove given the ingredient's kind",
         [&](auto&, auto&, auto& stove) { stove.SetDefinition(Kind("beef")); }, 2, 4},
        {"an ingredient given the coin's kind while disabled",
         [&](auto&, auto& beef, auto&) {
             // The kind changes while the card is disabled, so the counter must not keep the type
             // the card had before. Enabled again, it adds to the coins, 2 + 1 = 3, and leaves the
             // ingredients at 3 - 1 = 2.
             beef[2]->SetEnabled(false);
             beef[2]->SetDefinition(Kind("coin"));
             beef[2]->SetEnabled(true);
         },
         3, 2},
        {"an ingredient given no kind", [](auto&, auto& beef, auto&) { beef[2]->SetDefinition(nullptr); }, 2, 2},
        {"the stove destroyed", [&](auto&, auto&, auto& stove) { scene.Destroy(stove.Owner()); }, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lays the same table as LayTable, but keeps hold of the beef cards and the stove for the
        // change to act on. In beef, indexes 0 and 1 are the stack and index 2 is the card lying
        // alone.
        std::vector<CardDraggable*> coins = MakeStack("coin", 2, {-4.0f, 0.0f});
        std::vector<CardDraggable*> beef = MakeStack("beef", 2, {0.0f, 0.0f});
        beef.push_back(&MakeCard("beef", {2.0f, 0.0f}));
        CardDraggable& stove = MakeCard("stove", {4.0f, 0.0f});
        c.change(coins, beef, stove);
        counter->RefreshCounts();
        EXPECT_EQ(counter->CoinCount(), c.coins);
        EXPECT_EQ(counter->IngredientCount(), c.ingredients);
        // Some cases leave a card disabled or its object inactive, and the clean-up has to reach
        // those too. The step after it completes the destruction before the next table is laid in
        // the same places.
        for (CardDraggable* card : scene.FindObjectsOfType<CardDraggable>(true)) {
            scene.Destroy(card->Owner());
        }
        harness.Step();
    }
}

TEST_F(SceneCardCounterTest, PaysAllOrNothing) {
    struct Case {
        int coins;
        int price;
        bool paid;
        int coinsLeft;
    };
    // Three coins refuse a price of 5, pay 3 with nothing left and pay 2 with one left. A price of
    // 0 succeeds and takes no card, while a negative price is refused like one that is too high.
    for (Case c : {Case{3, 5, false, 3}, Case{3, 3, true, 0}, Case{3, 2, true, 1}, Case{3, 0, true, 3},
                   Case{3, -1, false, 3}, Case{0, 1, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins, price " << c.price);
        std::vector<CardDraggable*> pile = LayTable(c.coins);
        // Held as a Ref, because it is tested after the payment and a raw pointer would stay
        // non-null even if the card were destroyed. The empty pile is handled apart, since front()
        // on an empty vector is undefined.
        engine::Ref<CardDraggable> bottom = pile.empty() ? nullptr : pile.front();
        EXPECT_EQ(counter->CanSpendCoins(c.price), c.paid);
        EXPECT_EQ(counter->TrySpendCoins(c.price), c.paid);
        EXPECT_EQ(counter->CoinCount(), c.coinsLeft);  // at once, before the cards are gone
        // Gives the paid cards time to go and the periodic recount time to run; the live cards and
        // the total must then agree with what was reported at once.
        harness.Step(10);
        EXPECT_EQ(LiveCoinCards(), c.coinsLeft);
        EXPECT_EQ(counter->CoinCount(), c.coinsLeft);
        if (c.coinsLeft > 0) {
            EXPECT_TRUE(bottom) << "coins are taken off the top of the pile";
        }
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            scene.Destroy(card->Owner());
        }
        harness.Step();
    }
}

TEST_F(SceneCardCounterTest, HoverNamesCoinsAndWarehouseAndTheCoinLabelFollows) {
    auto& title = harness.MakeObject("Title").AddComponent<engine::Text>();
    auto& description = harness.MakeObject("Description").AddComponent<engine::Text>();
    // The panel is not handed to the counter anywhere in this test, so the hover has to find it
    // through the scene.
    auto& panel = harness.MakeObject("Info").AddComponent<game::HoverInfoPanel>([&](game::HoverInfoPanel& p) {
        p.titleText = &title;
        p.descriptionText = &description;
    });
    auto& label = harness.MakeObject("Coin Label").AddComponent<engine::Text>();
    auto& coinText = harness.MakeObject("Coin Text")
                         .AddComponent<game::SceneCoinCountText>(
                             [&](game::SceneCoinCountText& t) { t.targetText = &label; });
    LayTable(4);
    counter->OnPointerEnter({});
    EXPECT_EQ(panel.DisplayedOwner(), counter);
    EXPECT_EQ(title.GetText(), "统计信息");
    EXPECT_EQ(description.GetText(), "金币：4枚\n仓库：目前容量3，最大容量10");
    // The coin label picks up a new count when a frame is stepped, whereas SetTextFormat below
    // rewrites it at once, putting the count in place of {0}.
    harness.Step();
    EXPECT_EQ(label.GetText(), "4");
    coinText.SetTextFormat("持有{0}枚");
    EXPECT_EQ(label.GetText(), "持有4枚");
    ASSERT_TRUE(counter->TrySpendCoins(3));
    harness.Step();
    EXPECT_EQ(label.GetText(), "持有1枚");
    counter->OnPointerExit({});
    EXPECT_EQ(panel.DisplayedOwner(), nullptr);
}

TEST_F(SceneCardCounterTest, ASecondCounterWarnsAndTheFirstStays) {
    // SetUp has already made one counter, so this one is the duplicate: it logs a warning and must
    // not replace the first as Instance().
    harness.MakeObject("Counter 2").AddComponent<SceneCardCounter>();
    EXPECT_TRUE(
        harness.Log().Contains(engine::LogLevel::Warning, "场景中存在多个 SceneCardCounter，请只保留一个。"));
    EXPECT_EQ(SceneCardCounter::Instance(), counter);
}

}  // namespace
