/*
 * Feeds mouse, wheel and touch input to the camera controller and checks the resulting zoom and
 * position. The first group covers ordinary use: limits, zooming around the pointer, panning and
 * pinching. The second runs a table of extreme inputs through one common check that the view stays
 * finite and in range. Input takes effect when the harness steps a frame, so tests set the input
 * first, then step, then look at the camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include "game/cards/CameraController.h"
#include "tests/game/cards/CardTable.h"

namespace {

using engine::Vec2;
using game::CameraController;

class CameraControllerTest : public testing_support::CardTableTest {
protected:
    // Call this before CameraAt or any use of camera, which is null until then. The controller is
    // added to the scene's existing main camera and limited by a box of the given size; tests that
    // aren't about the limit pass a large one.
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
        // Position and button changes are set before the step, so one frame sees them together. A
        // press lasts over later calls until release is passed, which is how a drag is spread over
        // several calls.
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
    // The orthographic size is half the view's height, so a height of 20 allows 10. The width of
    // 40 permits the same size for a view up to twice as wide as it is high.
    EXPECT_FLOAT_EQ(controller.AllowedMaximumZoom(), 10.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10.0f);  // the camera started at 12
}

TEST_F(CameraControllerTest, TheWheelZoomsAroundThePointUnderTheMouse) {
    MakeController({400.0f, 400.0f});
    // The screen corner is far from the view's centre, so a zoom that failed to move the camera
    // along would shift it clearly: going from 12 to 10.5 would raise the bottom edge by 1.5.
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
    // The view is 24 units high over 720 pixels, or 1/30 unit a pixel. Dragging by (100, 50)
    // pixels therefore moves the camera by about (-3.33, -1.67), against the pointer, so that the
    // table keeps up with it.
    float unitsPerPixel = 2.0f * 12.0f / 720.0f;
    EXPECT_NEAR(CameraAt().x, -100.0f * unitsPerPixel, 1e-3f);
    EXPECT_NEAR(CameraAt().y, -50.0f * unitsPerPixel, 1e-3f);
    // The card is made only after the pan, so the first drag is sure to meet empty table.
    game::CardDraggable& card = MakeCard("beef", {5.0f, 0.0f});
    Vec2 cameraBefore = CameraAt();
    // The camera has moved by now, so the pixel must be worked out from its present position.
    Vec2 onCard = harness.WorldToScreen(Position(card));
    Mouse(onCard, true);
    Mouse(onCard + Vec2{200.0f, 0.0f});
    EXPECT_TRUE(card.IsDragging());
    // Compared exactly, since a card drag must not move the camera even slightly.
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
    // This frame ends the pan and gives the pinch its starting distance of 100 pixels. Zooming
    // begins with the next change of distance.
    harness.Step();
    EXPECT_FALSE(controller.IsPanning());
    input.UpdateTouch(0, {550.0f, 360.0f}, engine::TouchPhase::Moved);
    input.UpdateTouch(1, {750.0f, 360.0f}, engine::TouchPhase::Moved);
    harness.Step();
    // The fingers go from 100 to 200 pixels apart; at 0.01 a pixel the size drops by 1, to 11.
    EXPECT_NEAR(camera->orthographicSize, 12.0f - 100.0f * 0.01f, 1e-4f);  // 100 pixels further apart
}

// Input no player can give (infinite or vast numbers) leaves the view finite and inside its limits:
// non-finite input is ignored, vast finite input ends at a zoom limit.
struct HostileInput {
    const char* what;
    // Given the input and a callback that runs one frame, so a case decides for itself how its
    // input is spread over frames.
    std::function<void(engine::Input& input, std::function<void()> step)> play;
    float size;  // the orthographic size afterwards; it starts at 12 and may run from 3 to 15
};

// GoogleTest prints a parameter with this operator, so a failure names the case instead of dumping
// the struct's bytes.
std::ostream& operator<<(std::ostream& out, const HostileInput& input) {
    return out << input.what;
}

class CameraHostileInputTest : public CameraControllerTest, public testing::WithParamInterface<HostileInput> {};

TEST_P(CameraHostileInputTest, LeavesTheViewFiniteAndInsideItsLimits) {
    MakeController({400.0f, 400.0f});
    GetParam().play(scene.GetInput(), [this] { harness.Step(); });
    // One more frame without new input shows whether a bad value was kept and still spoils the
    // view later.
    harness.Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, GetParam().size);
    engine::Vec3 at = camera->GetTransform().Position();
    EXPECT_TRUE(at.IsFinite()) << at.x << ", " << at.y << ", " << at.z;
    // The area is 400 wide and centred on the origin, so its edges lie 200 from the centre.
    EXPECT_LE(std::fabs(at.x), 200.0f);
    EXPECT_LE(std::fabs(at.y), 200.0f);
}

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
using engine::TouchPhase;

// The mouse wheel by `delta`, then a frame.
auto Wheel(float delta) {
    // The amount is captured by value because the returned function runs long after this call has
    // ended.
    return [delta](engine::Input& input, const std::function<void()>& step) {
        input.AddWheel(delta);
        step();
    };
}

// Two fingers down, then the second one moved, a frame each.
auto Pinch(Vec2 first, Vec2 second, Vec2 secondMoved) {
    return [=](engine::Input& input, const std::function<void()>& step) {
        input.UpdateTouch(0, first, TouchPhase::Began);
        input.UpdateTouch(1, second, TouchPhase::Began);
        step();
        // The first frame records a distance between the fingers; only this second one can change
        // the zoom.
        input.UpdateTouch(1, secondMoved, TouchPhase::Moved);
        step();
    };
}

// An expected 12 means the input was ignored, while 3 and 15 are the limits that finite input runs
// into. In the far finger case the distance grows by about 2e18 pixels, which is huge but finite,
// so it zooms fully in. In the overflow case the fingers are 6e38 apart, beyond the largest float
// of about 3.4e38, so the distance is infinite and the size stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraHostileInputTest,
    testing::Values(
        HostileInput{"infinite wheel", Wheel(Infinity), 12.0f}, HostileInput{"NaN wheel", Wheel(NaN), 12.0f},
        HostileInput{"wheel whose zoom step overflows, both ways",
                     [](engine::Input& input, const std::function<void()>& step) {
                         // The amount itself is finite, but at 1.5 units of size per wheel unit
                         // the step would be 4.5e38, which overflows. It must be ignored like an
                         // infinite wheel rather than end at a limit.
                         Wheel(3.0e38f)(input, step);
                         Wheel(-3.0e38f)(input, step);
                     },
                     12.0f},
        HostileInput{"vast wheel in", Wheel(1.0e30f), 3.0f}, HostileInput{"vast wheel out", Wheel(-1.0e30f), 15.0f},
        HostileInput{"pinch with a finger far away", Pinch({600.0f, 360.0f}, {1.0e18f, 360.0f}, {3.0e18f, 360.0f}),
                     3.0f},
        HostileInput{"pinch whose finger distance overflows", Pinch({-3.0e38f, 0.0f}, {3.0e38f, 0.0f}, {NaN, 0.0f}),
                     12.0f},
        HostileInput{"pan to a NaN pointer, then an infinite one",
                     [](engine::Input& input, const std::function<void()>& step) {
                         input.SetMousePosition({640.0f, 360.0f});
                         input.PressMouseButton(0);
                         step();
                         // The button stays down throughout, so both bad positions arrive in the
                         // middle of a pan.
                         for (Vec2 at : {Vec2{NaN, 360.0f}, Vec2{Infinity, -Infinity}}) {
                             input.SetMousePosition(at);
                             step();
                         }
                         input.ReleaseMouseButton(0);
                         step();
                     },
                     12.0f}));

}  // namespace
