/*
 * Loads the game's own content files and scene and checks what a player meets at the very start:
 * the opening pack, its cards, and whether a first burger can pay for the first shop's pack. SetUp
 * fills the asset registry before the scene, which is loaded against it, then skips the tutorial
 * and runs a frame. The tests read the static lists of packs, live cards and shops, so they see
 * what that load left there.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/cards/CardDraggable.h"
#include "game/flow/GameSceneManager.h"
#include "game/packs/CardPackInteraction.h"
#include "game/packs/ShopArea.h"
#include "game/packs/StackedCardPackMarker.h"
#include "tests/support/GameContentFiles.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/StartingTable.h"
#include "tests/support/TutorialSkip.h"

namespace {

using game::CardDefinition;

class PackContentTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        files = testing_support::GameContentFiles::Read();
        ASSERT_TRUE(files.LoadAssets(assets));
        // Set ahead of LoadScene, so the flag already holds while the scene's objects come up.
        game::GameSceneManager::startFreshGameAfterSceneReload = true;
        ASSERT_TRUE(files.LoadScene(scene, assets));
        testing_support::SkipTutorial();
        harness.Step();
    }

    int Price(const std::string& kind) { return assets.Find<CardDefinition>(kind)->SellPrice(); }

    testing_support::GameContentFiles files;
    engine::AssetRegistry assets;
};

TEST_F(PackContentTest, TheTableOpensWithTheBlackPackWhichHoldsAKitchenAndTheFirstBurger) {
    ASSERT_EQ(game::CardPackInteraction::RegisteredPacks().size(), 1u);
    EXPECT_EQ(game::CardPackInteraction::RegisteredPacks().front()->displayName, "黑色卡包");
    EXPECT_TRUE(game::StackedCardPackMarker::HasAnyActive()) << "an unopened pack is a way forward";
    EXPECT_TRUE(game::CardDraggable::LiveCards().empty()) << "nothing else lies on the table";

    testing_support::OpenEveryPack(harness);
    std::map<std::string, int> kinds;
    for (game::CardDraggable* card : game::CardDraggable::LiveCards()) {
        ++kinds[card->Definition()->Id()];
    }
    // Whole maps are compared, so a kind too many fails just as a wrong count does; six cards in
    // all.
    EXPECT_EQ(kinds, (std::map<std::string, int>{
                         {"stove", 1}, {"frying_pan", 1}, {"raw_beef", 2}, {"bread_top", 1}, {"bread_bottom", 1}}));
}

TEST_F(PackContentTest, TheFirstBurgersPayForTheFirstShopsPack) {
    std::map<std::string, game::ShopArea*> shops;
    for (const engine::Ref<game::ShopArea>& shop : game::ShopArea::AllAreas()) {
        shops[shop->Title()] = shop.Get();
    }
    // The map is keyed by title, so two shops with the same title would count as one here. The
    // titles are asserted next because operator[] would insert a null pointer for a missing one.
    ASSERT_EQ(shops.size(), 2u);
    ASSERT_TRUE(shops.count("商店1") && shops.count("商店2"));
    // A plain burger of three cards pays its cards and a tip of 2.
    int firstReward = Price("bread_bottom") + Price("steak") + Price("bread_top") + 2;
    // If the three cards sold for 1, 3 and 1, the reward would be 1 + 3 + 1 + 2 = 7 and any price
    // up to 7 would pass.
    EXPECT_LE(shops["商店1"]->RemainingPrice(), firstReward);
    EXPECT_TRUE(shops["商店1"]->resetPriceAfterPurchase) << "the basic shop sells again and again";
    for (const CardDefinition* kind : assets.All<CardDefinition>()) {
        if (kind->Type() == game::CardType::Ingredient) {
            EXPECT_TRUE(kind->CanDiscard()) << kind->Id();
        }
    }
}

}  // namespace
