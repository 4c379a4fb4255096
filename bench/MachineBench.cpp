// The game's scene with many cards resting in rows, with and without idle machines that look for the
// nearest card of a kind every frame and find none.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BenchTables.h"
#include "game/production/NearestCard.h"
#include "tests/support/NearestCardWalk.h"

namespace {

using bench_support::GameScene;

// range(0): loose cards; range(1): 1 to place a stacker on a lettuce (no other lettuce to collect), a
// beef dispenser on a raw beef (no pan to fill) and a cooked beef collector (no pan to empty), 0 for none.
void IdleMachinesFrame(benchmark::State& state) {
    const GameScene& game = GameScene::Shared();
    testing_support::SceneHarness harness;
    game.Load(harness, game.SceneWithCardsInRows(static_cast<int>(state.range(0))));
    harness.Step(2);
    if (state.range(1) != 0) {
        engine::Scene& scene = harness.GetScene();
        game::CardDraggable& lettuce = GameScene::PlaceCard(scene, game.assets, "card_lettuce", {-6.0f, 1.5f, 0.0f});
        GameScene::PlaceCard(scene, game.assets, "card_stacker", {-6.0f, 1.5f, 0.0f}).RestoreStackConnection(&lettuce);
        game::CardDraggable& beef = GameScene::PlaceCard(scene, game.assets, "card_raw_beef", {-3.0f, 1.5f, 0.0f});
        GameScene::PlaceCard(scene, game.assets, "card_beef_dispenser", {-3.0f, 1.5f, 0.0f})
            .RestoreStackConnection(&beef);
        GameScene::PlaceCard(scene, game.assets, "card_cooked_beef_collector", {0.0f, 1.5f, 0.0f});
    }
    harness.Step(60);
    std::uint64_t start = bench_support::AllocationCount();
    for (auto _ : state) {
        harness.Step();
    }
    state.counters["allocs"] = static_cast<double>(bench_support::AllocationCount() - start) /
                               static_cast<double>(state.iterations());
    state.counters["cards"] = static_cast<double>(state.range(0));
}

// The beef dispenser's search for the nearest empty frying pan on a table of range(0) cards in rows and
// five pans: over the pans alone (range(1) = 1), or over every card asking each for its kind (0), as the
// search went before the table listed its cards by kind.
void NearestPanSearch(benchmark::State& state) {
    const GameScene& game = GameScene::Shared();
    testing_support::SceneHarness harness;
    game.Load(harness, game.SceneWithCardsInRows(static_cast<int>(state.range(0))));
    for (int i = 0; i < 5; ++i) {
        GameScene::PlaceCard(harness.GetScene(), game.assets, "card_frying_pan",
                             {-8.0f + 3.5f * static_cast<float>(i), 1.8f, 0.0f});
    }
    harness.Step(2);
    const auto* pan = game.assets.Find<game::CardDefinition>("frying_pan");
    auto empty = [](game::CardDraggable& card) { return card.IsTopOfStack() && !card.IsBusyForRecipe(); };
    const engine::Vec3 from{-3.0f, 1.5f, 0.0f};
    bool indexed = state.range(1) != 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(indexed ? game::NearestCard(from, pan, empty)
                                         : testing_support::NearestByWalkingTheTable(from, pan, empty));
    }
    state.counters["cards"] = static_cast<double>(state.range(0));
}

BENCHMARK(NearestPanSearch)
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(IdleMachinesFrame)
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
