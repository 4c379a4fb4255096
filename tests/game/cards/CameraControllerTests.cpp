#include <gtest/gtest.h>

#include "game/cards/CameraController.h"
#include "tests/game/cards/CardTable.h"

namespace {

using engine::Vec2;
using game::CameraController;

class CameraControllerTest : public testing_support::CardTableTest {
protected:
    CameraController& MakeController(Vec2 areaSize) {
        auto& area =
            harness.MakeObject("Camera Area")
                .AddComponent<engine::BoxCollider2D>([&](engine::BoxCollider2D& c) { c.size = areaSize; });
        camera = engine::Camera::Main(scene);
        return camera->Owner().AddComponent<CameraController>(
            [&](CameraController& c) { c.movementArea = &area; });
    }
    // One frame of the mouse at a screen pixel (origin bottom-left).
    void Mouse(Vec2 pixel, bool press = false, bool release = false) {
        scene.GetInput().SetMousePosition(pixel);
        if (press) {
            scene.GetInput().PressMouseButton(0);
        }
        if (release) {
            scene.GetInput().ReleaseMouseButton(0);
        }
        harness.Step();
    }
    Vec2 CameraAt() const { return camera->GetTransform().Position().XY(); }
    engine::Camera* camera = nullptr;
};

TEST_F(CameraControllerTest, TheAreaLimitsTheWidestZoom) {
    CameraController& controller = MakeController({40.0f, 20.0f});
    EXPECT_FLOAT_EQ(controller.AllowedMaximumZoom(), 10.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10.0f);  // the camera started at 12
}

TEST_F(CameraControllerTest, TheWheelZoomsAroundThePointUnderTheMouse) {
    MakeController({400.0f, 400.0f});
    Vec2 corner{0.0f, 0.0f};
    Vec2 before = camera->ScreenToWorldPoint({corner, 0.0f}).XY();
    scene.GetInput().SetMousePosition(corner);
    harness.Wheel(1.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10.5f);
    Vec2 after = camera->ScreenToWorldPoint({corner, 0.0f}).XY();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
}

TEST_F(CameraControllerTest, DraggingEmptyTableMovesTheViewWithThePointerAndACardIsNeverPanned) {
    MakeController({400.0f, 400.0f});
    Mouse({640.0f, 360.0f}, true);
    Mouse({740.0f, 410.0f});
    Mouse({740.0f, 410.0f}, false, true);
    float unitsPerPixel = 2.0f * 12.0f / 720.0f;
    EXPECT_NEAR(CameraAt().x, -100.0f * unitsPerPixel, 1e-3f);
    EXPECT_NEAR(CameraAt().y, -50.0f * unitsPerPixel, 1e-3f);
    game::CardDraggable& card = MakeCard("beef", {5.0f, 0.0f});
    Vec2 cameraBefore = CameraAt();
    Vec2 onCard = harness.WorldToScreen(Position(card));
    Mouse(onCard, true);
    Mouse(onCard + Vec2{200.0f, 0.0f});
    EXPECT_TRUE(card.IsDragging());
    EXPECT_EQ(CameraAt(), cameraBefore);
    Mouse(onCard + Vec2{200.0f, 0.0f}, false, true);
}

TEST_F(CameraControllerTest, ASecondFingerEndsThePanAndPinchesTheZoom) {
    CameraController& controller = MakeController({400.0f, 400.0f});
    engine::Input& input = scene.GetInput();
    input.UpdateTouch(0, {600.0f, 360.0f}, engine::TouchPhase::Began);
    harness.Step();
    EXPECT_TRUE(controller.IsPanning());
    input.UpdateTouch(1, {700.0f, 360.0f}, engine::TouchPhase::Began);
    harness.Step();
    EXPECT_FALSE(controller.IsPanning());
    input.UpdateTouch(0, {550.0f, 360.0f}, engine::TouchPhase::Moved);
    input.UpdateTouch(1, {750.0f, 360.0f}, engine::TouchPhase::Moved);
    harness.Step();
    EXPECT_NEAR(camera->orthographicSize, 12.0f - 100.0f * 0.01f, 1e-4f);  // 100 pixels further apart
}

}  // namespace
