/*
 * Checks that opening the technology screen ends a card drag in progress, and that the card then
 * ignores press and hover until the screen is hidden. The fixture adds a manager with a bare panel
 * to the card table; the test steers the pointer through the harness and reads the card's state
 * after each stage.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/technology/TechnologyManager.h"
#include "tests/game/cards/CardTable.h"

namespace {

using game::TechnologyManager;

class SceneInteractionBlockTest : public testing_support::CardTableTest {
protected:
    TechnologyManager& MakeManager() {
        engine::GameObject& panel = harness.MakeObject("Panel");
        panel.AddComponent<engine::RectTransform>();
        // The panel is assigned in the setup callback, so it is in place before the step below.
        auto& manager =
            harness.MakeObject("Technology").AddComponent<TechnologyManager>([&](TechnologyManager& m) {
                m.panelRoot = &panel;
            });
        harness.Step();
        return manager;
    }
};

TEST_F(SceneInteractionBlockTest, OpeningTheScreenCancelsADragAndTheTableIgnoresThePointerUntilItCloses) {
    TechnologyManager& manager = MakeManager();
    game::CardDraggable& card = MakeCard("bread", {0.0f, 0.0f});
    harness.Step();
    harness.PointerDown({0.0f, 0.0f});
    harness.PointerMove({2.0f, 0.0f});
    ASSERT_TRUE(card.IsDragging());
    engine::Vec2 heldAt = Position(card);
    manager.ShowPanel();
    // The button is still held here: the pointer goes on to x 6, yet the card has to stay where it
    // was when the screen opened.
    harness.PointerMove({4.0f, 0.0f});
    EXPECT_FALSE(card.IsDragging());
    EXPECT_FALSE(card.IsPartOfDraggedStack());
    harness.PointerMove({6.0f, 0.0f});
    harness.PointerUp({6.0f, 0.0f});
    EXPECT_NEAR(Position(card).x, heldAt.x, 1e-4f);
    harness.Step(30);
    engine::Vec2 restingAt = Position(card);
    harness.PointerDown(restingAt);  // a fresh press while the screen is open
    harness.PointerMove(restingAt + engine::Vec2{3.0f, 0.0f});
    EXPECT_FALSE(card.IsDragging());
    EXPECT_FALSE(card.ReceivesStackHover());
    harness.PointerUp(restingAt + engine::Vec2{3.0f, 0.0f});
    manager.HidePanel();
    // The same press and 3-unit move as before now drags, which shows that the open screen was
    // what stopped it.
    harness.PointerMove(restingAt);
    EXPECT_TRUE(card.ReceivesStackHover());
    harness.PointerDown(restingAt);
    harness.PointerMove(restingAt + engine::Vec2{3.0f, 0.0f});
    EXPECT_TRUE(card.IsDragging());
}

}  // namespace
