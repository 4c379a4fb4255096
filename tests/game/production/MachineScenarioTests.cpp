#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Prefab.h"
#include "game/cards/CardDraggable.h"
#include "game/day/SceneCardCounter.h"
#include "game/production/CoinBoxCard.h"
#include "game/production/StackerCard.h"
#include "game/technology/TechnologyManager.h"
#include "game/technology/TechnologyNodeUI.h"
#include "game/technology/TwoPanelSwitcher.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using engine::Vec2;
using game::CardDraggable;
using game::CoinBoxCard;
using game::StackerCard;

// The shipped game with an empty table, where the player buys the stacker and the coin box on the
// technology screen and puts them to work with the pointer.
class MachineScenarioTest : public testing_support::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            card->Owner().SetActive(false);
            scene.Destroy(card->Owner());
        }
        // Both breads stay on the table, so the game is never lost for want of a way to make a burger.
        Lay("card_bread_top", {9.0f, 0.5f});
        Lay("card_bread_bottom", {9.0f, -2.5f});
        harness.Step();
        manager = scene.FindObjectOfType<game::TechnologyManager>();
        ASSERT_NE(manager, nullptr);
    }

    CardDraggable& Lay(const std::string& prefab, Vec2 at) {
        engine::GameObject& object = assets.Find<engine::Prefab>(prefab)->Instantiate(scene, {at, 0.0f}, {});
        return *object.GetComponent<CardDraggable>();
    }

    // Clicks the technology's node on the open technology screen, as the player would.
    void Buy(const std::string& technology) {
        const auto* definition = assets.Find<game::TechnologyDefinition>(technology);
        manager->SetPanelVisible(true);
        harness.Step();
        if (auto* pages = scene.FindObjectOfType<game::TwoPanelSwitcher>(true)) {
            pages->ShowSecondPanel();
        }
        harness.Step();
        for (game::TechnologyNodeUI* node : scene.FindObjectsOfType<game::TechnologyNodeUI>()) {
            if (node->definition == definition) {
                node->OnPointerEnter({});
                node->OnPointerClick({});
                node->OnPointerExit({});
            }
        }
        manager->SetPanelVisible(false);
        harness.Step(2);
    }

    template <typename Machine>
    static std::vector<Machine*> Machines(engine::Scene& scene) {
        return scene.FindObjectsOfType<Machine>();
    }

    // Drags a card (and what lies on it) by its top edge onto another card's top edge.
    void DragOnto(CardDraggable& card, CardDraggable& target) {
        Vec2 edge{0.0f, 0.9f};
        harness.Drag(Position(card) + edge, Position(*target.TopCard()) + edge);
        harness.Step(10);
    }

    game::TechnologyManager* manager = nullptr;
};

TEST_F(MachineScenarioTest, TheCoinBoxAndTheStackerAreBoughtAndPutToWorkWithThePointer) {
    manager->SetTechnologyLevel(assets.Find<game::TechnologyDefinition>("warehouse"), 2, false);
    for (int i = 0; i < 12; ++i) {
        Lay("card_coin", {8.0f, -4.5f});
    }
    harness.Step(10);
    Buy("coin_box");
    std::vector<CoinBoxCard*> boxes = Machines<CoinBoxCard>(scene);
    ASSERT_EQ(boxes.size(), 1u) << "the coin box technology places a box";
    CoinBoxCard& box = *boxes[0];
    EXPECT_TRUE(testing_support::CoinCards().empty()) << "its 12 coins were paid";

    for (int drop = 1; drop <= 2; ++drop) {
        std::vector<CardDraggable*> pile;
        for (int i = 0; i < 10; ++i) {
            pile.push_back(&Lay("card_coin", {4.0f, 0.0f}));
        }
        testing_support::LinkStack(pile);
        harness.Step(5);
        DragOnto(*pile.front(), *box.OwnCard());
        EXPECT_EQ(box.StoredCoins(), 10 * drop) << "the pile dropped on the box went into it";
    }
    harness.Step(2);
    EXPECT_TRUE(testing_support::CoinCards().empty());

    // The stacker's 18 coins come out of the box: no coin card is left on the table.
    manager->SetTechnologyLevel(assets.Find<game::TechnologyDefinition>("drinks"), 1, false);
    Buy("stacker");
    std::vector<StackerCard*> stackers = Machines<StackerCard>(scene);
    ASSERT_EQ(stackers.size(), 1u) << "bought with the coins in the box";
    EXPECT_EQ(box.StoredCoins(), 2);

    CardDraggable& root = Lay("card_raw_beef", {-6.0f, -0.5f});
    Lay("card_raw_beef", {0.0f, -4.0f});
    Lay("card_raw_beef", {3.0f, -0.5f});
    harness.Step(5);
    DragOnto(*stackers[0]->OwnCard(), root);
    ASSERT_EQ(stackers[0]->OwnCard()->CardBelow(), &root);
    harness.Step(60 * 5);
    EXPECT_EQ(root.TopCard()->StackCardCount(), 4) << "both loose raw beef were gathered onto the stacker";
    EXPECT_GE(StackerCard::SuccessfulStackingCount(), 2);

    Vec2 at = Position(*box.OwnCard());
    harness.PointerDown(at);
    harness.PointerUp(at);
    harness.Step(60);
    EXPECT_EQ(box.StoredCoins(), 0);
    std::vector<CardDraggable*> coins = testing_support::CoinCards();
    ASSERT_EQ(coins.size(), 2u) << "a click let the last two coins out";
    EXPECT_EQ(coins[1]->CardBelow(), coins[0]) << "they piled up where they landed";
}

}  // namespace
