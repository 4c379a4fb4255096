/*
 * Checks that the written game state describes stacks by links between cards. It writes the state
 * once for a stack of three and a loose card, then looks up each card's entry by instance id and
 * compares its two neighbours.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/flow/GameContent.h"
#include "tests/game/cards/CardTable.h"

namespace {

using game::CardDraggable;

class GameStateTest : public testing_support::CardTableTest {};

TEST_F(GameStateTest, EachCardNamesTheCardBelowAndTheCardAboveIt) {
    auto stack = MakeStack("beef", 3, {0.0f, 0.0f});
    CardDraggable& loose = MakeCard("cheese", {4.0f, 0.0f});
    nlohmann::json state;
    game::GameContent::WriteState(scene, state);

    // Returns a copy of the entry. ADD_FAILURE is used because the fatal assertions work only in
    // functions returning void; the null value merely satisfies the return type.
    auto entryOf = [&](const CardDraggable& card) {
        for (const nlohmann::json& entry : state["cards"]) {
            if (entry["id"] == card.Owner().InstanceId()) {
                return entry;
            }
        }
        ADD_FAILURE() << "no entry for card " << card.Owner().InstanceId();
        return nlohmann::json();
    };
    auto id = [](const CardDraggable* card) { return nlohmann::json(card->Owner().InstanceId()); };
    const nlohmann::json bottom = entryOf(*stack[0]);
    const nlohmann::json middle = entryOf(*stack[1]);
    const nlohmann::json top = entryOf(*stack[2]);
    // A missing neighbour is written as JSON null, with the key still present.
    EXPECT_EQ(bottom["below"], nullptr);
    EXPECT_EQ(bottom["above"], id(stack[1]));
    EXPECT_EQ(middle["below"], id(stack[0]));
    EXPECT_EQ(middle["above"], id(stack[2]));
    EXPECT_EQ(top["below"], id(stack[1]));
    EXPECT_EQ(top["above"], nullptr);
    EXPECT_EQ(entryOf(loose)["below"], nullptr);
    EXPECT_EQ(entryOf(loose)["above"], nullptr);
}

}  // namespace
