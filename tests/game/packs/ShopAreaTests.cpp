/*
 * Plays coin payments against a shop by dragging real stacks onto it and reading the price, the
 * label and the registered packs afterwards. Coins builds a stack, DropOnShop carries it over, and
 * the frame that follows lets the result settle before a test looks. The later fixture puts the
 * same shop behind a technology level and checks that hiding and showing it switches its parts
 * together. The shop's price carries over from one drop to the next within a test, so the order of
 * the drops matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/data/ContentLoader.h"
#include "engine/render/TextRenderer.h"
#include "game/areas/GarbageArea.h"
#include "game/areas/TransactionAreaSnap.h"
#include "game/orders/HoverInfoPanel.h"
#include "game/packs/ShopArea.h"
#include "game/packs/ShopHoverInformation.h"
#include "game/packs/ShopTechnologyVisibility.h"
#include "game/technology/TechnologyManager.h"
#include "tests/game/packs/PackTable.h"

namespace {

using engine::Vec2;
using game::CardDraggable;
using game::ShopArea;

// A shop of 2 x 2 units at (8, 0) selling the pack template for 4 coins.
class ShopAreaTest : public testing_support::PackTableTest {
protected:
    void SetUp() override {
        // The coin definition and the pack template looked up below are loaded by the base.
        PackTableTest::SetUp();
        engine::GameObject& object = harness.MakeObject("Shop", {8.0f, 0.0f, 0.0f});
        engine::GameObject& label = harness.MakeObject("NeedCoin");
        // The shop is not handed this label, so the label is put under it before the ShopArea is
        // added.
        label.GetTransform().SetParent(&object.GetTransform(), false);
        price = &label.AddComponent<engine::TextRenderer>();
        object.AddComponent<engine::BoxCollider2D>([](engine::BoxCollider2D& c) { c.size = {2.0f, 2.0f}; });
        // The definition and the template are set in the initialiser, so the shop has both before
        // its first frame.
        shop = &object.AddComponent<ShopArea>([&](ShopArea& s) {
            s.coinDefinition = ContentKind("coin");
            s.cardPackPrefab = assets.Find<engine::Prefab>("pack");
        });
        harness.Step();
    }

    // A stack of coins bottom to top on the left of the table, with `others` of other kinds on top.
    std::vector<CardDraggable*> Coins(int count, const std::vector<std::string>& others = {}) {
        std::vector<CardDraggable*> cards;
        auto add = [&](const std::string& kind) {
            CardDraggable& card = MakeCard(kind, {-6.0f, 0.0f});
            // The shop's coinDefinition and CardsOf both use the content-made definition, so the
            // card is switched to it; otherwise a card named "coin" would not count as one.
            card.SetDefinition(ContentKind(kind));
            // The first card has nothing below it; each later one is tied to the card before.
            // Coins(2, {"a"}) thus gives coin, coin, a, with index 0 at the bottom.
            if (!cards.empty()) {
                card.RestoreStackConnection(cards.back());
            }
            cards.push_back(&card);
        };
        for (int i = 0; i < count; ++i) {
            add("coin");
        }
        for (const std::string& kind : others) {
            // The fixture lets a kind pile on itself, so the mixed pair has to be allowed before
            // the stack is built.
            Allow("coin", kind);
            add(kind);
        }
        return cards;
    }

    // Carries the whole stack from its bottom card onto the shop's centre.
    void DropOnShop(const std::vector<CardDraggable*>& stack) {
        // Grabbing 0.6 above the centre takes the bottom card by its upper edge, so the cards on
        // it come along. Held by that point and released at y = 0.5, its centre ends at about y =
        // -0.1, well inside the shop's half height of 1.
        harness.Drag(stack.front()->GetTransform().Position().XY() + Vec2{0.0f, 0.6f}, {8.0f, 0.5f});
        harness.Step();
    }

    static int Packs() { return static_cast<int>(game::CardPackInteraction::RegisteredPacks().size()); }

    engine::TextRenderer* price = nullptr;
    ShopArea* shop = nullptr;
};

TEST_F(ShopAreaTest, PaymentsInInstalmentsBuyOnePackAndThePriceStartsAgainOrStaysSoldOut) {
    // The resetting round must come first: it ends with the price back at 4, which the second
    // round needs. The other way round the shop would already be sold out at 0.
    for (bool reset : {true, false}) {
        shop->resetPriceAfterPurchase = reset;
        // Purchases are counted in a static total that runs on between rounds, so the test
        // compares against a starting value.
        int purchases = ShopArea::CompletedCardPackPurchaseCount();
        int packs = Packs();
        ASSERT_EQ(shop->RemainingPrice(), 4);
        DropOnShop(Coins(3));
        EXPECT_EQ(shop->RemainingPrice(), 1);
        EXPECT_EQ(price->text, "1");
        EXPECT_EQ(Packs(), packs) << "no pack before the price is paid";
        EXPECT_TRUE(CardsOf("coin").empty());

        DropOnShop(Coins(1));
        EXPECT_EQ(Packs(), packs + 1);
        EXPECT_EQ(ShopArea::CompletedCardPackPurchaseCount(), purchases + 1);
        EXPECT_EQ(shop->RemainingPrice(), reset ? 4 : 0);
        EXPECT_EQ(price->text, reset ? "4" : "0");
        // The newest pack is the last one registered.
        game::CardPackInteraction* pack = game::CardPackInteraction::RegisteredPacks().back();
        EXPECT_NEAR(pack->GetTransform().Position().x, 8.0f, 1e-4f);
        EXPECT_NEAR(pack->GetTransform().Position().y, -1.5f, 1e-4f) << "1.5 below the shop";
        // Removing the pack brings the count back to where the round began and clears the spot
        // where the next one appears.
        scene.Destroy(pack->Owner());
        harness.Step();
    }
    // The second round left the price at 0. The refusal is checked twice, by asking the shop and
    // by a real drop that must leave both coins.
    std::vector<CardDraggable*> refused = Coins(2);
    EXPECT_FALSE(shop->CanAcceptPayment(refused)) << "sold out";
    DropOnShop(refused);
    EXPECT_EQ(CardsOf("coin").size(), 2u);
}

TEST_F(ShopAreaTest, CoinsArePaidFromTheTopDownAndASurplusStaysOnTheTable) {
    std::vector<CardDraggable*> stack = Coins(6);
    // Spent coins are destroyed, so raw pointers could not be tested afterwards; a Ref turns false
    // once its card is gone.
    std::vector<engine::Ref<CardDraggable>> refs(stack.begin(), stack.end());
    DropOnShop(stack);
    EXPECT_EQ(Packs(), 1);
    for (int i = 0; i < 6; ++i) {
        // Six coins against a price of 4 leave 6 - 4 = 2: indices 0 and 1 at the bottom stay, and
        // 2 to 5 are spent.
        EXPECT_EQ(static_cast<bool>(refs[static_cast<std::size_t>(i)]), i < 2) << "coin " << i << " from the bottom";
    }
    EXPECT_EQ(refs[0]->TopCard(), refs[1].Get()) << "the two left stay stacked";
}

TEST_F(ShopAreaTest, AStackWithAnythingButCoinsIsRefusedWhole) {
    // The four coins alone would pay the price exactly, so the refusal can come from nothing but
    // the "a" on top.
    std::vector<CardDraggable*> stack = Coins(4, {"a"});
    EXPECT_FALSE(shop->CanAcceptPayment(stack));
    DropOnShop(stack);
    EXPECT_EQ(shop->RemainingPrice(), 4);
    EXPECT_EQ(CardsOf("coin").size(), 4u);
    EXPECT_EQ(Packs(), 0);
}

TEST_F(ShopAreaTest, AShopOverTheBinTakesTheCoinsFirst) {
    engine::GameObject& bin = harness.MakeObject("Bin", {8.0f, 0.0f, 0.0f});
    // The bin has the shop's centre and size, so the drop hits both. A remaining price of 4 - 2 =
    // 2 shows that both coins went to the shop.
    bin.AddComponent<engine::BoxCollider2D>([](engine::BoxCollider2D& c) { c.size = {2.0f, 2.0f}; });
    bin.AddComponent<game::GarbageArea>(
        [&](game::GarbageArea& g) { g.coinPrefab = assets.Find<engine::Prefab>("card-coin"); });
    harness.Step();
    DropOnShop(Coins(2));
    EXPECT_EQ(shop->RemainingPrice(), 2);
}

TEST_F(ShopAreaTest, TheHoverTextTellsWhatIsStillToPayOrThatTheShopIsSoldOut) {
    auto& information = shop->Owner().AddComponent<game::ShopHoverInformation>();
    const std::string contents = "可能包含：";  // the pack template's spawner has no entries
    // The text is built anew on each call, so it follows the price: 4, then 4 - 3 = 1, then sold
    // out. The last holds because this shop does not reset its price after a purchase.
    EXPECT_EQ(information.BuildDescription(), "将4枚金币拖拽到此处以购买卡包！\n\n" + contents);
    DropOnShop(Coins(3));
    EXPECT_EQ(information.BuildDescription(), "将1枚金币拖拽到此处以购买卡包！\n\n" + contents);
    DropOnShop(Coins(1));
    EXPECT_EQ(information.BuildDescription(), "这家商店的卡包已经售罄。\n\n" + contents);
}

TEST_F(ShopAreaTest, ASavedRemainingPriceComesBackWithinTheFullPrice) {
    shop->shopId = "first_shop";
    DropOnShop(Coins(1));
    game::ShopSaveData saved = shop->CaptureSaveData();
    EXPECT_EQ(saved.shopId, "first_shop");
    EXPECT_EQ(saved.remainingPrice, 3);
    // The restored price is held between 0 and the full price of 4: 2 stays 2, 9 comes down to 4
    // and -1 goes up to 0. The label has to follow in each case.
    for (auto [stored, restored] : {std::pair{2, 2}, std::pair{9, 4}, std::pair{-1, 0}}) {
        shop->RestoreSaveData({"first_shop", stored});
        EXPECT_EQ(shop->RemainingPrice(), restored) << stored;
        EXPECT_EQ(price->text, std::to_string(restored));
    }
}

}  // namespace

// A shop behind a technology: hidden it takes no coins and nothing of it shows; once the level is
// reached every component comes back as it was, one switched off before staying off.
class ShopTechnologyVisibilityTest : public ShopAreaTest {
protected:
    void SetUp() override {
        ShopAreaTest::SetUp();
        std::vector<engine::ContentError> errors;
        ASSERT_TRUE(engine::ContentLoader::LoadAssets(
            {{"technologies.json",
              R"({"assets": [{"type": "TechnologyDefinition", "id": "cheese", "maxLevel": 3}]})"}},
            technologies, errors))
            << (errors.empty() ? "" : errors.front().ToString());
        technology = technologies.Find<game::TechnologyDefinition>("cheese");
        manager = &harness.MakeObject("Technology").AddComponent<game::TechnologyManager>();
        hover = &shop->Owner().AddComponent<game::ShopHoverInformation>();
        // Switched off before a gate exists, so the gate finds the label already off and must
        // leave it that way when the shop comes back.
        price->SetEnabled(false);
        harness.Step();
    }

    // The requirement is set in the initialiser, since the tests read the gate's state straight
    // after this call, with no frame in between.
    game::ShopTechnologyVisibility& Gate(bool requireTechnology, int requiredLevel) {
        return shop->Owner().AddComponent<game::ShopTechnologyVisibility>([&](game::ShopTechnologyVisibility& g) {
            g.requireTechnology = requireTechnology;
            g.requiredTechnology = technology;
            g.requiredLevel = requiredLevel;
        });
    }

    // The label is left out, because SetUp switched it off on purpose and the tests check it
    // separately.
    bool ShopShown() const {
        return shop->IsActiveAndEnabled() && hover->IsActiveAndEnabled() &&
               shop->Owner().GetComponent<engine::BoxCollider2D>()->IsActiveAndEnabled();
    }

    engine::AssetRegistry technologies;
    const game::TechnologyDefinition* technology = nullptr;
    game::TechnologyManager* manager = nullptr;
    game::ShopHoverInformation* hover = nullptr;
};

TEST_F(ShopTechnologyVisibilityTest, TheShopShowsFromItsLevelOnAndEveryPartComesBackAsItWas) {
    game::ShopTechnologyVisibility& gate = Gate(true, 2);
    EXPECT_FALSE(gate.IsVisible());
    EXPECT_FALSE(ShopShown());
    // A hidden shop also leaves the static list of areas, so code that walks the list does not
    // meet it.
    EXPECT_TRUE(std::ranges::find(ShopArea::AllAreas(), shop) == ShopArea::AllAreas().end());
    DropOnShop(Coins(1));
    EXPECT_EQ(shop->RemainingPrice(), 4) << "a hidden shop takes no coins";

    struct Case {
        int level;
        bool shown;
    };
    // Raised through the level-changed event: the shop follows at once, before its next poll.
    for (Case c : {Case{1, false}, Case{2, true}, Case{3, true}, Case{1, false}, Case{2, true}}) {
        // With a required level of 2, level 1 hides the shop and levels 2 and 3 show it. Going
        // back to 1 hides it again, and the closing 2 leaves it shown for the drop below.
        manager->SetTechnologyLevel(technology, c.level, true);
        EXPECT_EQ(gate.IsVisible(), c.shown) << c.level;
        EXPECT_EQ(ShopShown(), c.shown) << c.level;
        EXPECT_FALSE(price->Enabled()) << "the label was off before the shop was hidden";
    }
    // Only the new coin pays, 4 - 1 = 3; the one dropped while the shop was hidden is not counted
    // later.
    DropOnShop(Coins(1));
    EXPECT_EQ(shop->RemainingPrice(), 3) << "shown again, the shop takes coins";
}

TEST_F(ShopTechnologyVisibilityTest, WithoutTheRequirementOrWithoutAManagerTheShopFollowsTheRule) {
    game::ShopTechnologyVisibility& open = Gate(false, 1);
    EXPECT_TRUE(open.IsVisible());
    EXPECT_TRUE(ShopShown());
    // The first gate goes before another is added, so that two of them never steer the same shop.
    // The frame completes both removals, and `manager` must not be used after it.
    scene.Destroy(open);
    scene.Destroy(manager->Owner());
    harness.Step();
    game::ShopTechnologyVisibility& gated = Gate(true, 1);
    EXPECT_FALSE(gated.IsVisible()) << "no manager: the requirement is not met";
    EXPECT_FALSE(ShopShown());
}

// A level set without announcement (a reset of the tree) is caught by the next poll.
TEST_F(ShopTechnologyVisibilityTest, ALevelSetQuietlyIsFoundByThePoll) {
    game::ShopTechnologyVisibility& gate = Gate(true, 1);
    // The false keeps the change quiet, so the gate still shows its old state until it polls.
    manager->SetTechnologyLevel(technology, 1, false);
    EXPECT_FALSE(gate.IsVisible());
    // Rounded up to whole frames, plus one to be past the poll: an interval of 0.25 s at 60 frames
    // a second gives 15 + 1 = 16.
    harness.Step(static_cast<int>(std::ceil(gate.refreshInterval / harness.frameTime)) + 1);
    EXPECT_TRUE(gate.IsVisible());
    EXPECT_TRUE(ShopShown());
}

// The technology screen holds the table: the shop under the pointer is not hovered until it closes.
TEST_F(ShopTechnologyVisibilityTest, NoHoverWhileTheTechnologyScreenIsOpen) {
    harness.PointerMove({8.0f, 0.0f});
    ASSERT_TRUE(hover->IsHovered());
    manager->ShowPanel();
    harness.Step();
    EXPECT_FALSE(hover->IsHovered()) << "opening the screen ends the hover";
    // Still over the shop, so a fresh pointer move must not bring the hover back while the screen
    // is open.
    harness.PointerMove({8.2f, 0.1f});
    EXPECT_FALSE(hover->IsHovered());
    manager->HidePanel();
    harness.Step();
    // The hover returns without another pointer move, as the pointer never left the shop.
    EXPECT_TRUE(hover->IsHovered());
}

// A shop with a snap pulls in a coin stack it would take, rests it at its centre plus the offset, and is
// paid on release; a stack it refuses never snaps and pays nothing.
TEST_F(ShopAreaTest, ACoinStackSnapsToTheShopAndPaysOnReleaseAndARefusedStackDoesNot) {
    auto& snap = shop->Owner().AddComponent<game::TransactionAreaSnap>(
        [](game::TransactionAreaSnap& s) { s.snapOffset = {0.0f, -0.3f}; });
    harness.Step();
    struct Case {
        std::vector<std::string> others;
        bool snaps;
        int remainingAfter;
    };
    // The first stack brings the price to 4 - 3 = 1. The second also has coins enough for what is
    // left, so it is refused for its "a" alone, and the price stays at 1.
    for (const Case& c : {Case{{}, true, 1}, Case{{"a"}, false, 1}}) {
        std::vector<CardDraggable*> stack = Coins(3, c.others);
        Vec2 from = stack.front()->GetTransform().Position().XY() + Vec2{0.0f, 0.6f};
        harness.PointerDown(from);
        // Moved in ten equal parts, so the stack is dragged across the table and not set down by
        // one jump; the last part ends exactly at (8.6, 0.4).
        for (int i = 1; i <= 10; ++i) {
            harness.PointerMove(from + (Vec2{8.6f, 0.4f} - from) * (static_cast<float>(i) / 10.0f));
        }
        harness.Step(6);  // longer than the 0.08 s glide
        harness.PointerMove({8.6f, 0.4f});
        EXPECT_EQ(stack.front()->SnappedTransactionArea(), c.snaps ? &snap : nullptr);
        if (c.snaps) {
            // Held by its grab point without a snap, the card would rest near (8.6, -0.2). The
            // shop's centre plus the offset gives (8.0, -0.3).
            EXPECT_NEAR(Position(*stack.front()).x, 8.0f, 1e-4f);
            EXPECT_NEAR(Position(*stack.front()).y, -0.3f, 1e-4f);
        }
        harness.PointerUp({8.6f, 0.4f});
        harness.Step();
        EXPECT_EQ(shop->RemainingPrice(), c.remainingAfter);
    }
}
