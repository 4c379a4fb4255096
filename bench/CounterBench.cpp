// The warehouse counter's recount (coins and ingredient cards on the table, several times a second) on
// the game's scene with range(0) cards resting in rows.
#include <benchmark/benchmark.h>

#include "bench/BenchTables.h"
#include "game/day/SceneCardCounter.h"

namespace {

void WarehouseRecount(benchmark::State& state) {
    const bench_support::GameScene& game = bench_support::GameScene::Shared();
    testing_support::SceneHarness harness;
    game.Load(harness, game.SceneWithCardsInRows(static_cast<int>(state.range(0))));
    harness.Step(2);
    game::SceneCardCounter* counter = game::SceneCardCounter::Instance();
    for (auto _ : state) {
        counter->RefreshCounts();
        benchmark::DoNotOptimize(counter->IngredientCount());
    }
    state.counters["ingredients"] = static_cast<double>(counter->IngredientCount());
    state.counters["cards"] = static_cast<double>(state.range(0));
}

BENCHMARK(WarehouseRecount)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
