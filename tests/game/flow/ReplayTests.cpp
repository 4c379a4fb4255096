#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Random.h"
#include "game/cards/CardDraggable.h"
#include "game/flow/GameSceneManager.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "tests/support/GameContentFiles.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/StartingTable.h"

namespace {

// Everything a player could see of the table and the customers, as text.
std::string Snapshot(engine::Scene& scene) {
    std::ostringstream out;
    for (game::CardDraggable* card : game::CardDraggable::LiveCards()) {
        engine::Vec3 p = card->GetTransform().Position();
        out << (card->Definition() ? card->Definition()->Id() : "?") << ' ' << p.x << ' ' << p.y << ' ' << p.z
            << ' ' << (card->CardBelow() ? card->CardBelow()->Definition()->Id() : "-") << '\n';
    }
    if (auto* manager = scene.FindObjectOfType<game::CustomerOrderPanelManager>()) {
        for (const auto& state : manager->ActiveOrderStates()) {
            out << state.order->Title() << ' ' << state.patienceRemainingTime << '\n';
        }
    }
    return out.str();
}

// One seeded game played by the same input: it must end in the same state every time.
std::string Play(std::uint64_t seed) {
    testing_support::SceneHarness harness;
    auto files = testing_support::GameContentFiles::Read();
    engine::AssetRegistry assets;
    engine::Random::Seed(seed);
    game::GameSceneManager::startFreshGameAfterSceneReload = true;
    files.LoadAssets(assets);
    files.LoadScene(harness.GetScene(), assets);
    testing_support::LayOutEveryKind(harness.GetScene(), assets);
    harness.Step(5);
    harness.Drag({-7.0f, 0.6f}, {-9.0f, 0.3f});  // the pan onto the stove
    harness.Drag({-5.0f, 0.6f}, {-9.0f, 0.0f});  // raw beef onto the pan
    harness.Drag({1.0f, 0.6f}, {2.5f, -1.2f});   // a loose bread across the table
    harness.Step(400);                           // the steak cooks, customers wait, stacks settle
    return Snapshot(harness.GetScene());
}

TEST(ReplayTest, TheSameSeedAndInputGiveTheSameGame) {
    std::string first = Play(42);
    EXPECT_EQ(Play(42), first);
    bool cooked = false;
    std::istringstream lines(first);
    for (std::string line; std::getline(lines, line);) {
        cooked = cooked || (line.rfind("steak ", 0) == 0 && line.ends_with(" frying_pan"));
    }
    EXPECT_TRUE(cooked) << "the pan on the stove turned the beef into a steak";
    EXPECT_NE(Play(7), first) << "another seed draws other customers";
}

}  // namespace
