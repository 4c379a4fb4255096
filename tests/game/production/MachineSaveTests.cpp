/*
 * Saves a game with a stacker in the middle of a fetch and a coin box holding coins, launches the
 * game again from the same folder and checks that both return as they were. The fetch must also go
 * on from its saved time and end when the remainder has passed, not start over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/Prefab.h"
#include "game/cards/CardDraggable.h"
#include "game/flow/GameSceneManager.h"
#include "game/production/CoinBoxCard.h"
#include "game/production/StackerCard.h"
#include "game/save/SaveGameManager.h"
#include "tests/support/CardStacks.h"
#include "tests/support/GameContentFiles.h"
#include "tests/support/SavingGame.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/StartingTable.h"
#include "tests/support/TempFolder.h"

namespace {

using game::CardDraggable;
using game::CoinBoxCard;
using game::StackerCard;
using testing_support::SceneHarness;

class MachineSaveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(files.LoadAssets(assets)); }

    // The shipped game saving to the test's folder, past the start menu; an empty table when `freshGame`.
    std::unique_ptr<SceneHarness> Launch(bool freshGame) {
        return testing_support::LaunchSavingGame(folder.Path(), files, assets, freshGame, [](engine::Scene& s) {
            testing_support::TakePacksOffTheTable(s);
            for (CardDraggable* card : CardDraggable::LiveCards()) {
                card->Owner().SetActive(false);
                s.Destroy(card->Owner());
            }
        });
    }

    CardDraggable& Lay(engine::Scene& scene, const std::string& prefab, engine::Vec2 at) {
        return *assets.Find<engine::Prefab>(prefab)->Instantiate(scene, {at, 0.0f}, {}).GetComponent<CardDraggable>();
    }

    // Both launches of a test use this one folder, which is how the second finds the save written
    // by the first.
    testing_support::TempFolder folder;
    testing_support::GameContentFiles files = testing_support::GameContentFiles::Read();
    engine::AssetRegistry assets;
};

TEST_F(MachineSaveTest, AStackerMidFetchAndACoinBoxWithItsCoinsComeBackAfterAContinue) {
    float savedProgress = 0.0f;
    {
        // The first game lives only in this block and is gone before the second launch, so
        // whatever the resumed scene holds must have come from the save. Only the progress figure
        // is kept outside for comparison.
        auto game = Launch(true);
        engine::Scene& scene = game->GetScene();
        CardDraggable& root = Lay(scene, "card_bread_bottom", {-4.0f, -1.0f});
        CardDraggable& stacker = Lay(scene, "card_stacker", {-4.0f, -1.0f});
        stacker.RestoreStackConnection(&root);
        // A loose card of the same kind, which gives the stacker something to fetch.
        Lay(scene, "card_bread_bottom", {4.0f, -1.0f});
        CardDraggable& box = Lay(scene, "card_coin_box", {0.0f, -4.0f});
        box.Owner().GetComponent<CoinBoxCard>()->SetStoredCoins(7);
        // One frame to start and 44 of work give about 0.73 s, inside the range checked below.
        game->Step(45);
        auto* machine = stacker.Owner().GetComponent<StackerCard>();
        ASSERT_TRUE(machine->IsProcessing());
        savedProgress = machine->GetSaveProgress();
        ASSERT_GT(savedProgress, 0.5f);
        ASSERT_LT(savedProgress, 1.0f) << "the 2 s fetch is still under way";
        ASSERT_TRUE(game::SaveGameManager::Instance()->SaveNow(true))
            << game::SaveGameManager::Instance()->LastSaveRefusal();
    }
    auto resumed = Launch(false);
    ASSERT_TRUE(game::SaveGameManager::Instance()->HasLoadedSave());
    engine::Scene& scene = resumed->GetScene();
    auto boxes = scene.FindObjectsOfType<CoinBoxCard>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->StoredCoins(), 7);
    EXPECT_EQ(boxes[0]->storedCoinsText->text, "7");
    auto stackers = scene.FindObjectsOfType<StackerCard>();
    ASSERT_EQ(stackers.size(), 1u);
    CardDraggable* root = stackers[0]->OwnCard()->CardBelow();
    ASSERT_NE(root, nullptr) << "the stacker lies on its bread again";
    auto* flow = scene.FindObjectOfType<game::GameSceneManager>();
    ASSERT_NE(flow, nullptr);
    flow->ContinueGame();  // the start menu's continue button
    resumed->Step();
    ASSERT_TRUE(stackers[0]->IsProcessing());
    // Allows two frames of difference, since the step after continuing may already add time.
    EXPECT_NEAR(stackers[0]->GetSaveProgress(), savedProgress, 1.0f / 30.0f) << "the fetch goes on where it was";
    // With 0.73 s saved, about 76 frames remain; the three extra cover the rounding down and the
    // frame of completion. A fetch that started over would need 120 and fail the next check.
    resumed->Step(static_cast<int>((2.0f - savedProgress) * 60.0f) + 3);
    // The bread at the bottom, the stacker and the bread it fetched.
    EXPECT_EQ(root->TopCard()->StackCardCount(), 3) << "and ends in the time it had left";
}

}  // namespace
