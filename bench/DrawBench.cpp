// Building the draw list of the game's table: what the window does for the world before any pixel is
// drawn, for a crowd still settling and for cards at rest.
#include <benchmark/benchmark.h>

#include "bench/BenchTables.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace {

using bench_support::GameScene;

// A frame of the scene runs untimed between builds, as in the window.
void BuildEachFrame(benchmark::State& state, const engine::ContentFile& file) {
    testing_support::SceneHarness harness;
    GameScene::Shared().Load(harness, file);
    harness.Step(150);
    engine::Scene& scene = harness.GetScene();
    engine::Camera* camera = engine::Camera::Main(scene);
    engine::DrawList drawList;
    size_t items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        harness.Step();
        state.ResumeTiming();
        items = drawList.Build(scene, camera->GetTransform().Position()).size();
    }
    state.counters["items"] = static_cast<double>(items);
}

void DrawListOfACrowd(benchmark::State& state) {
    BuildEachFrame(state, GameScene::Shared().SceneWithLooseCards(static_cast<int>(state.range(0)), 99));
}

void DrawListAtRest(benchmark::State& state) {
    BuildEachFrame(state, GameScene::Shared().SceneWithCardsInRows(static_cast<int>(state.range(0))));
}

BENCHMARK(DrawListOfACrowd)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawListAtRest)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
