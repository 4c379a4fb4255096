/*
 * Runs the game in a test scene, saves it to a temporary folder and launches again from that
 * folder to see what comes back. A test either plays a fresh game up to some state and has the
 * SaveGameManager write it, or writes a save file by hand and launches on that. The fixture's
 * folder carries the file from one run to the next, and Snapshot turns a scene into text so that
 * two runs compare as strings. Where a test has two runs, the first lives in a block of its own,
 * so its harness is gone before the next launch.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "engine/data/Prefab.h"
#include "game/cards/CameraController.h"
#include "game/cards/CardDraggable.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/flow/GameSceneManager.h"
#include "game/orders/CustomerOrderItemUI.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/packs/CardPackSpawner.h"
#include "game/packs/ShopArea.h"
#include "game/production/BeefDispenserCard.h"
#include "game/production/CardRemainingUses.h"
#include "game/production/CookedBeefCollectorCard.h"
#include "game/production/DrinkDispenserCard.h"
#include "game/save/SaveGameManager.h"
#include "game/save/SaveJson.h"
#include "tests/support/CardStacks.h"
#include "tests/support/GameContentFiles.h"
#include "tests/support/SavingGame.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/StartingTable.h"
#include "tests/support/TutorialSkip.h"
#include "tests/support/TempFolder.h"

namespace {

using game::CardDraggable;
using game::SaveGameManager;
using testing_support::SceneHarness;

// Everything a player would see of a game, as text: the cards in creation order with what they lie on,
// the customers, the clock and the camera.
std::string Snapshot(engine::Scene& scene) {
    std::ostringstream out;
    // Four significant digits are kept, so 12.3456 is written as 12.35 and tiny rounding
    // differences do not make two equal games look different.
    out.precision(4);
    std::vector<CardDraggable*> cards = CardDraggable::LiveCards();
    // Ids serve for ordering only and are not printed, so a resumed game whose cards have other
    // ids but the same order gives the same text.
    std::sort(cards.begin(), cards.end(), [](const CardDraggable* a, const CardDraggable* b) {
        return a->Owner().InstanceId() < b->Owner().InstanceId();
    });
    for (const CardDraggable* card : cards) {
        engine::Vec3 p = card->GetTransform().Position();
        // The card underneath is named by its place in the sorted list, so a card lying on the
        // second one prints 1. A card with nothing below it finds no match and prints -1.
        auto below = std::find(cards.begin(), cards.end(), card->CardBelow());
        out << card->Definition()->Id() << " at " << p.x << "," << p.y << " on "
            << (below == cards.end() ? -1 : below - cards.begin()) << "\n";
    }
    for (const game::CardPackSpawner* pack : scene.FindObjectsOfType<game::CardPackSpawner>()) {
        engine::Vec3 p = pack->GetTransform().Position();
        out << "pack " << pack->Owner().Name() << " at " << p.x << "," << p.y << " released "
            << pack->CaptureSaveData().generatedCardCount << "\n";
    }
    for (const game::ShopArea* shop : scene.FindObjectsOfType<game::ShopArea>()) {
        out << "shop " << shop->SaveId() << " asks " << shop->RemainingPrice() << "\n";
    }
    // A scene without an order panel, a clock or a camera lacks those lines, so a part that did
    // not come back shows as a difference from the earlier text. A customer whose item is null
    // gets colour -1.
    if (auto* orders = scene.FindObjectOfType<game::CustomerOrderPanelManager>()) {
        for (const game::ActiveOrderState& customer : orders->ActiveOrderStates()) {
            out << "customer " << customer.runtimeId << " " << customer.order->Title() << " slot "
                << customer.sellAreaSlotIndex << " colour "
                << (customer.item ? customer.item->AssignedColorIndex() : -1) << " patience " << customer.patienceRemainingTime << " of "
                << customer.patienceDuration << " paid so far " << customer.pendingProductSaleCoins << "\n";
        }
    }
    if (game::MoonYearProgressBar* clock = game::MoonYearProgressBar::Instance()) {
        out << "day " << clock->CurrentMoonYear() << " at " << clock->ElapsedSeconds() << "\n";
    }
    if (auto* camera = scene.FindObjectOfType<game::CameraController>()) {
        game::CameraSaveData view = camera->CaptureSaveData();
        out << "camera " << view.position.x << "," << view.position.y << " size " << view.orthographicSize
            << "\n";
    }
    return out.str();
}

// The card lying nearest the middle of the table, clear of the panels at the screen's edges.
CardDraggable* CardNearTheMiddle() {
    std::vector<CardDraggable*> cards = CardDraggable::LiveCards();
    // The squared distance from the origin orders the cards just as the distance would, without
    // taking a root.
    auto distance = [](const CardDraggable* card) {
        return card->GetTransform().Position().XY().SqrMagnitude();
    };
    auto nearest = std::min_element(
        cards.begin(), cards.end(),
        [&](const CardDraggable* a, const CardDraggable* b) { return distance(a) < distance(b); });
    // An empty table gives null, which callers check before they read a position.
    return nearest == cards.end() ? nullptr : *nearest;
}

class SaveGameTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so no test launches without
    // its assets.
    void SetUp() override { ASSERT_TRUE(files.LoadAssets(assets)); }

    // The shipped game in a scene of its own that saves to the test's folder; past the start menu, with
    // every kind of card laid out beside the starting pack and the tutorial done, when `freshGame`.
    std::unique_ptr<SceneHarness> Launch(bool freshGame) {
        // The harness is built from the fixture's own files and assets, so a test keeps it in a
        // local variable that ends before the fixture does.
        return testing_support::LaunchSavingGame(folder.Path(), files, assets, freshGame, [this](engine::Scene& s) {
            testing_support::SkipTutorial();
            testing_support::LayOutEveryKind(s, assets);
        });
    }

    // The save file once the write under way, if any, is complete, as every reader in the game sees it.
    std::string SaveText() const {
        // A write may still be under way when a save call returns, hence the wait before the file
        // is opened. Without a manager the file is read as it lies, and a missing file gives an
        // empty string.
        if (SaveGameManager* manager = SaveGameManager::Instance()) {
            manager->FinishWrite();
        }
        std::ifstream in(folder / SaveGameManager::DefaultSaveFileName);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // gtest builds a new fixture for each test, so tests do not see one another's saves, while two
    // launches within one test share this folder.
    testing_support::TempFolder folder;
    testing_support::GameContentFiles files = testing_support::GameContentFiles::Read();
    engine::AssetRegistry assets;
};

// A card is moved, a pack gives out one card and a shop takes one coin before the save, so the
// compared state differs from that of a fresh table. A resume that merely set up a new game would
// not match.
TEST_F(SaveGameTest, AGameSavedMidDayComesBackAsItWas) {
    std::string before;
    {
        auto game = Launch(true);
        // Snapshot prints the name of a pack's object, so the name is set here to the prefab's id
        // instead of being left to Instantiate.
        assets.Find<engine::Prefab>("pack_basic")
            ->Instantiate(game->GetScene(), {0.0f, -3.25f, 0.0f}, {})
            .SetName("pack_basic");
        game->Step(150);
        std::vector<CardDraggable*> cards = CardDraggable::LiveCards();
        ASSERT_GE(cards.size(), 2u);
        CardDraggable* moved = testing_support::LooseCard(cards.back()->Definition());
        ASSERT_NE(moved, nullptr);
        game->Drag(moved->GetTransform().Position().XY(), {1.5f, -2.5f});
        game->Step(60);
        // One card out of the starting pack, and one coin paid into the first shop.
        game::CardPackSpawner* pack = game->GetScene().FindObjectOfType<game::CardPackSpawner>();
        ASSERT_NE(pack, nullptr);
        engine::Vec2 packAt = pack->GetTransform().Position().XY();
        // Pressing and releasing at one spot is a click and not a drag. It makes the pack release
        // one card, and 90 frames give it 1.5 s to do so.
        game->PointerDown(packAt);
        game->PointerUp(packAt);
        game->Step(90);
        ASSERT_EQ(pack->GeneratedCardCount(), 1);
        std::vector<game::ShopArea*> shops = game->GetScene().FindObjectsOfType<game::ShopArea>();
        std::vector<CardDraggable*> coins = testing_support::CoinCards();
        ASSERT_FALSE(shops.empty());
        ASSERT_FALSE(coins.empty());
        // The price is read before the payment, so the test only relies on it falling by one and
        // not on what the first shop costs.
        int asked = shops.front()->RemainingPrice();
        game->Drag(coins.front()->GetTransform().Position().XY(),
                   shops.front()->GetTransform().Position().XY());
        game->Step(30);
        ASSERT_EQ(shops.front()->RemainingPrice(), asked - 1) << "one coin paid";
        ASSERT_NE(SaveGameManager::Instance(), nullptr);
        // No frame runs between the forced save and the snapshot, so the text describes the very
        // state that was written.
        ASSERT_TRUE(SaveGameManager::Instance()->SaveNow(true))
            << SaveGameManager::Instance()->LastSaveRefusal();
        before = Snapshot(game->GetScene());
    }
    auto resumed = Launch(false);
    ASSERT_TRUE(SaveGameManager::Instance()->HasLoadedSave());
    EXPECT_EQ(Snapshot(resumed->GetScene()), before);
}

// Three machines are saved part of the way through jobs of 2 s. The resumed game may neither
// restart a job nor finish it early, so progress is checked right after the load and results once
// the remaining time has passed.
TEST_F(SaveGameTest, MachinesSavedMidWorkGoOnFromWhereTheyWere) {
    struct Saved {
        float drink = 0.0f, beef = 0.0f, collector = 0.0f;
        int syrupUses = 0;
    } saved;
    // The transfer count is static and outlives a scene. It is cleared here so that the 1 expected
    // at the end can only come from this test.
    game::BeefDispenserCard::ResetRuntimeState();
    {
        auto game = Launch(true);
        // Switching off the cards that Launch laid out leaves the stacks built below as the ones
        // in play.
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            card->Owner().SetActive(false);
        }
        // Builds a stack from prefab ids, bottom card first, and returns its top card. Where the
        // result is used, the machine comes last in the list, so the caller gets the machine and
        // CardBelow on it leads to what feeds it.
        auto lay = [&](std::vector<const char*> prefabs, engine::Vec2 at) {
            std::vector<CardDraggable*> stack;
            for (const char* id : prefabs) {
                engine::GameObject& card = assets.Find<engine::Prefab>(id)->Instantiate(game->GetScene(), {at, 0.0f}, {});
                stack.push_back(card.GetComponent<CardDraggable>());
            }
            testing_support::LinkStack(stack);
            return stack.back();
        };
        CardDraggable* drink = lay({"card_cola_syrup", "card_drink_dispenser"}, {-8.0f, -3.0f});
        CardDraggable* beef = lay({"card_raw_beef", "card_raw_beef", "card_beef_dispenser"}, {-3.0f, -3.0f});
        // The empty pan is a place for dispensed beef, and the pan with the steak shares the
        // collector's x of 7, directly above it.
        lay({"card_frying_pan"}, {2.0f, 0.6f});
        lay({"card_frying_pan", "card_steak"}, {7.0f, 0.6f});
        CardDraggable* collector = lay({"card_cooked_beef_collector"}, {7.0f, -3.0f});
        // The dispenser lies on top, so the card below it is the syrup. Its uses are set to 3 to
        // give the check after the resume a known value.
        drink->CardBelow()->Owner().GetComponent<game::CardRemainingUses>()->SetRemainingUses(3);
        game->Step(75);  // 1.25 s into each machine's 2 s
        auto* drinkMachine = drink->Owner().GetComponent<game::DrinkDispenserCard>();
        auto* beefMachine = beef->Owner().GetComponent<game::BeefDispenserCard>();
        auto* collectorMachine = collector->Owner().GetComponent<game::CookedBeefCollectorCard>();
        ASSERT_TRUE(drinkMachine->IsProcessing());
        ASSERT_TRUE(beefMachine->IsProcessing());
        ASSERT_TRUE(collectorMachine->IsProcessing());
        saved = {drinkMachine->GetSaveProgress(), beefMachine->GetSaveProgress(),
                 collectorMachine->GetSaveProgress(), 3};
        // More than a second of progress makes a restart from zero stand out clearly against the
        // narrow tolerance used after the resume.
        ASSERT_GT(saved.drink, 1.0f);
        ASSERT_TRUE(SaveGameManager::Instance()->SaveNow(true)) << SaveGameManager::Instance()->LastSaveRefusal();
    }
    auto resumed = Launch(false);
    ASSERT_TRUE(SaveGameManager::Instance()->HasLoadedSave());
    resumed->Step();
    auto* drink = resumed->GetScene().FindObjectOfType<game::DrinkDispenserCard>();
    auto* beef = resumed->GetScene().FindObjectOfType<game::BeefDispenserCard>();
    auto* collector = resumed->GetScene().FindObjectOfType<game::CookedBeefCollectorCard>();
    ASSERT_TRUE(drink && beef && collector);
    // A resumed machine may have worked for anything from no frame to two by now. The check is
    // centred one frame past the saved value with a tolerance of one frame, so a saved 1.25
    // accepts about 1.25 to 1.283.
    constexpr float TwoFrames = 2.0f / 60.0f;
    EXPECT_NEAR(drink->GetSaveProgress(), saved.drink + TwoFrames / 2, TwoFrames / 2 + 1e-4f);
    EXPECT_NEAR(beef->GetSaveProgress(), saved.beef + TwoFrames / 2, TwoFrames / 2 + 1e-4f);
    EXPECT_NEAR(collector->GetSaveProgress(), saved.collector + TwoFrames / 2, TwoFrames / 2 + 1e-4f);
    // The machine must also find its source card again, since progress alone would not tell it
    // which syrup to use up.
    const CardDraggable* syrup = drink->ProcessingSourceCard();
    ASSERT_NE(syrup, nullptr);
    EXPECT_EQ(const_cast<CardDraggable*>(syrup)->Owner().GetComponent<game::CardRemainingUses>()->RemainingUses(),
              saved.syrupUses);
    // Once play goes on, the rest of each job takes what was left of its 2 s.
    resumed->GetScene().FindObjectOfType<game::GameSceneManager>()->ContinueGame();
    // With 1.25 s saved, 0.75 s remain, which is 45 frames, and three more allow for rounding. A
    // job begun afresh would need 120 frames and would still be unfinished.
    resumed->Step(static_cast<int>((2.0f - saved.drink) * 60.0f) + 3);
    EXPECT_EQ(game::BeefDispenserCard::SuccessfulTransferCount(), 1);
    // The stack was saved as syrup and dispenser, so a size of three shows that the finished job
    // added one card.
    EXPECT_EQ(testing_support::StackOf(*drink->OwnCard()).size(), 3u);
}

// LastWriteTime tells a write from no write, which the file's text cannot do when the content is
// the same. The waits of 70 and 130 frames last about 1.2 s and 2.2 s, longer than the second
// within which a change should be saved.
TEST_F(SaveGameTest, AnUnchangedGameIsNotWrittenAgainAndACarriedCardWaitsForItsDrop) {
    auto game = Launch(true);
    SaveGameManager& manager = *SaveGameManager::Instance();
    game->Step(70);
    ASSERT_FALSE(SaveText().empty()) << "the first autosave writes the game";
    game::MoonYearProgressBar::Instance()->PauseGame();
    // Pausing may itself cause a save, so these frames let it happen before the write time is
    // taken as the baseline.
    game->Step(70);
    double written = manager.LastWriteTime();
    std::string text = SaveText();
    game->Step(130);
    EXPECT_EQ(manager.LastWriteTime(), written) << "a paused, unchanged game is not written again";
    EXPECT_EQ(SaveText(), text);

    CardDraggable* card = CardNearTheMiddle();
    ASSERT_NE(card, nullptr);
    engine::Vec2 from = card->GetTransform().Position().XY();
    game->PointerDown(from);
    // The pointer moves but is not released, so the card stays in the hand through the next 130
    // frames.
    game->PointerMove(from + engine::Vec2{0.5f, 0.0f});
    // Cleared here so that the zero lines expected below cover the carrying alone: putting off a
    // save must not fill the log.
    game->Log().Clear();
    game->Step(130);
    EXPECT_EQ(manager.LastWriteTime(), written) << "nothing is saved while a card is carried";
    EXPECT_EQ(game->Log().Lines().size(), 0u);
    game->PointerUp(from + engine::Vec2{0.5f, 0.0f});
    game->Step(70);
    EXPECT_GT(manager.LastWriteTime(), written) << "the moved card is saved within a second";
}

// A forced save has to succeed while a card is in the hand, although an autosave waits for the
// drop. The file is parsed here and not resumed, and its card count must equal that of the live
// cards, so the carried one may not be left out.
TEST_F(SaveGameTest, AForcedSaveDuringADragKeepsTheCarriedCardsWhereTheyAre) {
    auto game = Launch(true);
    CardDraggable* card = CardNearTheMiddle();
    ASSERT_NE(card, nullptr);
    engine::Vec2 from = card->GetTransform().Position().XY();
    game->PointerDown(from);
    game->PointerMove(from + engine::Vec2{0.0f, 0.5f});
    // Confirms that the half-unit move really began a drag, as otherwise this would be an ordinary
    // save.
    ASSERT_TRUE(card->IsPartOfDraggedStack());
    EXPECT_TRUE(SaveGameManager::Instance()->SaveNow(true))
        << "a quit or a win during a drag is saved: " << SaveGameManager::Instance()->LastSaveRefusal();
    game::GameSaveData saved;
    std::string error;
    ASSERT_TRUE(game::SaveJson::Read(SaveText(), saved, error)) << error;
    EXPECT_EQ(saved.cards.size(), CardDraggable::LiveCards().size());
}

// Once the save is deleted, the manager must write nothing more in this scene. Autosaves get 200
// frames, about 3.3 s, in which to go wrong, and even a forced save is refused. The folder must
// list no files, so a backup may not stay behind either.
TEST_F(SaveGameTest, ANewGameDeletesTheSaveAndNothingWritesItBackBeforeTheReload) {
    auto game = Launch(true);
    game->Step(70);
    ASSERT_TRUE(SaveGameManager::Instance()->HasSaveFile());
    SaveGameManager::Instance()->DeleteSaveFile();
    game->Step(200);
    EXPECT_FALSE(SaveGameManager::Instance()->SaveNow(true));
    EXPECT_TRUE(SaveGameManager::Instance()->SaveFolderFiles().empty());
}

TEST_F(SaveGameTest, ADamagedSaveFallsBackToTheBackupAndAnUnreadableOneIsKeptAside) {
    {
        auto game = Launch(true);
        ASSERT_TRUE(SaveGameManager::Instance()->SaveNow(true));
        game->Step(10);
        // The second save is there so that an older copy exists as the backup which the next
        // launch falls back on.
        ASSERT_TRUE(SaveGameManager::Instance()->SaveNow(true));
    }
    // The text breaks off inside the card list, as a half-written file would.
    folder.Write(SaveGameManager::DefaultSaveFileName, "{\"saveVersion\": 1, \"cards\": [");
    {
        auto game = Launch(false);
        EXPECT_TRUE(SaveGameManager::Instance()->HasLoadedSave()) << "restored from the backup";
        EXPECT_TRUE(SaveGameManager::Instance()->UnusableSaveNotice().empty());
    }
    // This local hides the fixture's member of the same name for the rest of the test, while
    // Launch goes on using the member.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        files.push_back(entry.path().filename().string());
    }
    // The damaged file is moved aside under a numbered name and not thrown away, so its content
    // can still be looked at.
    EXPECT_NE(std::find(files.begin(), files.end(),
                        std::string(SaveGameManager::DefaultSaveFileName) + ".damaged-1"),
              files.end());
    // Now neither file can be read: the backup is not JSON and the save is empty. The game must
    // still launch, with nothing to continue and the manager's notice set.
    folder.Write(std::string(SaveGameManager::DefaultSaveFileName) + ".bak", "not json");
    folder.Write(SaveGameManager::DefaultSaveFileName, "");
    auto game = Launch(false);
    EXPECT_FALSE(SaveGameManager::Instance()->HasLoadedSave());
    EXPECT_FALSE(SaveGameManager::Instance()->CanContinueGame());
    EXPECT_EQ(SaveGameManager::Instance()->UnusableSaveNotice(),
              SaveGameManager::Instance()->unreadableSaveNotice);
}

// Each text is well-formed JSON and is turned down by a later check: the version, the scene's
// name, or a card kind that the game does not know. The logged warning has to name the right one
// of the three.
TEST_F(SaveGameTest, SavesThatCannotBeContinuedAreRefusedWithTheirReason) {
    struct Case {
        const char* save;
        const char* warning;
    };
    const Case cases[] = {
        {R"({"saveVersion": 2})", "[SaveGameManager] 存档不存在或版本无效，不能继续游戏。"},
        {R"({"saveVersion": 1, "sceneName": "elsewhere"})",
         "[SaveGameManager] 存档属于其他场景，不能继续游戏。"},
        {R"({"saveVersion": 1, "cards": [{"definitionId": "dragon_egg"}]})",
         "[SaveGameManager] 存档无效：找不到 CardDefinition，Save Id：dragon_egg"},
    };
    for (const Case& c : cases) {
        folder.Write(SaveGameManager::DefaultSaveFileName, c.save);
        auto game = Launch(false);
        EXPECT_TRUE(game->Log().Contains(engine::LogLevel::Warning, c.warning)) << c.save;
        EXPECT_FALSE(SaveGameManager::Instance()->HasLoadedSave()) << c.save;
        EXPECT_FALSE(SaveGameManager::Instance()->CanContinueGame()) << c.save;
    }
}

// Cards 0 and 1 lie on each other, 2 lies on itself, and 3 names index 9 in a list of six. Only
// the link from 5 to 4 is good. A bad link costs a card its place in a stack but never the card
// itself, so six cards must come back.
TEST_F(SaveGameTest, BadStackLinksRestoreTheCardsAsSingles) {
    folder.Write(SaveGameManager::DefaultSaveFileName, R"({"saveVersion": 1, "cards": [
        {"definitionId": "card.raw_beef", "belowCardIndex": 1, "position": {"x": -4, "y": 0, "z": 0}},
        {"definitionId": "card.raw_beef", "belowCardIndex": 0, "position": {"x": -2, "y": 0, "z": 0}},
        {"definitionId": "card.raw_beef", "belowCardIndex": 2, "position": {"x": 0, "y": 0, "z": 0}},
        {"definitionId": "card.raw_beef", "belowCardIndex": 9, "position": {"x": 2, "y": 0, "z": 0}},
        {"definitionId": "card.frying_pan", "position": {"x": 4, "y": 0, "z": 0}},
        {"definitionId": "card.raw_beef", "belowCardIndex": 4, "position": {"x": 6, "y": 0, "z": 0}}]})");
    auto game = Launch(false);
    ASSERT_TRUE(SaveGameManager::Instance()->HasLoadedSave());
    engine::LogCapture& log = game->Log();
    // Cards 2 and 3 have an index that is wrong by itself, so their warning names it. The indices
    // of 0 and 1 each look valid, and the fault shows only when the chain is followed, hence the
    // other message.
    for (const char* warning :
         {"[SaveGameManager] 检测到循环或断裂的牌堆关系，对应卡牌已作为单张卡恢复。索引：0",
          "[SaveGameManager] 检测到循环或断裂的牌堆关系，对应卡牌已作为单张卡恢复。索引：1",
          "[SaveGameManager] 卡牌堆叠索引无效，已作为单张卡恢复。索引：2，下方索引：2",
          "[SaveGameManager] 卡牌堆叠索引无效，已作为单张卡恢复。索引：3，下方索引：9"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, warning)) << warning;
    }
    std::vector<CardDraggable*> cards = CardDraggable::LiveCards();
    ASSERT_EQ(cards.size(), 6u);
    // Creation order matches the order in the file, so after sorting, position i holds card i of
    // the save.
    std::sort(cards.begin(), cards.end(), [](const CardDraggable* a, const CardDraggable* b) {
        return a->Owner().InstanceId() < b->Owner().InstanceId();
    });
    // Card 4 is left out because it is the lower half of the one good link.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(cards[i]->IsStacked()) << i;
    }
    EXPECT_EQ(cards[5]->CardBelow(), cards[4]) << "a good link is kept";
}

}  // namespace
