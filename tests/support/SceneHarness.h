#pragma once

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace testing_support {

// A scene built in code and driven frame by frame with scripted input.
// Each input call sets the input for one frame and runs that frame.
class SceneHarness {
public:
    SceneHarness();

    engine::Scene& GetScene() { return scene; }
    engine::LogCapture& Log() { return log; }
    float frameTime = 1.0f / 60.0f;

    // A main camera looking at the table from z = -10, drawing to a screen of the given size.
    engine::Camera& MakeCamera(engine::Vec3 position = {0.0f, 0.0f, -10.0f}, float orthographicSize = 5.0f,
                               int pixelWidth = 1280, int pixelHeight = 720);
    engine::GameObject& MakeObject(const std::string& name, engine::Vec3 position = {});

    // Runs frames with the current input.
    void Step(int frames = 1);

    // Mouse (left button) at a world point, through the main camera.
    void PointerDown(engine::Vec2 world);
    void PointerMove(engine::Vec2 world);
    void PointerUp(engine::Vec2 world);
    // Press at `from`, move there in `moveFrames` equal steps, release at `to`.
    void Drag(engine::Vec2 from, engine::Vec2 to, int moveFrames = 4);
    // A finger at a world point with a phase.
    void TouchAt(int fingerId, engine::TouchPhase phase, engine::Vec2 world);
    void Wheel(float delta);
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);

    engine::Vec2 WorldToScreen(engine::Vec2 world);

private:
    engine::LogCapture log;  // declared first: outlives the scene, so teardown lines are kept
    engine::Scene scene;
};

}  // namespace testing_support
