// Cost of one frame of table logic on tables of resting cards, still and while one stack is carried.
// Run by hand:
//   cmake --preset release && cmake --build --preset release && build/release/bench/quillmoor_bench
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BenchTables.h"
#include "game/cards/StackSeparation.h"

namespace {

using bench_support::RestingTable;

// Heap allocations per iteration of the timed loop, and the table's size.
class AllocationsPerFrame {
public:
    AllocationsPerFrame() : start(bench_support::AllocationCount()) {}
    void Report(benchmark::State& state) const {
        double frames = static_cast<double>(state.iterations());
        state.counters["allocs"] = static_cast<double>(bench_support::AllocationCount() - start) / frames;
        state.counters["cards"] = static_cast<double>(state.range(0));
    }

private:
    std::uint64_t start;
};

void RestingFrame(benchmark::State& state) {
    RestingTable table(static_cast<int>(state.range(0)));
    table.harness.Step(30);
    AllocationsPerFrame allocations;
    for (auto _ : state) {
        table.harness.Step();
    }
    allocations.Report(state);
}

// One stack carried back and forth across its neighbours, a frame per pointer move.
void DragFrame(benchmark::State& state) {
    RestingTable table(static_cast<int>(state.range(0)));
    engine::Vec2 from = table.MiddleCard().GetTransform().Position().XY();
    table.harness.PointerDown(from);
    int frame = 0;
    AllocationsPerFrame allocations;
    for (auto _ : state) {
        float dx = static_cast<float>(frame++ % 60) / 30.0f;
        table.harness.PointerMove(from + engine::Vec2{dx > 1.0f ? 2.0f - dx : dx, 0.0f});
    }
    allocations.Report(state);
}

void SeparationPass(benchmark::State& state) {
    RestingTable table(static_cast<int>(state.range(0)));
    engine::Scene& scene = table.harness.GetScene();
    for (auto _ : state) {
        // A new frame number each time, without running the rest of the frame.
        scene.GetTime().BeginFrame(1.0f / 60.0f);
        game::StackSeparation::ResolveNonStackableOverlapsOncePerFrame(scene);
    }
    state.counters["cards"] = static_cast<double>(state.range(0));
}

BENCHMARK(RestingFrame)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DragFrame)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SeparationPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
