/*
 * Lays a stacker on a tomato and a filled coin box on the table, runs the scene until a fetch is
 * half done, and checks the JSON that WriteState produces for both.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/Prefab.h"
#include "game/flow/GameContent.h"
#include "game/production/CoinBoxCard.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using game::CardDraggable;

class MachineReportTest : public testing_support::GameSceneFixture {
protected:
    CardDraggable& Lay(const std::string& prefab, engine::Vec2 at) {
        return *assets.Find<engine::Prefab>(prefab)->Instantiate(scene, {at, 0.0f}, {}).GetComponent<CardDraggable>();
    }
};

TEST_F(MachineReportTest, TheStateNamesEachStackersWorkAndWhatEachBoxHolds) {
    CardDraggable& root = Lay("card_tomato", {8.0f, -5.0f});
    CardDraggable& stacker = Lay("card_stacker", {8.0f, -5.0f});
    stacker.RestoreStackConnection(&root);
    CardDraggable& box = Lay("card_coin_box", {-8.0f, -5.0f});
    box.Owner().GetComponent<game::CoinBoxCard>()->SetStoredCoins(9);
    harness.Step(61);  // the frame it starts, then one second of the two a fetch takes

    nlohmann::json state;
    game::GameContent::WriteState(scene, state);
    // The size is checked first because indexing a missing element of a non-const JSON array would
    // add a null entry instead of failing.
    ASSERT_EQ(state["machines"].size(), 1u);
    nlohmann::json machine = state["machines"][0];
    EXPECT_EQ(machine["id"], stacker.Owner().InstanceId());
    EXPECT_EQ(machine["kind"], "stacker");
    EXPECT_EQ(machine["working"], true) << "the grid of every kind holds two loose tomatoes";
    EXPECT_EQ(machine["gathers"], "tomato");
    EXPECT_NEAR(machine["progress"].get<float>(), 0.5f, 0.02f);
    EXPECT_NE(machine["source"], nullptr);
    // The tomato at the bottom and the stacker itself; the tomato being fetched does not count
    // yet.
    EXPECT_EQ(machine["stackSize"], 2);
    ASSERT_EQ(state["coinBoxes"].size(), 1u);
    EXPECT_EQ(state["coinBoxes"][0]["id"], box.Owner().InstanceId());
    EXPECT_EQ(state["coinBoxes"][0]["stored"], 9);
    EXPECT_EQ(state["coinBoxes"][0]["flying"], 0);
}

}  // namespace
