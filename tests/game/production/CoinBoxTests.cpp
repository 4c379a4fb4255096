/*
 * Checks a box card that stores coins as a number: coins stacked on it are swallowed, a click
 * sends some out as flying cards, and purchases and shops can draw on what it holds. The fixture
 * puts one box at the origin, and tests set its stored count directly before acting. Outcomes are
 * read in two places, the stored number and the coin cards on the table, because a coin moves
 * between the two. Loops over cases clear the table except for the box, so it carries over and
 * each case sets its count anew.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/TextRenderer.h"
#include "game/cards/CardFlight.h"
#include "game/day/SceneCardCounter.h"
#include "game/packs/ShopArea.h"
#include "game/production/CoinBoxCard.h"
#include "tests/game/packs/PackTable.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::CardDraggable;
using game::CoinBoxCard;

// A coin box card at the origin whose coins fly to one landing point 4 units to its left.
class CoinBoxTest : public testing_support::PackTableTest {
protected:
    void SetUp() override {
        PackTableTest::SetUp();
        AllowOn(Kind("box"), ContentKind("coin"));
        box = &MakeBox({0.0f, 0.0f}, 0);
    }

    // Works on definitions instead of names, so that kinds loaded from content can be paired with
    // the fixture's own. Both must already be in the matrix: a definition that isn't found leaves
    // its index at -1.
    void AllowOn(const game::CardDefinition* receiving, const game::CardDefinition* dragged) {
        int row = -1, column = -1;
        for (int i = 0; i < matrix->CardCount(); ++i) {
            row = matrix->GetCard(i) == receiving ? i : row;
            column = matrix->GetCard(i) == dragged ? i : column;
        }
        matrix->SetAllowed(row, column, true);
    }

    CoinBoxCard& MakeBox(Vec2 at, int stored) {
        CardDraggable& card = MakeCard("box", at);
        // The landing point lies 4 units left of the box and becomes its child, so it goes along
        // when the box is moved.
        engine::GameObject& landing = harness.MakeObject("Landing", {at.x - 4.0f, at.y, 0.0f});
        landing.GetTransform().SetParent(&card.GetTransform(), true);
        engine::GameObject& text = harness.MakeObject("Stored");
        text.GetTransform().SetParent(&card.GetTransform(), false);
        auto& label = text.AddComponent<engine::TextRenderer>();
        return card.Owner().AddComponent<CoinBoxCard>([&](CoinBoxCard& b) {
            b.coinDefinition = ContentKind("coin");
            b.coinPrefab = CardTemplate("coin");
            b.storedCoins = stored;
            b.landingPoints = {&landing};
            b.preferExistingCoin = false;
            b.storedCoinsText = &label;
        });
    }

    // Coin cards laid on the card, with cards of other kinds on top.
    std::vector<CardDraggable*> StackCoinsOn(CardDraggable& below, int coins,
                                             const std::vector<std::string>& others = {}) {
        std::vector<CardDraggable*> added;
        // Starts from the top of whatever already lies on the card, so new cards go above the old
        // ones. Each added card then becomes the base for the next.
        CardDraggable* top = below.TopCard();
        auto add = [&](const std::string& kind) {
            CardDraggable& card = MakeCard(kind, Position(below));
            // The definition from content comes first; a name without one falls back to the
            // fixture's own kind.
            card.SetDefinition(ContentKind(kind) ? ContentKind(kind) : Kind(kind));
            card.RestoreStackConnection(top);
            top = &card;
            added.push_back(&card);
        };
        for (int i = 0; i < coins; ++i) {
            add("coin");
        }
        for (const std::string& kind : others) {
            add(kind);
        }
        return added;
    }

    std::string Label() const { return box->storedCoinsText->text; }

    // A press on the box held for `frames` frames while the pointer travels `travel` world units.
    void Click(int frames = 1, float travel = 0.0f) {
        // The start is read once, so a box that follows the pointer doesn't shift the gesture.
        // Click() goes straight from press to release, Click(18) makes 17 moves in between.
        Vec2 at = Position(*box->OwnCard());
        harness.PointerDown(at);
        for (int i = 0; i < frames - 1; ++i) {
            // With 4 frames the pointer stands at 1/4, 2/4 and 3/4 of the way, and the release
            // covers the rest.
            harness.PointerMove(at + Vec2{travel * static_cast<float>(i + 1) / static_cast<float>(frames), 0.0f});
        }
        harness.PointerUp(at + Vec2{travel, 0.0f});
    }

    CoinBoxCard* box = nullptr;
};

TEST_F(CoinBoxTest, CoinsStackedOnTheBoxAreTakenInOnlyWhenEveryCardAboveIsAnIdleCoin) {
    struct Case {
        std::string name;
        int coins;
        std::vector<std::string> others;
        int storedAfter;
    };
    // 2 stored and 4 taken in make 6. A bread card on top of 3 coins blocks them all, so the count
    // stays at 2.
    for (const Case& c : {Case{"four coins", 4, {}, 6}, Case{"coins under a bread card", 3, {"bread"}, 2}}) {
        SCOPED_TRACE(c.name);
        box->SetStoredCoins(2);
        AllowOn(ContentKind("coin"), Kind("bread"));
        std::vector<CardDraggable*> added = StackCoinsOn(*box->OwnCard(), c.coins, c.others);
        harness.Step(2);
        EXPECT_EQ(box->StoredCoins(), c.storedAfter);
        EXPECT_EQ(Label(), std::to_string(c.storedAfter));
        int left = 0;
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            left += card == box->OwnCard() ? 0 : 1;
        }
        // An unchanged count of 2 stands for a refusal: then the 3 coins and the bread are still
        // there. When the coins are taken in, no card but the box may remain.
        EXPECT_EQ(left, c.storedAfter == 2 ? static_cast<int>(added.size()) : 0);
        ClearTableExcept(box->OwnCard());
    }
}

// 12 stored coins release 5 and keep 7, while 3 stored coins all go.
TEST_F(CoinBoxTest, AClickLetsAHandfulOfCoinsFlyOneAfterAnotherToOnePlaceWhereTheyPileUp) {
    struct Case {
        int stored;
        int released;
        bool withinOneFrame;  // pressed and let go between two frames, as a quick mouse can
    };
    for (const Case& c : {Case{12, 5, false}, Case{3, 3, true}}) {
        SCOPED_TRACE(c.stored);
        box->SetStoredCoins(c.stored);
        if (c.withinOneFrame) {
            // Press and release are both given to the input before a single step, so the box sees
            // them within the same frame; Click would spread them over more.
            scene.GetInput().SetMousePosition(harness.WorldToScreen(Position(*box->OwnCard())));
            scene.GetInput().PressMouseButton(0);
            scene.GetInput().ReleaseMouseButton(0);
            harness.Step();
        } else {
            Click();
        }
        EXPECT_EQ(box->StoredCoins(), c.stored - c.released);
        EXPECT_EQ(Label(), std::to_string(c.stored - c.released));
        EXPECT_EQ(box->ActiveFlyingCoinCount(), c.released);
        std::vector<CardDraggable*> coins = CardsOf("coin");
        ASSERT_EQ(static_cast<int>(coins.size()), c.released);
        harness.Step(3);
        // Coins fly towards negative x, so the first to leave has the smaller x.
        EXPECT_LT(coins[0]->GetTransform().Position().x,
                  coins[c.released - 1]->GetTransform().Position().x - 0.01f)
            << "the coins leave 0.06 s apart";
        // One second is enough for the flights: the fifth coin leaves 4 x 0.06 = 0.24 s after the
        // first.
        harness.Step(60);
        EXPECT_EQ(box->ActiveFlyingCoinCount(), 0);
        CardDraggable* bottom = coins[0]->BottomCard();
        EXPECT_EQ(bottom, coins[0]);
        EXPECT_EQ(bottom->TopCard()->StackCardCount(), c.released) << "one pile of every coin of the click";
        EXPECT_NEAR(bottom->GetTransform().Position().x, -4.0f, 1e-4f);
        for (CardDraggable* coin : coins) {
            EXPECT_FALSE(game::CardFlight::IsFlying(*coin));
        }
        ClearTableExcept(box->OwnCard());
    }
}

TEST_F(CoinBoxTest, ALongPressADragAClickOnAShopOrAClickWhileCoinsFlyReleasesNothing) {
    struct Case {
        std::string name;
        std::function<void()> gesture;
        int flyingBefore;
    };
    // 18 frames at 60 a second make 0.3 s, and 20 pixels at 30 to a unit are about 0.67 units. The
    // last gesture is a proper click that must fail just because a coin is still in the air.
    std::vector<Case> cases = {
        {"held for 0.3 s", [this] { Click(18); }, 0},
        {"moved 20 pixels", [this] { Click(4, 20.0f / 30.0f); }, 0},  // 30 pixels to a unit on this table
        {"while the last coins fly", [this] { Click(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->SetStoredCoins(10);
        if (c.flyingBefore > 0) {
            box->WithdrawCoins(1);
            harness.Step();
        }
        // Read after the early withdrawal, so in the last case the click is measured against 9 and
        // not 10.
        int stored = box->StoredCoins();
        c.gesture();
        EXPECT_EQ(box->StoredCoins(), stored);
        EXPECT_EQ(static_cast<int>(CardsOf("coin").size()), c.flyingBefore);
        harness.Step(60);
        ClearTableExcept(box->OwnCard());
        // The gesture that moves the pointer may have dragged the box along, so it is put back for
        // the next case.
        box->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    }
}

TEST_F(CoinBoxTest, FlyingCoinsCannotBeGrabbedOrSpentAndOneDestroyedOnTheWayFreesTheBox) {
    auto& counter = harness.MakeObject("Counter").AddComponent<game::SceneCardCounter>();
    box->SetStoredCoins(4);
    box->WithdrawCoins(2);
    // 8 frames are about 0.13 s: enough for the second coin to have left, 0.06 s after the first,
    // with both still in the air.
    harness.Step(8);
    std::vector<CardDraggable*> flying = CardsOf("coin");
    ASSERT_EQ(flying.size(), 2u);
    harness.PointerDown(flying[0]->GetTransform().Position().XY());
    EXPECT_FALSE(flying[0]->IsDragging());
    harness.PointerUp(flying[0]->GetTransform().Position().XY());
    // Of 4 coins 2 fly and 2 are stored, so the count of 4 is more than can be paid: a price of 3
    // is refused and takes nothing.
    counter.RefreshCounts();
    EXPECT_EQ(counter.CoinCount(), 4) << "coins in flight are still the player's";
    EXPECT_FALSE(counter.TrySpendCoins(3)) << "but only the two in the box can be spent now";
    EXPECT_EQ(box->StoredCoins(), 2);
    EXPECT_EQ(CardsOf("coin").size(), 2u);

    // Both coins vanish before landing, so the box has to strike them off without an arrival.
    for (CardDraggable* coin : flying) {
        coin->Owner().SetActive(false);
        scene.Destroy(coin->Owner());
    }
    harness.Step(2);
    EXPECT_EQ(box->ActiveFlyingCoinCount(), 0);
    // 5 are asked for and 2 are left; the return value is the number released.
    EXPECT_EQ(box->WithdrawCoins(5), 2) << "the box does not wait for coins that will never land";
}

TEST_F(CoinBoxTest, PurchasesPayFromCoinCardsFirstThenFromTheBoxesAllOrNothing) {
    auto& counter = harness.MakeObject("Counter").AddComponent<game::SceneCardCounter>();
    struct Case {
        int cards;
        int stored;
        int price;
        bool paid;
        int cardsLeft;
        int storedLeft;
    };
    // In the first case the price of 5 takes the 3 cards, then 2 of the 4 stored, leaving 2. In
    // the second 2 + 2 is short of 5, so neither cards nor box are touched. In the last the cards
    // cover the price of 2 and the box keeps its 3.
    for (const Case& c : {Case{3, 4, 5, true, 0, 2}, Case{2, 2, 5, false, 2, 2}, Case{0, 6, 6, true, 0, 0},
                          Case{4, 3, 2, true, 2, 3}}) {
        SCOPED_TRACE(std::to_string(c.cards) + " cards, " + std::to_string(c.stored) + " stored, price " +
                     std::to_string(c.price));
        box->SetStoredCoins(c.stored);
        for (int i = 0; i < c.cards; ++i) {
            MakeCard("coin", {6.0f, 0.0f}).SetDefinition(ContentKind("coin"));
        }
        // The cards and the store were set up without the counter taking part, so it is told to
        // recount. After the spending below no such call is made, because the counter has to keep
        // itself right.
        counter.RefreshCounts();
        EXPECT_EQ(counter.CoinCount(), c.cards + c.stored);
        EXPECT_EQ(counter.TrySpendCoins(c.price), c.paid);
        EXPECT_EQ(static_cast<int>(CardsOf("coin").size()), c.cardsLeft);
        EXPECT_EQ(box->StoredCoins(), c.storedLeft);
        EXPECT_EQ(counter.CoinCount(), c.cardsLeft + c.storedLeft) << "the count is right at once";
        ClearTableExcept(box->OwnCard());
    }
}

TEST_F(CoinBoxTest, AShopTakesOnlyWhatItNeedsFromABoxAndAPaymentCancelsAPressOnIt) {
    engine::GameObject& object = harness.MakeObject("Shop", {8.0f, 0.0f, 0.0f});
    object.AddComponent<engine::BoxCollider2D>([](engine::BoxCollider2D& c) { c.size = {2.0f, 2.0f}; });
    auto& shop = object.AddComponent<game::ShopArea>([&](game::ShopArea& s) {
        s.coinDefinition = ContentKind("coin");
        s.cardPackPrefab = assets.Find<engine::Prefab>("pack");
        s.cardPackPrice = 4;
        s.resetPriceAfterPurchase = true;
    });
    harness.Step();

    box->SetStoredCoins(0);
    // The box leads the list although it is empty: it adds nothing and must not stop the two coins
    // behind it from paying, which leaves 4 - 2 = 2.
    std::vector<CardDraggable*> payment = {box->OwnCard()};
    for (int i = 0; i < 2; ++i) {
        CardDraggable& coin = MakeCard("coin", {-6.0f, 0.0f});
        coin.SetDefinition(ContentKind("coin"));
        payment.push_back(&coin);
    }
    EXPECT_TRUE(shop.TryInsertCoins(payment)) << "two coins pay, the empty box is skipped";
    EXPECT_EQ(shop.RemainingPrice(), 2);
    harness.Step();

    box->SetStoredCoins(10);
    // The press begins before the payment and is still held while the shop takes the money.
    harness.PointerDown(Position(*box->OwnCard()));
    EXPECT_TRUE(shop.TryInsertCoins({box->OwnCard()}));
    // The open price was 2, so 2 coins leave the store of 10 and the rest stays.
    EXPECT_EQ(box->StoredCoins(), 8);
    EXPECT_EQ(shop.RemainingPrice(), 4) << "paid in full: a pack, and the price starts again";
    EXPECT_EQ(scene.FindObjectsOfType<game::CardPackSpawner>().size(), 1u);
    // If the press were still alive, this release would count as a click and send coins flying.
    harness.PointerUp(Position(*box->OwnCard()));
    EXPECT_TRUE(CardsOf("coin").empty()) << "the payment ended the press: the release is no click";
    EXPECT_EQ(box->StoredCoins(), 8);
}

}  // namespace
