/*
 * Checks a camera's conversions between world, screen and viewport points, first against corners
 * worked out by hand, then by converting there and back. Every camera sits at (3, -2, -10) and
 * turns at most about z, so a point's depth is its world z plus 10. Each case destroys its camera
 * and steps once before the next one is made.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Camera;
using engine::Quat;
using engine::Vec3;

class CameraConversionTest : public testing_support::SceneFixture {};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraConversionTest, ScreenCornersMapToTheVisibleWorldRectangle) {
    struct Case {
        const char* label;
        int width;
        int height;
        float size;
        float degrees;
        // World xy of the bottom-left and top-right pixel corners, camera at (3, -2, -10).
        float leftX, bottomY, rightX, topY;
    };
    // The size is half the visible height, and the half width follows from the screen's shape.
    // Landscape gives 5 * 1280 / 720 = 80/9; portrait gives 5 * 720 / 1280 = 2.8125, so x runs
    // from 0.1875 to 5.8125.
    const Case cases[] = {
        {"landscape", 1280, 720, 5.0f, 0.0f, 3.0f - 80.0f / 9.0f, -7.0f, 3.0f + 80.0f / 9.0f, 3.0f},
        {"portrait", 720, 1280, 5.0f, 0.0f, 0.1875f, -7.0f, 5.8125f, 3.0f},
        {"square", 800, 800, 3.0f, 0.0f, 0.0f, -5.0f, 6.0f, 1.0f},
        // A quarter turn: the screen's right edge points up the world's y axis.
        {"landscape turned", 1280, 720, 5.0f, 90.0f, 8.0f, -2.0f - 80.0f / 9.0f, -2.0f, -2.0f + 80.0f / 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Camera& camera = harness.MakeCamera({3.0f, -2.0f, -10.0f}, c.size, c.width, c.height);
        // Turned by 90 degrees, the bottom-left offset (-80/9, -5) becomes (5, -80/9), which lands
        // at (8, -2 - 80/9).
        camera.GetTransform().SetRotation(Quat::FromZDegrees(c.degrees));
        float w = static_cast<float>(c.width), h = static_cast<float>(c.height);

        ExpectNear(camera.ScreenToWorldPoint({0.0f, 0.0f, 10.0f}), {c.leftX, c.bottomY, 0.0f}, 1e-4f);
        ExpectNear(camera.ScreenToWorldPoint({w, h, 10.0f}), {c.rightX, c.topY, 0.0f}, 1e-4f);
        // A depth of 4 in front of a camera at z -10 is world z -6.
        ExpectNear(camera.ScreenToWorldPoint({w * 0.5f, h * 0.5f, 4.0f}), {3.0f, -2.0f, -6.0f}, 1e-4f);

        // Pixel values run up to 1280, so they get a looser tolerance than the viewport's 0 to 1.
        ExpectNear(camera.WorldToScreenPoint({c.rightX, c.topY, 0.0f}), {w, h, 10.0f}, 1e-3f);
        // Another depth leaves the pixel where it was, as there is no perspective.
        ExpectNear(camera.WorldToScreenPoint({c.leftX, c.bottomY, 2.5f}), {0.0f, 0.0f, 12.5f}, 1e-3f);
        ExpectNear(camera.WorldToViewportPoint({c.rightX, c.topY, 0.0f}), {1.0f, 1.0f, 10.0f}, 1e-5f);
        // The camera's own position has depth 0, where a division by depth would fail.
        ExpectNear(camera.WorldToViewportPoint({3.0f, -2.0f, -10.0f}), {0.5f, 0.5f, 0.0f}, 1e-5f);
        scene.Destroy(camera.Owner());
        harness.Step();
    }
}

TEST_F(CameraConversionTest, ConversionsRoundTripAtEveryScreenShape) {
    const int screens[][2] = {{1280, 720}, {720, 1280}, {800, 800}};
    // The second point lies 7 units below the camera, beyond the visible 5, so a conversion that
    // clamped to the screen would not come back to it.
    const Vec3 worldPoints[] = {{4.25f, 0.5f, 2.5f}, {-6.0f, -9.0f, 0.0f}, {3.0f, -2.0f, 30.0f}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen[0]) + "x" + std::to_string(screen[1]));
        Camera& camera = harness.MakeCamera({3.0f, -2.0f, -10.0f}, 5.0f, screen[0], screen[1]);
        for (Vec3 world : worldPoints) {
            ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, 1e-4f);
            ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world, 1e-4f);
        }
        Vec3 pixel{123.0f, 456.0f, 7.0f};
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(pixel)), pixel, 1e-3f);
        scene.Destroy(camera.Owner());
        harness.Step();
    }
}

}  // namespace
