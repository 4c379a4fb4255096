/*
 * Plays through the real game scene with the pointer and compares the names of the clips that each
 * action queued. Reading the queue also empties it, so a check sees only what happened since the
 * previous read, and the steps of the test must stay in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "game/areas/GarbageArea.h"
#include "game/audio/CardAudioManager.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using game::CardDraggable;

class CardAudioScenarioTest : public testing_support::GameSceneFixture {
protected:
    const game::CardDefinition* Kind(const std::string& id) { return assets.Find<game::CardDefinition>(id); }

    // The clip names played since the last call.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const engine::PlayedSound& sound : scene.Service<engine::AudioOutput>().TakePlayed()) {
            names.push_back(sound.clipId);
        }
        return names;
    }

    // Drags the card onto a point and lets the drop settle.
    void DragCard(const CardDraggable& card, engine::Vec2 to) {
        // The drag starts at the card's current position, so cards moved by earlier steps are
        // still found. The extra frames let sounds that follow the drop reach the queue before it
        // is read.
        harness.Drag(Position(card), to);
        harness.Step(5);
    }

    using Sounds = std::vector<std::string>;
};

TEST_F(CardAudioScenarioTest, EveryTableActionPlaysItsClip) {
    ASSERT_NE(game::CardAudioManager::Instance(), nullptr);
    // Throws away whatever the scene queued while starting, so the first comparison holds only the
    // pan's sounds.
    Played();
    CardDraggable* stove = LooseCard(Kind("stove"));
    CardDraggable* pan = LooseCard(Kind("frying_pan"));
    CardDraggable* beef = LooseCard(Kind("raw_beef"));
    CardDraggable* lettuce = LooseCard(Kind("lettuce"));
    ASSERT_TRUE(stove && pan && beef && lettuce);

    DragCard(*pan, Position(*stove));
    EXPECT_EQ(Played(), (Sounds{"card_up", "heap"})) << "a card laid on a pile";

    DragCard(*beef, Position(*pan));
    EXPECT_EQ(Played(), (Sounds{"card_up", "heap"}));
    // These 360 frames give the recipe time to finish. No card is touched meanwhile, so a lone
    // heap without card_up must come from the product landing.
    harness.Step(6 * 60);
    EXPECT_EQ(Played(), (Sounds{"heap"})) << "the steak lands on the pan when the recipe completes";

    // The lettuce is first laid on bare table and later thrown away, so the same card shows both
    // endings of a drop.
    DragCard(*lettuce, {0.0f, -4.5f});
    EXPECT_EQ(Played(), (Sounds{"card_up", "card_down"})) << "a card put down on empty table";

    auto* bin = scene.FindObjectOfType<game::GarbageArea>();
    ASSERT_NE(bin, nullptr);
    DragCard(*lettuce, bin->GetTransform().Position().XY());
    EXPECT_EQ(Played(), (Sounds{"card_up", "discard"})) << "the bin takes it: no put-down sound";

    auto* manager = scene.FindObjectOfType<game::CustomerOrderPanelManager>();
    ASSERT_NE(manager, nullptr);
    const game::ActiveOrderState& customer = manager->ActiveOrderStates().front();
    std::vector<CardDraggable*> burger = BuildProductFor(customer);
    ASSERT_FALSE(burger.empty());
    // Building the product may queue sounds of its own; they are discarded so that only the
    // delivery is counted.
    Played();
    DeliverTo(customer, burger);
    harness.Step(5);
    Sounds delivery = Played();
    ASSERT_FALSE(delivery.empty());
    EXPECT_EQ(delivery.front(), "card_up");
    // The delivery is checked by counts rather than as an exact list, which leaves room for other
    // sounds. A count of one proves that the sound isn't repeated for each card of the stack.
    EXPECT_EQ(std::count(delivery.begin(), delivery.end(), "card_up"), 1)
        << "one pick-up sound for the whole carried stack";
    EXPECT_EQ(std::count(delivery.begin(), delivery.end(), "sell"), 1) << "one sale";
    EXPECT_EQ(std::count(delivery.begin(), delivery.end(), "card_down"), 0) << "the area took the stack";
}

}  // namespace
