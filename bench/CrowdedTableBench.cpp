// The game's table with N loose cards spilled on it at random: the frames while they settle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchTables.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int SettleFrames = 150;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One run of 150 frames per iteration on a fresh table; the counters are milliseconds per frame: the
// first frame, the mean of frames 1-30 and of frames 121-150, and the slowest frame.
void CrowdedTable(benchmark::State& state) {
    const bench_support::GameScene& game = bench_support::GameScene::Shared();
    std::vector<double> frames(SettleFrames);
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::SceneHarness harness;
        game.Load(harness, game.sceneFile);
        harness.Step(2);
        game.SpillCards(harness.GetScene(), static_cast<int>(state.range(0)), 1234);
        state.ResumeTiming();
        for (double& ms : frames) {
            Clock::time_point start = Clock::now();
            harness.Step();
            ms = Milliseconds(Clock::now() - start);
        }
    }
    auto mean = [&](int first, int last) {
        double sum = 0.0;
        for (int i = first; i <= last; ++i) {
            sum += frames[static_cast<size_t>(i)];
        }
        return sum / (last - first + 1);
    };
    state.counters["first_ms"] = frames[0];
    state.counters["f1_30_ms"] = mean(0, 29);
    state.counters["f121_150_ms"] = mean(120, 149);
    state.counters["max_ms"] = *std::max_element(frames.begin(), frames.end());
    state.counters["cards"] = static_cast<double>(state.range(0));
}

BENCHMARK(CrowdedTable)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
