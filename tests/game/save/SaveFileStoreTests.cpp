/*
 * Checks how SaveFileStore replaces, backs up, sets aside and deletes save files, how it cleans a
 * configured file name, and that its files survive a process killed while writing. The last test
 * forks writers that save ever higher numbers and kills each after a random delay. NumberedSaves
 * makes the texts, and NewestUsableSave reads back the highest number still usable from the main
 * file or the backup.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "game/save/SaveFileStore.h"
#include "game/save/SaveJson.h"
#include "tests/support/TempFolder.h"

namespace {

using game::SaveFileStore;

// Follows one folder through a chain of writes, each step building on the files left by the one
// before.
TEST(SaveFileStore, EachWriteKeepsThePreviousSaveAsTheBackup) {
    testing_support::TempFolder folder;
    SaveFileStore store((folder.Path() / "saves").string(), "game.json");
    std::string error;
    ASSERT_TRUE(store.Write("first", error)) << error;
    EXPECT_TRUE(store.HasMainFile());
    ASSERT_TRUE(store.Write("second", error)) << error;
    std::string text;
    ASSERT_TRUE(store.Read(false, text, error));
    EXPECT_EQ(text, "second");
    ASSERT_TRUE(store.Read(true, text, error));
    EXPECT_EQ(text, "first");
    EXPECT_EQ(store.Files(), (std::vector<std::string>{"game.json", "game.json.bak"})) << "no temporary file left";

    // Passing false picks the main file, which is renamed with a number while the backup stays
    // where it is.
    EXPECT_EQ(store.SetAside(false), store.MainPath() + ".damaged-1");
    EXPECT_FALSE(store.HasMainFile());
    ASSERT_TRUE(store.Write("third", error)) << error;
    EXPECT_EQ(store.Files(), (std::vector<std::string>{"game.json", "game.json.bak", "game.json.damaged-1"}));
    ASSERT_TRUE(store.Read(true, text, error));
    EXPECT_EQ(text, "first") << "with no main file there is nothing new to back up";
    store.DeleteAll();
    EXPECT_EQ(store.Files(), std::vector<std::string>{"game.json.damaged-1"}) << "a set-aside file is kept";
}

TEST(SaveFileStore, AFolderThatCannotBeMadeFailsWithTheReason) {
    testing_support::TempFolder folder;
    // A plain file takes the place of the folder, so creating the folder must fail.
    folder.Write("blocker", "a file where the folder should be");
    SaveFileStore store(folder / "blocker", "game.json");
    std::string error;
    EXPECT_FALSE(store.Write("text", error));
    EXPECT_NE(error.find("cannot create the folder"), std::string::npos) << error;
}

TEST(SaveFileStore, SafeFileNamesAreTheLastPartOfTheSettingOrTheDefault) {
    // Spaces around the name are cut and both kinds of slash separate parts. An empty last part or
    // a bare pair of dots gives the default.
    for (auto [setting, name] : std::vector<std::pair<std::string, std::string>>{
             {"", "default.json"},
             {"   ", "default.json"},
             {" mine.json ", "mine.json"},
             {"../../etc/passwd", "passwd"},
             {"saves/", "default.json"},
             {"..", "default.json"},
             {"a\\b.json", "b.json"}}) {
        EXPECT_EQ(SaveFileStore::SafeFileName(setting, "default.json"), name) << "\"" << setting << "\"";
    }
}

// Saves of a small table, told apart by their time of writing.
class NumberedSaves {
public:
    NumberedSaves() {
        game::GameSaveData data;
        data.cards.resize(CardCount);
        for (size_t i = 0; i < data.cards.size(); ++i) {
            data.cards[i].definitionId = "raw_beef";
            data.cards[i].position = {static_cast<float>(i) * 0.01f, 1.0f, 0.0f};
        }
        // The text is built once and cut around the time of writing, so a new save costs only a
        // join: save(7) is the same table with the time 7. The marker must match SaveJson's
        // spelling exactly, and the record's time must still be 0.
        std::string text = game::SaveJson::Write(data, true);
        const std::string marker = "\"savedAtUtcTicks\": 0";
        size_t at = text.find(marker);
        head = text.substr(0, at) + "\"savedAtUtcTicks\": ";
        tail = text.substr(at + marker.size());
    }
    std::string operator()(std::int64_t sequence) const { return head + std::to_string(sequence) + tail; }

    static constexpr size_t CardCount = 40;

private:
    std::string head;
    std::string tail;
};

// The newest save a player would find: the main file, else the backup; -1 when neither reads.
std::int64_t NewestUsableSave(const SaveFileStore& store) {
    for (bool backup : {false, true}) {
        std::string text;
        std::string error;
        game::GameSaveData data;
        // The text must parse and hold all 40 cards, so a shortened or partial file does not
        // count. Saves are numbered from 0, which keeps -1 free to mean none.
        if (store.Read(backup, text, error) && game::SaveJson::Read(text, data, error) && data.cards.size() == NumberedSaves::CardCount) {
            return data.savedAtUtcTicks;
        }
    }
    return -1;
}

TEST(SaveFileStore, AWriterKilledAtAnyMomentLeavesAUsableSaveNoOlderThanItsLastCompletedWrite) {
    testing_support::TempFolder folder;
    SaveFileStore store(folder.Path().string(), "game.json");
    const NumberedSaves save;
    std::string error;
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(store.Write(save(0), error)) << error;
    // Kills fall from before the first write of a writer to a few writes into it.
    auto oneWrite = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    // The delay is scaled to the first write, as measured on this machine. If that took 500
    // microseconds, the kills fall between 0 and 3000.
    std::uniform_int_distribution<long long> delay(0, 4 * oneWrite.count() + 1000);
    std::mt19937 random(20261223);
    std::int64_t completed = 0;
    for (int kill = 0; kill < 100; ++kill) {
        int reports[2];
        ASSERT_EQ(::pipe(reports), 0);
        // Numbers go on from what is on disk, so a higher number is a newer save across all the
        // writers. After save 12 the next writer begins with 13.
        const std::int64_t first = NewestUsableSave(store) + 1;
        pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        // The child never leaves this loop by itself, so it cannot run on into the rest of the
        // test; only the kill ends it.
        if (writer == 0) {
            ::close(reports[0]);
            for (std::int64_t sequence = first;; ++sequence) {
                std::string failure;
                // A number is sent only after its write has succeeded, so each one the parent
                // receives stands for a completed save.
                if (store.Write(save(sequence), failure)) {
                    (void)!::write(reports[1], &sequence, sizeof sequence);
                }
            }
        }
        ::close(reports[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        std::int64_t reported = 0;
        // The writer is dead and the parent has closed its own writing end, so the read ends once
        // the pipe is drained instead of waiting for more.
        while (::read(reports[0], &reported, sizeof reported) == sizeof reported) {
            completed = std::max(completed, reported);
        }
        ::close(reports[0]);
        std::int64_t found = NewestUsableSave(store);
        // The save found may be newer than the last one reported, because the kill can fall
        // between a finished write and its report. It must not be older.
        ASSERT_GE(found, completed) << "after kill " << kill << ": the save went back or was lost";
    }
    // If each writer were killed before its first report, the comparisons above would have shown
    // nothing.
    EXPECT_GT(completed, 0) << "the writer never finished a write";
}

}  // namespace
