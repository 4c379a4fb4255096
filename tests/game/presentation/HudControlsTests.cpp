/*
 * Presses and hovers the speed control in the loaded game scene through the simulated pointer, not
 * by calling its handlers. Middle turns an element's screen rectangle into the world point the
 * pointer harness expects, so a control that is covered or misplaced fails here too.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/day/GameSpeed.h"
#include "tests/support/GameSceneFixture.h"

namespace {

class HudControlsTest : public testing_support::GameSceneFixture {
protected:
    // The world point under the middle of a UI element.
    engine::Vec2 Middle(const engine::Component& element) {
        // The rectangle is in pixels and the harness takes world points, so the centre goes back
        // through the main camera.
        engine::Rect rect = element.Owner().GetComponent<engine::RectTransform>()->ScreenRect();
        engine::Vec2 screen{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
        return engine::Camera::Main(scene)->ScreenToWorldPoint({screen, 0.0f}).XY();
    }
};

TEST_F(HudControlsTest, PressingTheSpeedLabelChangesTheSpeedAsTheSpeedKeyDoes) {
    game::GameSpeed* speed = game::GameSpeed::Instance();
    ASSERT_NE(speed, nullptr);
    struct Step {
        float scale;
        const char* label;
    };
    // The game starts at speed 1, so three presses visit 2 and 3 and then wrap round to 1.
    for (Step expected : {Step{2.0f, "×2"}, Step{3.0f, "×3"}, Step{1.0f, "×1"}}) {
        harness.PointerDown(Middle(*speed->speedText));
        harness.PointerUp(Middle(*speed->speedText));
        EXPECT_EQ(speed->PlayerSpeed(), expected.scale);
        EXPECT_EQ(speed->speedText->GetText(), expected.label);
    }
}

TEST_F(HudControlsTest, ButtonsDarkenVisiblyUnderThePointerAndMoreWhilePressed) {
    engine::Button* button = game::GameSpeed::Instance()->speedButton.Get();
    ASSERT_NE(button, nullptr);
    engine::Vec2 over = Middle(*button);
    harness.PointerMove(over);
    harness.Step();
    float hovered = button->targetGraphic->tint.r;
    harness.PointerDown(over);
    // Read before the release, while the button is still held. With a hover tint of 0.9, the press
    // must be 0.8 or darker.
    float pressed = button->targetGraphic->tint.r;
    harness.PointerUp(over);
    EXPECT_LE(hovered, 0.9f) << "a hover a player can see";
    EXPECT_LE(pressed, hovered - 0.1f) << "a press darker than the hover";
}

}  // namespace
