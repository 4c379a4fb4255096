// Cost of one frame of table logic on tables of resting cards. Run by hand:
//   cmake --preset release && cmake --build --preset release && build/release/bench/quillmoor_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardStackRuleMatrix.h"
#include "game/cards/CardStackRuleProvider.h"
#include "game/cards/PlayAreaConstraint.h"
#include "game/cards/StackSeparation.h"
#include "tests/support/SceneHarness.h"

namespace {

using game::CardDraggable;

// A square table of `count` resting cards in rows, every third one lying on the card before it,
// with a little jitter so that some neighbours touch and the separation has work to do.
class RestingTable {
public:
    explicit RestingTable(int count) {
        engine::Log::SetStandardErrorEnabled(false);
        harness.MakeCamera();
        matrix.AddCard(&kind);
        matrix.SetAllowed(0, 0, true);
        harness.MakeObject("Rules").AddComponent<game::CardStackRuleProvider>(
            [&](game::CardStackRuleProvider& p) { p.ruleMatrix = &matrix; });
        int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        float width = static_cast<float>(perRow) * 1.25f + 2.0f;
        float height = static_cast<float>(perRow) * 2.0f + 2.0f;
        engine::GameObject& table = harness.MakeObject("Table", {0.0f, 0.0f, 1.0f});
        table.AddComponent<engine::SpriteRenderer>([&](engine::SpriteRenderer& r) {
            r.size = {width, height};
        });
        table.AddComponent<game::PlayAreaConstraint>();
        CardDraggable* previous = nullptr;
        for (int i = 0; i < count; ++i) {
            float jitter = static_cast<float>((i * 7919) % 13) * 0.01f;
            engine::Vec2 at{-width / 2.0f + 1.5f + static_cast<float>(i % perRow) * 1.25f + jitter,
                            height / 2.0f - 1.5f - static_cast<float>(i / perRow) * 2.0f};
            engine::GameObject& object = harness.MakeObject("Card", {at, 0.0f});
            object.AddComponent<engine::BoxCollider2D>([](engine::BoxCollider2D& c) {
                c.size = {1.0f, 1.4f};
            });
            object.AddComponent<engine::SpriteRenderer>([](engine::SpriteRenderer& r) {
                r.size = {1.0f, 1.4f};
            });
            auto& card =
                object.AddComponent<CardDraggable>([&](CardDraggable& c) { c.cardDefinition = &kind; });
            if (previous && i % 3 == 2) {
                card.RestoreStackConnection(previous);
            }
            previous = &card;
        }
        harness.Step(30);  // let the first pushes settle
    }

    testing_support::SceneHarness harness;
    game::CardDefinition kind;
    game::CardStackRuleMatrix matrix;
};

void FrameStep(benchmark::State& state) {
    RestingTable table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        table.harness.Step();
    }
    state.counters["cards"] = static_cast<double>(state.range(0));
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

BENCHMARK(FrameStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SeparationPass)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
