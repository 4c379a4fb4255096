/*
 * Checks that what reaches the disk is a whole and current save, first with SaveWriter alone and
 * then with a launched game. An autosave starts a write during a frame, and FinishWrite waits for
 * it and tells whether it succeeded, while SaveNow(true) does its own waiting. The tests step
 * until an autosave has started, then compare its file with a waited save, interrupt it, or make
 * it fail. SaveGameManager and the clock are reached through single instances, so each case's game
 * is destroyed before the next is launched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/data/Prefab.h"
#include "game/cards/CardDraggable.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/packs/CardPackSpawner.h"
#include "game/packs/ShopArea.h"
#include "game/save/SaveGameManager.h"
#include "game/save/SaveJson.h"
#include "game/save/SaveWriter.h"
#include "tests/support/CardStacks.h"
#include "tests/support/GameContentFiles.h"
#include "tests/support/SavingGame.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/StartingTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TutorialSkip.h"

namespace {

using game::CardDraggable;
using game::GameSaveData;
using game::SaveGameManager;
using testing_support::SceneHarness;

// Binary mode keeps the bytes as they are, so comparisons are exact. A file that cannot be opened
// reads as an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text with its time of writing blanked, so that two writes of the same game compare equal.
std::string WithoutWriteTime(std::string text) {
    const std::string key = "\"savedAtUtcTicks\": ";
    // Only the digits after the key are replaced, so a time of 638 followed by a comma becomes 0
    // and the comma stays. A text without the key comes back unchanged.
    size_t at = text.find(key);
    if (at != std::string::npos) {
        size_t end = text.find_first_not_of("0123456789", at + key.size());
        text.replace(at + key.size(), end - at - key.size(), "0");
    }
    return text;
}

// Runs one write from Start to Collect for each record and compares the file with the text
// SaveJson makes of the same record on the test's own thread.
TEST(SaveWriter, WritesOnItsThreadExactlyWhatTheSaveTextIsAndHandsTheRecordBack) {
    struct Case {
        const char* name;
        std::function<void(GameSaveData&)> fill;
    };
    const Case cases[] = {
        {"an empty game", [](GameSaveData&) {}},
        {"odd text and extreme numbers",
         [](GameSaveData& data) {
             // Quotes, a backslash, line breaks and a control character all need escaping in JSON,
             // next to characters of several bytes each.
             data.sceneName = "厨房 \"主\" \\ 场景\n\t\x01";
             data.savedAtUtcTicks = std::numeric_limits<std::int64_t>::max();
             game::CardSaveData card;
             // The byte C3 opens a two-byte UTF-8 character, but 28 cannot continue one. The file
             // only has to match SaveJson's own text, so the test does not settle how such bytes
             // are written.
             card.definitionId = std::string("bad utf-8 \xC3\x28 end");
             card.position = {-0.0f, 1e-30f, std::numeric_limits<float>::max()};
             card.rotation = {0.1f, 0.2f, 0.3f, 0.9f};
             card.fryerProgress = 1.0f / 3.0f;
             card.belowCardIndex = std::numeric_limits<int>::min();
             data.cards.push_back(card);
             data.tasks.completedTaskIds = {"", "任务一", "a\"b"};
             // The order sits in an optional inside an optional, so the outer one must be filled
             // before the inner one can be reached.
             data.orders.pendingReplacement.emplace();
             data.orders.pendingReplacement->completedOrder.emplace();
             data.orders.pendingReplacement->completedOrder->title = "汉堡";
         }},
        {"a spilled table of three thousand cards",
         [](GameSaveData& data) {
             // The fixed seed gives the same table on each run of a build.
             std::mt19937 random(11);
             std::uniform_real_distribution<float> spread(-9.5f, 9.5f);
             for (int i = 0; i < 3000; ++i) {
                 game::CardSaveData card;
                 card.definitionId = i % 3 ? "card.raw_beef" : "card.bread_bottom";
                 card.position = {spread(random), spread(random), 0.0f};
                 // Makes stacks of four: card 0 has nothing below it, 1 lies on 0, 2 on 1, 3 on 2,
                 // and card 4 starts the next stack.
                 card.belowCardIndex = i % 4 ? i - 1 : -1;
                 card.stackerProgress = spread(random);
                 data.cards.push_back(card);
             }
             data.shops = {{"cheese_shop", 3}, {"basic_shop", 0}};
         }},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        GameSaveData data;
        c.fill(data);
        game::SaveFileStore store(folder.Path().string(), "save.json");
        game::SaveWriter writer;
        EXPECT_FALSE(writer.IsBusy()) << c.name;
        writer.Start(store, data);
        // The writer counts as busy until Collect, even if its thread has already finished;
        // otherwise this check would depend on timing.
        EXPECT_TRUE(writer.IsBusy()) << c.name;
        // Collect waits for the thread, so the file can be read straight afterwards.
        game::SaveWriter::Outcome outcome = writer.Collect();
        EXPECT_FALSE(writer.IsBusy()) << c.name;
        ASSERT_TRUE(outcome.written) << c.name << ": " << outcome.error;
        EXPECT_EQ(ReadText(folder.Path() / "save.json"), game::SaveJson::Write(data, true)) << c.name;
        EXPECT_TRUE(outcome.data == data) << c.name << ": the record comes back as it went";
        EXPECT_EQ(store.Files(), std::vector<std::string>{"save.json"}) << c.name << ": no temporary file left";
    }
}

// Holds the save folder and the loaded content for the games a test launches. Those games are
// locals of the tests and are gone before these members are destroyed.
class AutosaveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(files.LoadAssets(assets)); }

    // The shipped game past the start menu with the tutorial done, saving to the test's folder, on the
    // table `layOut` prepares.
    std::unique_ptr<SceneHarness> Launch(const std::function<void(engine::Scene&)>& layOut) {
        // The tutorial is skipped before the table is laid out, and an empty layOut leaves the
        // starting table as it is.
        return testing_support::LaunchSavingGame(folder.Path(), files, assets, true, [&](engine::Scene& s) {
            testing_support::SkipTutorial();
            if (layOut) {
                layOut(s);
            }
        });
    }

    // Cards dropped at random over the table, every fourth on the one before.
    void Spill(engine::Scene& scene, int count) {
        // The fixed seed repeats the same spill. The position below is a braced list, which is
        // evaluated from left to right, so x draws its number before y.
        std::mt19937 random(5);
        std::uniform_real_distribution<float> x(-9.0f, 9.0f), y(-4.5f, 0.5f);
        const char* kinds[] = {"card_raw_beef", "card_bread_bottom", "card_cheese", "card_frying_pan"};
        CardDraggable* previous = nullptr;
        for (int i = 0; i < count; ++i) {
            CardDraggable* card = assets.Find<engine::Prefab>(kinds[i % 4])
                                      ->Instantiate(scene, {x(random), y(random), 0.0f}, {})
                                      .GetComponent<CardDraggable>();
            // With the kinds taken in turn this puts each frying pan on the cheese made just
            // before it. 400 cards therefore give 100 such pairs and 200 loose cards.
            if (i % 4 == 3) {
                testing_support::LinkStack({previous, card});
            }
            previous = card;
        }
    }

    // Steps frame by frame until an autosave hands its write over; false when none does in two seconds.
    static bool StepUntilAnAutosaveStarts(SceneHarness& game) {
        // 120 frames are two seconds at 60 frames a second. On true the write is still
        // uncollected, and the caller decides what happens to it.
        for (int frame = 0; frame < 120; ++frame) {
            game.Step();
            if (SaveGameManager::Instance()->IsWriting()) {
                return true;
            }
        }
        return false;
    }

    std::filesystem::path MainFile() const { return folder.Path() / SaveGameManager::DefaultSaveFileName; }

    testing_support::TempFolder folder;
    testing_support::GameContentFiles files = testing_support::GameContentFiles::Read();
    engine::AssetRegistry assets;
};

// Each case lays out or plays a table, lets an autosave write it, and has a waited save write the
// same table again. The two texts may differ only in their time of writing, and the first is then
// read back and compared with the scene.
TEST_F(AutosaveTest, AnAutosavesFileIsAWaitedSavesFileAndListsThePacksAndShopsTheSceneHolds) {
    struct Case {
        const char* name;
        std::function<void(engine::Scene&)> layOut;
        std::function<void(SceneHarness&)> play;
    };
    const Case cases[] = {
        {"the starting table", nullptr, nullptr},
        {"every kind of card laid out", [this](engine::Scene& s) { testing_support::LayOutEveryKind(s, assets); },
         nullptr},
        {"a pack opened once, a second pack, a shop part paid and a pack hidden",
         nullptr,
         [this](SceneHarness& game) {
             engine::Scene& scene = game.GetScene();
             // The saved prefabId is later compared with the object's name, so packs made by hand
             // are given their prefab's name.
             assets.Find<engine::Prefab>("pack_basic")->Instantiate(scene, {4.0f, -3.0f, 0.0f}, {}).SetName("pack_basic");
             engine::GameObject& hidden =
                 assets.Find<engine::Prefab>("pack_vegetables")->Instantiate(scene, {-4.0f, -3.0f, 0.0f}, {});
             hidden.SetName("pack_vegetables");
             // The later search for packs passes over inactive objects, so the counts agree only
             // if the save leaves this pack out.
             hidden.SetActive(false);
             game::CardPackSpawner* first = scene.FindObjectOfType<game::CardPackSpawner>();
             // A failed ASSERT in here leaves only this lambda, and the test goes on with the
             // table as it stands.
             ASSERT_NE(first, nullptr);
             engine::Vec2 at = first->GetTransform().Position().XY();
             game.PointerDown(at);
             game.PointerUp(at);
             // One click opens the pack, and a second and a half follow before anything else is
             // changed.
             game.Step(90);
             std::vector<game::ShopArea*> shops = scene.FindObjectsOfType<game::ShopArea>();
             ASSERT_FALSE(shops.empty());
             // One less than the full price is still owed, so the shop counts as part paid.
             shops.front()->RestoreSaveData({shops.front()->SaveId(), shops.front()->FullPrice() - 1});
         }},
        {"three hundred spilled cards", [this](engine::Scene& s) { Spill(s, 300); }, nullptr},
    };
    for (const Case& c : cases) {
        auto game = Launch(c.layOut);
        if (c.play) {
            c.play(*game);
        }
        // Paused on a settled table, nothing changes between the autosave's frame and the waited save;
        // a shop's price changed makes the game differ from its last write.
        game->Step(240);
        SaveGameManager& manager = *SaveGameManager::Instance();
        game::MoonYearProgressBar::Instance()->PauseGame();
        // An autosave may have started while the table settled. Collecting it here means that the
        // next write seen is the one caused by the price change; the result is ignored because
        // there may have been none.
        manager.FinishWrite();
        game::ShopArea* shop = game->GetScene().FindObjectOfType<game::ShopArea>();
        ASSERT_NE(shop, nullptr);
        // Picks a price that surely differs from the present one: 5 becomes 1, and 1 becomes 2.
        shop->RestoreSaveData({shop->SaveId(), shop->RemainingPrice() > 1 ? 1 : 2});
        ASSERT_TRUE(StepUntilAnAutosaveStarts(*game)) << c.name << ": " << manager.LastSaveRefusal();
        ASSERT_TRUE(manager.FinishWrite()) << c.name << ": " << manager.LastSaveRefusal();
        // Must be read before SaveNow, which writes to the same file.
        std::string autosaved = ReadText(MainFile());
        ASSERT_TRUE(manager.SaveNow(true)) << c.name << ": " << manager.LastSaveRefusal();
        EXPECT_EQ(WithoutWriteTime(autosaved), WithoutWriteTime(ReadText(MainFile()))) << c.name;

        GameSaveData saved;
        std::string error;
        ASSERT_TRUE(game::SaveJson::Read(autosaved, saved, error)) << c.name << ": " << error;
        engine::Scene& scene = game->GetScene();
        std::vector<game::CardPackSpawner*> packs = scene.FindObjectsOfType<game::CardPackSpawner>();
        // The save lists packs by ascending instance id, while the search promises no such order.
        // Sorting lets the entries be compared one by one.
        std::sort(packs.begin(), packs.end(), [](const auto* a, const auto* b) {
            return a->Owner().InstanceId() < b->Owner().InstanceId();
        });
        ASSERT_EQ(saved.cardPacks.size(), packs.size()) << c.name << ": every pack on the table, none hidden";
        for (size_t i = 0; i < packs.size(); ++i) {
            EXPECT_EQ(saved.cardPacks[i].prefabId, packs[i]->Owner().Name()) << c.name << " " << i;
            EXPECT_EQ(saved.cardPacks[i].generatedCardCount, packs[i]->GeneratedCardCount()) << c.name << " " << i;
        }
        std::vector<std::string> shopIds;
        // Passing true takes in inactive shops as well. Both id lists are sorted below, so the
        // order in the save does not matter here.
        for (const game::ShopArea* shop : scene.FindObjectsOfType<game::ShopArea>(true)) {
            shopIds.push_back(shop->SaveId());
        }
        std::sort(shopIds.begin(), shopIds.end());
        std::vector<std::string> savedShopIds;
        for (const game::ShopSaveData& shop : saved.shops) {
            savedShopIds.push_back(shop.shopId);
        }
        EXPECT_EQ(savedShopIds, shopIds) << c.name << ": every shop, the ones not yet shown too";
        // Without true the search finds only active shops. If both counts were equal, the check
        // above would prove nothing about hidden ones.
        EXPECT_GT(shopIds.size(), scene.FindObjectsOfType<game::ShopArea>().size())
            << c.name << ": the table holds a shop not shown yet";
        EXPECT_EQ(saved.cards.size(), CardDraggable::LiveCards().size()) << c.name;
    }
}

// Each case acts right after an autosave has started and returns the number of cards the file must
// hold. Whatever interrupts the write has to wait for it first, because a write running on could
// leave a partial file or bring back a deleted one.
TEST_F(AutosaveTest, AWriteUnderWayIsFinishedWholeBeforeAnythingElseTouchesTheFile) {
    struct Case {
        const char* name;
        // Does what interrupts the write; the cards the save must then hold, or -1 for no save at all.
        std::function<int(std::unique_ptr<SceneHarness>&)> interrupt;
    };
    const Case cases[] = {
        {"the program quits",
         [](std::unique_ptr<SceneHarness>& game) {
             // Only the quit event is raised; the game object lives on, so the manager can still
             // be asked whether it is writing.
             game->GetScene().Service<engine::Application>().quitting.Invoke();
             return static_cast<int>(CardDraggable::LiveCards().size());
         }},
        {"the scene is torn down",
         [](std::unique_ptr<SceneHarness>& game) {
             // Counted before the reset, since the cards go away with the scene.
             int cards = static_cast<int>(CardDraggable::LiveCards().size());
             game.reset();
             return cards;
         }},
        {"the save is loaded",
         [](std::unique_ptr<SceneHarness>& game) {
             // Loading replaces the table with what the file holds, so the unfinished write must
             // be complete by then. An equal count before and after shows that no card was lost.
             int cards = static_cast<int>(CardDraggable::LiveCards().size());
             EXPECT_TRUE(SaveGameManager::Instance()->LoadNow());
             EXPECT_EQ(static_cast<int>(CardDraggable::LiveCards().size()), cards);
             game->Step();
             return cards;
         }},
        {"a save is asked for",
         [](std::unique_ptr<SceneHarness>&) {
             // The write under way is finished first and the new save follows it, so two writes do
             // not share the temporary file.
             EXPECT_TRUE(SaveGameManager::Instance()->SaveNow(true));
             return static_cast<int>(CardDraggable::LiveCards().size());
         }},
        {"a new game deletes the save",
         [](std::unique_ptr<SceneHarness>&) {
             SaveGameManager::Instance()->DeleteSaveFile();
             return -1;
         }},
    };
    for (const Case& c : cases) {
        // Clears the previous case's files, so that an old save cannot be loaded or taken for this
        // case's result.
        std::filesystem::remove_all(folder.Path());
        auto game = Launch([this](engine::Scene& s) { Spill(s, 400); });
        ASSERT_TRUE(StepUntilAnAutosaveStarts(*game)) << c.name;
        int cards = c.interrupt(game);
        // In the torn-down case there is no game left, and so no manager to ask.
        if (game) {
            EXPECT_FALSE(SaveGameManager::Instance()->IsWriting()) << c.name;
        }
        std::vector<std::string> left;
        std::error_code noFolder;
        // With an error code the iterator of a missing folder is simply empty instead of throwing,
        // which suits a case that leaves nothing behind.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path(), noFolder)) {
            left.push_back(entry.path().filename().string());
        }
        if (cards < 0) {
            EXPECT_TRUE(left.empty()) << c.name << ": nothing is written back after the deletion";
            continue;
        }
        EXPECT_EQ(std::count(left.begin(), left.end(), std::string(SaveGameManager::DefaultSaveFileName) + ".tmp"), 0)
            << c.name;
        GameSaveData saved;
        std::string error;
        ASSERT_TRUE(game::SaveJson::Read(ReadText(MainFile()), saved, error)) << c.name << ": " << error;
        EXPECT_EQ(static_cast<int>(saved.cards.size()), cards) << c.name;
    }
}

// Runs the same failure through both ways of saving. The reason, the log entry, the untouched old
// file and the later retry must be the same for each.
TEST_F(AutosaveTest, AFailedWriteIsReportedAsAnErrorKeepsTheOldFileAndIsTriedAgain) {
    struct Case {
        const char* name;
        bool waited;
    };
    for (const Case& c : {Case{"an autosave", false}, Case{"a waited save", true}}) {
        std::filesystem::remove_all(folder.Path());
        auto game = Launch(nullptr);
        SaveGameManager& manager = *SaveGameManager::Instance();
        // Gives the failure a complete earlier save to preserve.
        ASSERT_TRUE(manager.SaveNow(true)) << manager.LastSaveRefusal();
        std::string old = ReadText(MainFile());
        // Paused, the game stays as the failed write would have left it: only the failure makes the
        // next autosave write it.
        game::MoonYearProgressBar::Instance()->PauseGame();
        game::ShopArea* shop = game->GetScene().FindObjectOfType<game::ShopArea>();
        ASSERT_NE(shop, nullptr);
        // Makes the table differ from the file, so there is something to write and the later text
        // can be told from the old one.
        shop->RestoreSaveData({shop->SaveId(), shop->RemainingPrice() > 1 ? 1 : 2});
        game->Step(5);
        std::filesystem::path blocker = MainFile().string() + ".tmp";
        // A save is first written under the .tmp name, and a folder of that name cannot be opened
        // as a file. The main file is therefore not reached.
        std::filesystem::create_directory(blocker);
        // Start-up messages are dropped, so the error found below belongs to this write.
        game->Log().Clear();
        bool written = true;
        if (c.waited) {
            written = manager.SaveNow(true);
        } else {
            // A failure on the writer's thread comes to light only when the write is collected, so
            // the autosave's result is taken from FinishWrite, while SaveNow returns its own.
            ASSERT_TRUE(StepUntilAnAutosaveStarts(*game)) << c.name;
            written = manager.FinishWrite();
        }
        EXPECT_FALSE(written) << c.name;
        // The last words are the system's own text for opening a folder as a file.
        const std::string reason = "cannot open " + blocker.string() + ": Is a directory";
        EXPECT_EQ(manager.LastSaveRefusal(), reason) << c.name;
        EXPECT_TRUE(game->Log().Contains(engine::LogLevel::Error, "[SaveGameManager] 写入存档失败：" + reason))
            << c.name;
        EXPECT_EQ(ReadText(MainFile()), old) << c.name << ": the old save is whole";

        // Once the folder is gone the same name can be opened again.
        std::filesystem::remove(blocker);
        ASSERT_TRUE(StepUntilAnAutosaveStarts(*game)) << c.name << ": the game is still not saved, so it is tried again";
        EXPECT_TRUE(manager.FinishWrite()) << c.name << ": " << manager.LastSaveRefusal();
        EXPECT_NE(ReadText(MainFile()), old) << c.name;
        // The backup is the save from before the failure, so the failed attempt did not disturb
        // the chain of main file and backup.
        EXPECT_EQ(ReadText(MainFile().string() + ".bak"), old) << c.name;
    }
}

}  // namespace
