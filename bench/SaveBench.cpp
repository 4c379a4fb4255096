// The save file on a table of a thousand cards: the autosave's change test, a write, a read and restore.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchTables.h"
#include "engine/core/Application.h"
#include "game/cards/CardDraggable.h"
#include "game/save/SaveGameManager.h"

namespace {

constexpr int TableCards = 1000;

// The game's scene with loose cards spilled up to a thousand on the table, saving to its own folder.
class SavedTable {
public:
    // The folder's name is fixed, so only one SavedTable may exist at a time; it is emptied first
    // so that a save left by an interrupted run is not picked up.
    SavedTable() : folder(std::filesystem::temp_directory_path() / "quillmoor-save-bench") {
        const bench_support::GameScene& game = bench_support::GameScene::Shared();
        std::filesystem::remove_all(folder);
        // Set before Load, because the game's objects come to life there and may ask for the
        // folder at once.
        harness.GetScene().Service<engine::Application>().persistentDataPath = folder.string();
        game.Load(harness, game.sceneFile);
        harness.Step();
        // The scene's own cards count towards the thousand: with 12 of them, 988 are spilled; with
        // more than a thousand, none.
        int missing = TableCards - static_cast<int>(game::CardDraggable::LiveCards().size());
        game.SpillCards(harness.GetScene(), std::max(missing, 0), 7);
        // Four seconds at 60 frames a second, so that the cards come to rest; a table still moving
        // would not pass for an unchanged one.
        harness.Step(240);
        manager = game::SaveGameManager::Instance();
        // Leaves a first save behind, for SaveNow(false) to compare with and LoadNow to read.
        manager->SaveNow(true);
    }
    ~SavedTable() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    testing_support::SceneHarness harness;
    game::SaveGameManager* manager = nullptr;
};

// No frame runs inside the loop, so nothing moves between iterations and each one times the same
// comparison.
void AutosaveOfAnUnchangedTable(benchmark::State& state) {
    SavedTable table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.manager->SaveNow(false));
    }
    state.counters["cards"] = static_cast<double>(game::CardDraggable::LiveCards().size());
}

void WriteSave(benchmark::State& state) {
    SavedTable table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.manager->SaveNow(true));
    }
    state.counters["cards"] = static_cast<double>(game::CardDraggable::LiveCards().size());
}

void ReadAndRestoreSave(benchmark::State& state) {
    SavedTable table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.manager->LoadNow());
        state.PauseTiming();
        // An untimed frame lets the scene finish with the replaced cards before the next restore
        // begins.
        table.harness.Step();
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(game::CardDraggable::LiveCards().size());
}

// Three seconds of play on the game's scene with range(0) cards resting in rows, autosaving every second:
// the median frame, the slowest frame that began an autosave and the slowest of all, in milliseconds.
void FramesWithAutosave(benchmark::State& state) {
    const bench_support::GameScene& game = bench_support::GameScene::Shared();
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillmoor-autosave-bench";
    std::vector<double> frames(180);
    double autosaveFrame = 0.0;
    int autosaves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        testing_support::SceneHarness harness;
        harness.GetScene().Service<engine::Application>().persistentDataPath = folder.string();
        game.Load(harness, game.SceneWithCardsInRows(static_cast<int>(state.range(0))));
        harness.Step(60);
        game::SaveGameManager* manager = game::SaveGameManager::Instance();
        state.ResumeTiming();
        for (double& ms : frames) {
            // Taken before the step, so that only a change from idle to writing counts as the
            // start of an autosave; later frames of the same write are not counted again.
            bool writing = manager->IsWriting();
            auto start = std::chrono::steady_clock::now();
            harness.Step();
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (!writing && manager->IsWriting()) {
                autosaveFrame = std::max(autosaveFrame, ms);
                ++autosaves;
            }
        }
    }
    std::filesystem::remove_all(folder);
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    // Of 180 sorted frames this is index 90, the upper of the two middle ones.
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["autosave_ms"] = autosaveFrame;
    state.counters["autosaves"] = autosaves;
    state.counters["max_ms"] = sorted.back();
    state.counters["cards"] = static_cast<double>(state.range(0));
}

// One iteration is a whole run: `frames` keeps only the last run while `autosaves` adds up over
// all of them, so more iterations would mix the two.
BENCHMARK(FramesWithAutosave)->Arg(1000)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(AutosaveOfAnUnchangedTable)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteSave)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndRestoreSave)->Unit(benchmark::kMillisecond);

}  // namespace
