/*
 * Drives a scene from test code by setting input and running frames of `frameTime` each. Pointer
 * and touch calls take world points and pass them through the main camera, since the input is
 * given screen positions. Each input call ends by stepping one frame, so the scene meets a press,
 * a move and a release in separate frames.
 */
#include "tests/support/SceneHarness.h"

namespace testing_support {

using engine::Vec2;

SceneHarness::SceneHarness() {
    engine::Log::SetStandardErrorEnabled(false);
}

engine::Camera& SceneHarness::MakeCamera(engine::Vec3 position, float orthographicSize, int pixelWidth,
                                         int pixelHeight) {
    engine::GameObject& object = MakeObject("Main Camera", position);
    object.SetTag("MainCamera");
    return object.AddComponent<engine::Camera>([&](engine::Camera& camera) {
        camera.orthographicSize = orthographicSize;
        camera.SetPixelSize(pixelWidth, pixelHeight);
    });
}

engine::GameObject& SceneHarness::MakeObject(const std::string& name, engine::Vec3 position) {
    engine::GameObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    return object;
}

void SceneHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        scene.Step(frameTime);
    }
}

Vec2 SceneHarness::WorldToScreen(Vec2 world) {
    engine::Camera* camera = engine::Camera::Main(scene);
    // Without a main camera the world point is used unchanged as the screen point.
    return camera ? camera->WorldToScreenPoint({world, 0.0f}).XY() : world;
}

void SceneHarness::PointerDown(Vec2 world) {
    scene.GetInput().SetMousePosition(WorldToScreen(world));
    scene.GetInput().PressMouseButton(0);
    Step();
}

void SceneHarness::PointerMove(Vec2 world) {
    scene.GetInput().SetMousePosition(WorldToScreen(world));
    Step();
}

void SceneHarness::PointerUp(Vec2 world) {
    // The position is set before the button is released, so the drop happens at `world` wherever
    // the last move ended.
    scene.GetInput().SetMousePosition(WorldToScreen(world));
    scene.GetInput().ReleaseMouseButton(0);
    Step();
}

void SceneHarness::Drag(Vec2 from, Vec2 to, int moveFrames) {
    PointerDown(from);
    // Counting from 1 puts the last move exactly on `to`: four moves give t = 0.25, 0.5, 0.75 and
    // 1. With the press and the release that is six frames. With no moves the pointer jumps to
    // `to` on release.
    for (int i = 1; i <= moveFrames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(moveFrames);
        PointerMove(from + (to - from) * t);
    }
    PointerUp(to);
}

void SceneHarness::TouchAt(int fingerId, engine::TouchPhase phase, Vec2 world) {
    scene.GetInput().UpdateTouch(fingerId, WorldToScreen(world), phase);
    Step();
}

void SceneHarness::Wheel(float delta) {
    scene.GetInput().AddWheel(delta);
    Step();
}

void SceneHarness::KeyDown(const std::string& key) {
    scene.GetInput().PressKey(key);
    Step();
}

void SceneHarness::KeyUp(const std::string& key) {
    scene.GetInput().ReleaseKey(key);
    Step();
}

}  // namespace testing_support
