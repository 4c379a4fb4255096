#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 deltaPosition;  // movement this frame
    TouchPhase phase = TouchPhase::Began;
};

// One frame's input, filled by the platform or a test script before the frame runs.
// Screen coordinates are pixels with the origin at the bottom-left corner.
class Input {
public:
    Vec2 MousePosition() const { return mousePosition; }
    bool GetMouseButtonDown(int button) const { return Valid(button) && buttonDown[button]; }
    bool GetMouseButton(int button) const { return Valid(button) && buttonHeld[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && buttonUp[button]; }
    float MouseScrollDelta() const { return wheel; }
    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int index) const { return touches.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches; }
    bool GetKeyDown(const std::string& key) const { return keysDown.count(key) > 0; }
    bool GetKey(const std::string& key) const { return keysHeld.count(key) > 0; }
    bool GetKeyUp(const std::string& key) const { return keysUp.count(key) > 0; }

    // Platform side: the state for the coming frame. Edge flags last one frame.
    void SetMousePosition(Vec2 position) { mousePosition = position; }
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    void AddWheel(float delta) { wheel += delta; }
    // Adds or updates a finger; its movement is measured from its last position.
    void UpdateTouch(int fingerId, Vec2 position, TouchPhase phase);
    void PressKey(const std::string& key);
    void ReleaseKey(const std::string& key);
    // Clears this frame's edges (down/up/wheel) after the frame ran; held state stays.
    void EndFrame();

    static constexpr int ButtonCount = 3;

private:
    static bool Valid(int button) { return button >= 0 && button < ButtonCount; }

    Vec2 mousePosition;
    bool buttonDown[ButtonCount] = {};
    bool buttonHeld[ButtonCount] = {};
    bool buttonUp[ButtonCount] = {};
    float wheel = 0.0f;
    std::vector<Touch> touches;
    std::set<std::string> keysDown, keysHeld, keysUp;
};

}  // namespace engine
