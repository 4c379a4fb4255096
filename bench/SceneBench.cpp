// The game's own scene: one frame of it, and loading and tearing down a scene of many cards.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/BenchTables.h"

namespace {

using bench_support::GameScene;

void RealSceneFrame(benchmark::State& state) {
    testing_support::SceneHarness harness;
    GameScene::Shared().Load(harness, GameScene::Shared().sceneFile);
    // Two seconds of play run first, so that the work and allocations of starting up stay out of
    // the average per frame.
    harness.Step(120);
    std::uint64_t start = bench_support::AllocationCount();
    for (auto _ : state) {
        harness.Step();
    }
    state.counters["allocs"] = static_cast<double>(bench_support::AllocationCount() - start) /
                               static_cast<double>(state.iterations());
}

void SceneLoad(benchmark::State& state) {
    engine::ContentFile file = GameScene::Shared().SceneWithLooseCards(static_cast<int>(state.range(0)), 99);
    for (auto _ : state) {
        auto harness = std::make_unique<testing_support::SceneHarness>();
        GameScene::Shared().Load(*harness, file);
        state.PauseTiming();
        // Destroyed here while the clock is stopped; left to the end of the loop body, the
        // teardown would be timed as part of the load.
        harness.reset();
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(state.range(0));
}

void SceneTeardown(benchmark::State& state) {
    engine::ContentFile file = GameScene::Shared().SceneWithLooseCards(static_cast<int>(state.range(0)), 99);
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<testing_support::SceneHarness>();
        GameScene::Shared().Load(*harness, file);
        // One frame runs first, so that the scene torn down is one already in play and not one
        // just built.
        harness->Step();
        state.ResumeTiming();
        harness.reset();
    }
    state.counters["cards"] = static_cast<double>(state.range(0));
}

BENCHMARK(RealSceneFrame)->Unit(benchmark::kMicrosecond);
// The count is fixed because paused work does not add to the measured time, and the library would
// otherwise repeat the costly untimed half until the timed half was long enough.
BENCHMARK(SceneLoad)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SceneTeardown)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
