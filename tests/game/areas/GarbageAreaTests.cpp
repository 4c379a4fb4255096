/*
 * Tests the bin both as a button and as a place to throw cards away for their sell price. Stacks
 * with chosen prices are dragged onto it or handed straight to DiscardCards, and the refund is
 * then counted in coin cards and read from the log. The coin kind and its prefab come from a small
 * piece of JSON, loaded as game content would be.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/ContentLoader.h"
#include "game/areas/GarbageArea.h"
#include "game/flow/GameContent.h"
#include "tests/game/cards/CardTable.h"

namespace {

using engine::Vec2;
using game::CardDraggable;
using game::GarbageArea;

// A coin kind and its template, as content gives them.
const char* CoinJson = R"({"assets": [
    {"type": "CardDefinition", "id": "coin", "displayName": "金币", "cardType": "Coin", "sellPrice": 1},
    {"type": "Prefab", "id": "coin-card", "root": {"name": "Coin", "components": [
        {"type": "BoxCollider2D", "size": [1, 1.4]},
        {"type": "SpriteRenderer", "size": [1, 1.4]},
        {"type": "CardDraggable", "cardDefinition": "coin"}]}}
]})";

// Extends the card table with a coin kind, which may stack on itself, and a bin on the right.
class GarbageAreaTest : public testing_support::CardTableTest {
protected:
    // The loader has to know the component and asset types before SetUp loads the JSON, and
    // registering them once serves the whole suite.
    static void SetUpTestSuite() { game::GameContent::RegisterTypes(); }

    void SetUp() override {
        // Runs first because the lines below add to the table it prepares.
        CardTableTest::SetUp();
        std::vector<engine::ContentError> errors;
        ASSERT_TRUE(engine::ContentLoader::LoadAssets({{"coins.json", CoinJson}}, assets, errors));
        coin = assets.Find<game::CardDefinition>("coin");
        matrix->AddCard(coin);
        // The coin was added last, so its index is the count minus one. With four kinds in the
        // matrix, entry (3, 3) lets a coin lie on a coin.
        matrix->SetAllowed(matrix->CardCount() - 1, matrix->CardCount() - 1, true);  // coins pile up
        engine::GameObject& object = harness.MakeObject("Bin", {8.0f, 0.0f, 0.0f});
        // Centred on (8, 0), the 2 by 2 box reaches from 7 to 9 across and from -1 to 1 in height.
        // A press at (8.5, 0.5) is inside and one at (10.5, 0) is beside it.
        object.AddComponent<engine::BoxCollider2D>([](engine::BoxCollider2D& c) { c.size = {2.0f, 2.0f}; });
        bin = &object.AddComponent<GarbageArea>(
            [&](GarbageArea& g) { g.coinPrefab = assets.Find<engine::Prefab>("coin-card"); });
    }

    // A stack bottom to top with these sell prices, on the left of the table.
    std::vector<CardDraggable*> Priced(const std::vector<int>& prices) {
        std::vector<CardDraggable*> cards;
        for (size_t i = 0; i < prices.size(); ++i) {
            // Each card has a kind of its own, named by its position from the bottom, so a test
            // can change one card through "kind1" without touching the others.
            std::string kind = "kind" + std::to_string(i);
            CardDraggable& card = MakeCard(kind, {-6.0f, 0.0f});
            // Set on the kind after the card was made, which works because the price is read from
            // the kind when the stack is discarded.
            kinds.at(kind)->sellPrice = prices[i];
            cards.push_back(&card);
        }
        testing_support::LinkStack(cards);
        return cards;
    }

    engine::AssetRegistry assets;
    const game::CardDefinition* coin = nullptr;
    GarbageArea* bin = nullptr;
};

TEST_F(GarbageAreaTest, APressOnTheBinClicksItOnceAndAPressBesideItOrOnAnOffBinDoesNot) {
    int clicks = 0;
    bin->onClicked.Subscribe([&] { ++clicks; });
    harness.PointerDown({8.5f, 0.5f});
    // Moving while the button is down must not count as another click.
    harness.PointerMove({8.4f, 0.5f});
    harness.PointerUp({8.4f, 0.5f});
    EXPECT_EQ(clicks, 1) << "one press, one click";
    harness.PointerDown({10.5f, 0.0f});
    harness.PointerUp({10.5f, 0.0f});
    EXPECT_EQ(clicks, 1) << "beside the bin";
    bin->AreaCollider()->SetEnabled(false);
    harness.PointerDown({8.0f, 0.0f});
    harness.PointerUp({8.0f, 0.0f});
    EXPECT_EQ(clicks, 1) << "the bin's collider is off";
}

TEST_F(GarbageAreaTest, ADroppedStackIsThrownAwayAndPaysItsPricesBackAsStackedCoins) {
    // The refund is 2 + 1 + 0 = 3 coins: a worthless card is thrown away with the rest and adds
    // nothing.
    auto stack = Priced({2, 1, 0});
    std::vector<engine::Ref<CardDraggable>> refs(stack.begin(), stack.end());
    // Grips the bottom card near its upper edge so that the whole stack comes along.
    harness.Drag({-6.0f, 0.6f}, {8.0f, 0.5f});
    harness.Step();
    for (const auto& ref : refs) {
        EXPECT_FALSE(ref);
    }
    auto coins = testing_support::CoinCards();
    ASSERT_EQ(coins.size(), 3u);
    EXPECT_EQ(coins[0]->TopCard()->StackCardCount(), 3) << "the coins pile on each other";
    EXPECT_NEAR(coins[0]->BottomCard()->GetTransform().Position().y, -1.0f,
                1e-4f);  // the offset below the bin
    EXPECT_TRUE(harness.Log().Contains(engine::LogLevel::Information,
                                       "已将 3 张卡牌丢入垃圾桶，按原始售价返还 3 枚金币。"));
}

// The first card could be discarded by itself, but the stack is treated as one: nothing is removed
// and nothing is paid.
TEST_F(GarbageAreaTest, OneCardThatMayNotBeDiscardedRefusesTheWholeStack) {
    auto stack = Priced({1, 1});
    kinds.at("kind1")->canDiscard = false;
    kinds.at("kind1")->displayName = "平底锅";
    EXPECT_FALSE(bin->CanAcceptCards(stack));
    EXPECT_FALSE(bin->DiscardCards(stack));
    // A count of one after both calls shows that CanAcceptCards refuses silently and that only
    // DiscardCards gives the reason.
    EXPECT_EQ(harness.Log().Count(engine::LogLevel::Information, "丢弃失败：卡牌“平底锅”被设置为不可丢弃。"),
              1);
    // A removal or payment left for the next frame would show up after this step.
    harness.Step();
    EXPECT_TRUE(stack[0]->Owner().ActiveSelf());
    EXPECT_TRUE(testing_support::CoinCards().empty());
}

TEST_F(GarbageAreaTest, RefundsNeedACoinTemplateOnlyWhenThereIsSomethingToPay) {
    // Neither zero nor -4 calls for a payment, so the missing coin prefab doesn't matter and the
    // discard succeeds.
    auto free = Priced({0, -4});
    bin->coinPrefab = nullptr;
    EXPECT_TRUE(bin->DiscardCards(free));
    auto paid = Priced({3});
    // Three coins are owed and can't be made, so the discard is refused instead of taking the
    // cards for nothing.
    EXPECT_FALSE(bin->DiscardCards(paid));
    EXPECT_TRUE(harness.Log().Contains(engine::LogLevel::Error,
                                       "丢弃失败：需要返还 3 枚金币，但 GarbageArea 没有指定 Coin Prefab。"));
}

// The two methods treat a repeated card differently: CanAcceptCards refuses the list, while
// DiscardCards counts the card once. The price of 2 is refunded as 2 coins, not 4.
TEST_F(GarbageAreaTest, ACardListedTwiceIsThrownAwayAndRefundedOnce) {
    auto stack = Priced({2});
    std::vector<CardDraggable*> twice{stack[0], stack[0]};
    EXPECT_FALSE(bin->CanAcceptCards(twice));
    EXPECT_TRUE(bin->DiscardCards(twice));
    EXPECT_EQ(testing_support::CoinCards().size(), 2u);
}

// Refunds are summed without overflow and never make more than 200 coin cards at once: a larger
// refund is paid as 200 cards with a warning.
TEST_F(GarbageAreaTest, HugeRefundsAreSummedWholeAndPaidAsAtMostTheCapOfCoinCards) {
    // The rows step over the cap: 200 is paid in full without a warning, and 201 still makes 200
    // cards but warns. The last row adds 2147483647 twice and then 5, giving 4294967299, which a
    // 32-bit sum couldn't hold.
    struct Case {
        std::vector<int> prices;
        // The full sum as text, because the log names the whole refund even when fewer cards are
        // made.
        const char* refund;
        size_t coinCards;
        bool warned;
    };
    const Case cases[] = {
        {{200}, "200", 200, false},
        {{200, 1}, "201", 200, true},
        {{INT_MAX}, "2147483647", 200, true},
        {{INT_MAX, INT_MAX, 5}, "4294967299", 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refund);
        // The rows share one bin and one log, so messages of the row before must not satisfy this
        // one.
        harness.Log().Clear();
        EXPECT_TRUE(bin->DiscardCards(Priced(c.prices)));
        harness.Step();
        auto coins = testing_support::CoinCards();
        EXPECT_EQ(coins.size(), c.coinCards);
        EXPECT_TRUE(harness.Log().Contains(engine::LogLevel::Information,
                                           "已将 " + std::to_string(c.prices.size()) + " 张卡牌丢入垃圾桶，按原始售价返还 " +
                                               c.refund + " 枚金币。"));
        EXPECT_EQ(harness.Log().Contains(engine::LogLevel::Warning, "金币过多：应生成 " + std::string(c.refund) +
                                                                       " 枚金币卡，只生成 200 枚。"),
                  c.warned);
        // The coins are cleared away so that the next row counts only its own. Destruction takes
        // effect in the step after the loop.
        for (CardDraggable* coin : coins) {
            scene.Destroy(coin->Owner());
        }
        harness.Step();
    }
}

}  // namespace
