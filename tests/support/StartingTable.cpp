/*
 * Prepares the table for a test, by emptying packs with taps or by clearing them away and setting
 * out a fixed grid of cards. LayOutEveryKind removes the packs first and then places one prefab
 * for each grid entry. Only OpenEveryPack runs frames; the other two change the scene and leave
 * the stepping to the caller.
 */
#include "tests/support/StartingTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/data/Prefab.h"
#include "game/packs/CardPackInteraction.h"

namespace testing_support {

void OpenEveryPack(SceneHarness& harness) {
    // The list is read again for each tap, since an emptied pack leaves it. The limit of 100 taps
    // turns a pack that never empties into a failed expectation, not a hang.
    for (int taps = 0; taps < 100 && !game::CardPackInteraction::RegisteredPacks().empty(); ++taps) {
        // Taken before the press, so the release lands on the same point even if the pack has gone
        // by then.
        engine::Vec2 at = game::CardPackInteraction::RegisteredPacks().front()->GetTransform().Position().XY();
        harness.PointerDown(at);
        harness.PointerUp(at);
        harness.Step(45);  // the card's flight and landing
    }
    EXPECT_TRUE(game::CardPackInteraction::RegisteredPacks().empty()) << "every pack was opened";
}

void TakePacksOffTheTable(engine::Scene& scene) {
    // A copy, so the loop is not disturbed if the registered list changes as packs are switched
    // off.
    std::vector<game::CardPackInteraction*> packs = game::CardPackInteraction::RegisteredPacks();
    for (game::CardPackInteraction* pack : packs) {
        pack->Owner().SetActive(false);  // off the table at once, not only at the end of the frame
        scene.Destroy(pack->Owner());
    }
}

void LayOutEveryKind(engine::Scene& scene, const engine::AssetRegistry& assets) {
    TakePacksOffTheTable(scene);
    // Ten columns two units apart, from -9 to 9, in three rows 2.55 apart, make 30 cards. Several
    // kinds appear more than once, raw beef and coins four times each, so a test can use up one
    // and find another.
    const std::vector<std::pair<std::string, engine::Vec2>> grid{
        {"card_stove", {-9.0f, 0.6f}},          {"card_frying_pan", {-7.0f, 0.6f}},
        {"card_raw_beef", {-5.0f, 0.6f}},       {"card_raw_beef", {-3.0f, 0.6f}},
        {"card_raw_beef", {-1.0f, 0.6f}},       {"card_bread_bottom", {1.0f, 0.6f}},
        {"card_bread_bottom", {3.0f, 0.6f}},    {"card_bread_bottom", {5.0f, 0.6f}},
        {"card_steak", {7.0f, 0.6f}},           {"card_steak", {9.0f, 0.6f}},
        {"card_cheese", {-9.0f, -1.95f}},       {"card_cheese", {-7.0f, -1.95f}},
        {"card_lettuce", {-5.0f, -1.95f}},      {"card_lettuce", {-3.0f, -1.95f}},
        {"card_tomato", {-1.0f, -1.95f}},       {"card_tomato", {1.0f, -1.95f}},
        {"card_bread_top", {3.0f, -1.95f}},     {"card_bread_top", {5.0f, -1.95f}},
        {"card_bread_top", {7.0f, -1.95f}},     {"card_coin", {9.0f, -1.95f}},
        {"card_coin", {-9.0f, -4.5f}},          {"card_coin", {-7.0f, -4.5f}},
        {"card_raw_chicken_leg", {-5.0f, -4.5f}}, {"card_raw_fries", {-3.0f, -4.5f}},
        {"card_cola_syrup", {-1.0f, -4.5f}},    {"card_sprite_syrup", {1.0f, -4.5f}},
        {"card_orange_syrup", {3.0f, -4.5f}},   {"card_coin", {5.0f, -4.5f}},
        {"card_cheese", {7.0f, -4.5f}},         {"card_raw_beef", {9.0f, -4.5f}},
    };
    for (const auto& [id, position] : grid) {
        const engine::Prefab* prefab = assets.Find<engine::Prefab>(id);
        // A failed assertion leaves only this function: the remaining cards are not placed, yet
        // the caller carries on.
        ASSERT_NE(prefab, nullptr) << id;
        prefab->Instantiate(scene, {position, 0.0f}, engine::Quat::Identity());
    }
}

}  // namespace testing_support
