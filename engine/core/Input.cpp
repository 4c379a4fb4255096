/*
 * Collects the platform's input into held state, which lasts until release, and edges, which last
 * until EndFrame. Presses and releases are set before a frame and read during it, so EndFrame must
 * come after the frame's logic.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

void Input::PressMouseButton(int button) {
    if (!Valid(button) || buttonHeld[button]) {
        return;
    }
    buttonDown[button] = true;
    buttonHeld[button] = true;
}

void Input::ReleaseMouseButton(int button) {
    if (!Valid(button) || !buttonHeld[button]) {
        return;
    }
    buttonHeld[button] = false;
    // The down edge stays set, so a press and release within one frame reports both, with the
    // button no longer held.
    buttonUp[button] = true;
}

void Input::PressKey(const std::string& key) {
    // The insert succeeds only for a key not yet held, so repeated presses raise no second down
    // edge.
    if (keysHeld.insert(key).second) {
        keysDown.insert(key);
    }
}

void Input::ReleaseKey(const std::string& key) {
    if (keysHeld.erase(key) > 0) {
        keysUp.insert(key);
    }
}

void Input::UpdateTouch(int fingerId, Vec2 position, TouchPhase phase) {
    auto it =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches.end()) {
        touches.push_back({fingerId, position, {}, phase});
        return;
    }
    // Moves within a frame add up: x going from 10 to 14 to 20 gives a delta of 10.
    it->deltaPosition += position - it->position;
    it->position = position;
    it->phase = phase;
}

void Input::EndFrame() {
    std::fill(std::begin(buttonDown), std::end(buttonDown), false);
    std::fill(std::begin(buttonUp), std::end(buttonUp), false);
    wheel = 0.0f;
    keysDown.clear();
    keysUp.clear();
    // Touches that ended are gone; the rest rest until they move again.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

}  // namespace engine
