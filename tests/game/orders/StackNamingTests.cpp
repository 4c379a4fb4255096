/*
 * Checks the name given to a stack of cards, listed from the bottom up. Name passes the two breads
 * as kinds and returns the text that StackNaming writes to its last argument; the second test also
 * calls StackNaming directly to see the returned bool.
 */
#include <gtest/gtest.h>

#include "game/orders/StackNaming.h"
#include "tests/game/cards/CardTable.h"

namespace {

using game::CardDraggable;
using game::StackNaming;

class StackNamingTest : public testing_support::CardTableTest {
protected:
    std::string Name(const std::vector<CardDraggable*>& cards) {
        std::string name;
        StackNaming::TryGetStackProductName(cards, Kind("bread_bottom"), Kind("bread_top"), "汉堡", "卡牌堆",
                                            name);
        return name;
    }
};

TEST_F(StackNamingTest, StacksAreBurgersOnlyBetweenTheTwoBreads) {
    CardDraggable& bottom = MakeCard("bread_bottom", {0.0f, 0.0f});
    CardDraggable& steak = MakeCard("steak", {0.0f, 0.0f});
    CardDraggable& cheese = MakeCard("cheese", {0.0f, 0.0f});
    CardDraggable& lettuce = MakeCard("lettuce", {0.0f, 0.0f});
    CardDraggable& top = MakeCard("bread_top", {0.0f, 0.0f});
    struct Case {
        std::vector<CardDraggable*> cards;
        std::string name;
    };
    // The ends decide: bottom bread first and top bread last make a burger, even with nothing
    // between. Null entries are skipped before that, so {null, steak} counts as a single card and
    // takes that card's own name.
    std::vector<Case> cases{
        {{&bottom, &steak, &cheese, &lettuce, &top}, "汉堡"},
        {{&bottom, &steak, &cheese, &lettuce}, "卡牌堆"},
        {{&bottom, &top}, "汉堡"},
        {{&top, &bottom}, "卡牌堆"},
        {{&steak}, "steak"},
        {{nullptr, &bottom, nullptr, &steak, &top, nullptr}, "汉堡"},
        {{nullptr, &steak}, "steak"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Name(c.cards), c.name);
    }
}

TEST_F(StackNamingTest, ACardWithoutAKindIsNamedByItsObjectAndNothingNamesNothing) {
    CardDraggable& blank = MakeCard("beef", {0.0f, 0.0f});
    blank.SetDefinition(nullptr);
    blank.Owner().SetName("Mystery");
    EXPECT_EQ(Name({&blank}), "Mystery");
    // Starts with old text to show that a failed call empties it.
    std::string name = "stale";
    EXPECT_FALSE(StackNaming::TryGetStackProductName({}, nullptr, nullptr, "汉堡", "卡牌堆", name));
    EXPECT_EQ(name, "");
    // Without the breads configured nothing is a burger.
    CardDraggable& bottom = MakeCard("bread_bottom", {0.0f, 0.0f});
    CardDraggable& top = MakeCard("bread_top", {0.0f, 0.0f});
    // One bread left out is enough: the top bread is given, yet the pair gets the general name.
    ASSERT_TRUE(StackNaming::TryGetStackProductName({&bottom, &top}, nullptr, Kind("bread_top"), "汉堡",
                                                    "卡牌堆", name));
    EXPECT_EQ(name, "卡牌堆");
}

}  // namespace
