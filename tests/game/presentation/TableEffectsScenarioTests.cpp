/*
 * Plays drops, a delivery and the opening of a pack in the loaded game scene and checks the
 * short-lived effects they leave: floating notices and particle bursts. Notices and Bursts take a
 * snapshot of what is in the scene at that moment, so the number of frames run before each call is
 * part of the test. Too few and the effect has not begun, too many and it has already gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Prefab.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextRenderer.h"
#include "game/areas/GarbageArea.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/packs/CardPackSpawner.h"
#include "game/presentation/FloatingText.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using game::CardDraggable;

class TableEffectsScenarioTest : public testing_support::GameSceneFixture {
protected:
    const game::CardDefinition* Kind(const std::string& id) { return assets.Find<game::CardDefinition>(id); }
    engine::Vec2 Bin() { return scene.FindObjectOfType<game::GarbageArea>()->GetTransform().Position().XY(); }
    std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        for (const game::FloatingText* notice : scene.FindObjectsOfType<game::FloatingText>()) {
            texts.push_back(notice->Owner().GetComponent<engine::TextRenderer>()->text);
        }
        return texts;
    }
    std::vector<std::string> Bursts() {
        std::vector<std::string> names;
        for (const engine::ParticleBurst* burst : scene.FindObjectsOfType<engine::ParticleBurst>()) {
            // A burst that has finished is passed over even if its object is still in the scene.
            if (burst->IsPlaying()) {
                names.push_back(burst->Owner().Name());
            }
        }
        return names;
    }
};

TEST_F(TableEffectsScenarioTest, ARefusedDropSaysWhyWhereItHappenedAndThenGoes) {
    CardDraggable* pan = LooseCard(Kind("frying_pan"));
    ASSERT_NE(pan, nullptr);
    harness.Drag(Position(*pan), Bin());
    harness.Step(2);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"丢弃失败：卡牌“平底锅”被设置为不可丢弃。"}));
    const auto* notice = scene.FindObjectOfType<game::FloatingText>();
    ASSERT_NE(notice, nullptr);
    // Only the height is compared, with up to 2 units of room for the notice to stand off the bin
    // and drift.
    EXPECT_LT(std::abs(notice->GetTransform().Position().y - Bin().y), 2.0f) << "by the bin";
    EXPECT_TRUE(Bursts().empty()) << "nothing was thrown away";
    harness.Step(3 * 60);
    EXPECT_TRUE(Notices().empty()) << "the notice fades and goes";
}

TEST_F(TableEffectsScenarioTest, ThrowingAwayBurstsAndAPaidDeliveryShowsItsCoinsRising) {
    CardDraggable* lettuce = LooseCard(Kind("lettuce"));
    ASSERT_NE(lettuce, nullptr);
    harness.Drag(Position(*lettuce), Bin());
    harness.Step(2);
    EXPECT_EQ(Bursts(), (std::vector<std::string>{"Discard Effect"}));
    EXPECT_TRUE(Notices().empty()) << "a discard is not refused";
    // Waiting for the discard burst to end also leaves the sale below as the sole burst on the
    // table.
    harness.Step(2 * 60);
    EXPECT_TRUE(Bursts().empty());

    auto* manager = scene.FindObjectOfType<game::CustomerOrderPanelManager>();
    const game::ActiveOrderState& customer = manager->ActiveOrderStates().front();
    std::vector<CardDraggable*> burger = BuildProductFor(customer);
    ASSERT_FALSE(burger.empty());
    // Coins may already be lying about, so the payment is taken as the difference.
    int coinsBefore = static_cast<int>(Coins().size());
    DeliverTo(customer, burger);
    harness.Step(2);
    int paid = static_cast<int>(Coins().size()) - coinsBefore;
    ASSERT_GT(paid, 0);
    // The text is built from the coins that really appeared: five of them must read "+5 金币".
    EXPECT_EQ(Notices(), (std::vector<std::string>{std::string("+").append(std::to_string(paid)).append(" 金币")}));
    EXPECT_EQ(Bursts(), (std::vector<std::string>{"Sell Effect"}));
    const auto* notice = scene.FindObjectOfType<game::FloatingText>();
    float y = notice->GetTransform().Position().y;
    // The notice is read again through the same pointer, so it has to outlast these 30 frames.
    harness.Step(30);
    EXPECT_GT(notice->GetTransform().Position().y, y) << "the coins rise";
}

TEST_F(TableEffectsScenarioTest, AnEmptiedPackBurstsWhereItLay) {
    const auto* shipped = assets.Find<engine::Prefab>("pack_basic");
    ASSERT_NE(shipped, nullptr);
    auto* pack = shipped->Instantiate(scene, {0.0f, -4.0f, 0.0f}, engine::Quat::Identity())
                     .GetComponent<game::CardPackSpawner>();
    ASSERT_NE(pack, nullptr);
    harness.Step();
    // The Ref turns false when the pack is destroyed, which ends the loop. The limit of 100 stops
    // a pack that never empties from running for ever.
    engine::Ref<game::CardPackSpawner> alive(pack);
    engine::Vec3 where;
    for (int released = 0; alive && released < 100; ++released) {
        EXPECT_TRUE(Bursts().empty()) << "no burst while cards are left";
        // This and the position are read before the release, since the pack may be gone after it.
        bool last = alive->RemainingCardCount() == 1;
        where = alive->GetTransform().Position();
        alive->ReleaseCard();
        // After the last card a single frame is run, to catch the burst while it plays. After the
        // others, 60 frames let the card land before the next release.
        harness.Step(last ? 1 : 60);
    }
    ASSERT_FALSE(alive) << "the pack is gone after its last card";
    EXPECT_EQ(Bursts(), (std::vector<std::string>{"Pack Exhausted Effect"}));
    const auto* burst = scene.FindObjectOfType<engine::ParticleBurst>();
    EXPECT_NEAR(burst->GetTransform().Position().x, where.x, 0.01f);
    EXPECT_NEAR(burst->GetTransform().Position().y, where.y, 0.01f);
}

}  // namespace
