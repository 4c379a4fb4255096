/*
 * Turns SDL events into calls on the engine's input, converting positions to drawing-surface
 * pixels measured from the bottom left. Translate picks the conversion by device: mouse positions
 * come in window points, finger positions as fractions of the window. Both rely on the sizes
 * stored by SetScreen, so it has to be called before the first event and again whenever the window
 * or its surface changes size.
 */
#include "platform/sdl/EventTranslator.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl/ScreenSpace.h"

namespace platform {

void EventTranslator::SetScreen(int windowWidthPoints, int windowHeightPoints, int pixelWidthValue,
                                int pixelHeightValue) {
    // Sizes are raised to at least 1 because FromWindow divides by the window's, and a window can
    // be reported with no area.
    windowWidth = static_cast<float>(std::max(windowWidthPoints, 1));
    windowHeight = static_cast<float>(std::max(windowHeightPoints, 1));
    pixelWidth = static_cast<float>(std::max(pixelWidthValue, 1));
    pixelHeight = static_cast<float>(std::max(pixelHeightValue, 1));
}

// SDL counts left, middle, right as 1, 2, 3 while the engine puts right before middle, so
// subtracting 1 would swap those two.
int EventTranslator::ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

engine::Vec2 EventTranslator::FromWindow(float x, float y) const {
    // Scaling comes before the flip because the flip uses the pixel height. With an 800 by 600
    // window on a 1600 by 1200 surface, the point (200, 150) becomes (400, 300), still measured
    // from the top, and is then flipped.
    return ScreenSpace::FlipY({x * pixelWidth / windowWidth, y * pixelHeight / windowHeight}, pixelHeight);
}

engine::Vec2 EventTranslator::FromNormalized(float x, float y) const {
    // Fractions from 0 to 1 need only the surface size: 0.25 across a surface 1600 pixels wide is
    // 400.
    return ScreenSpace::FlipY({x * pixelWidth, y * pixelHeight}, pixelHeight);
}

void EventTranslator::CancelTouches(engine::Input& input) {
    // The list is copied so that UpdateTouch may change the input's own touches while the loop
    // runs. Each touch is cancelled at its last known position.
    const std::vector<engine::Touch> touches = input.Touches();
    for (const engine::Touch& touch : touches) {
        input.UpdateTouch(touch.fingerId, touch.position, engine::TouchPhase::Cancelled);
    }
}

void EventTranslator::Translate(const SDL_Event& event, engine::Input& input) const {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            input.SetMousePosition(
                FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The position is set before the button changes, so a click counts at the place it
            // happened even when no motion event came first.
            input.SetMousePosition(
                FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            int button = ButtonIndex(event.button.button);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.PressMouseButton(button);
            } else {
                input.ReleaseMouseButton(button);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            // SDL reverses the sign when the system scrolls in the flipped direction, and negating
            // restores it: a flipped -1.5 is added as 1.5.
            input.AddWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                           : event.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The three finger events differ only in phase, so they share one update; the finger's
            // id ties a move or lift to the touch that began it.
            const engine::TouchPhase phase = event.type == SDL_FINGERDOWN     ? engine::TouchPhase::Began
                                             : event.type == SDL_FINGERMOTION ? engine::TouchPhase::Moved
                                                                              : engine::TouchPhase::Ended;
            input.UpdateTouch(static_cast<int>(event.tfinger.fingerId),
                              FromNormalized(event.tfinger.x, event.tfinger.y), phase);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Keys SDL has no name for are left out.
            const std::string name = SDL_GetKeyName(event.key.keysym.sym);
            // Leaving here skips both press and release, so an unnamed key never enters the input
            // under an empty name.
            if (name.empty()) {
                break;
            }
            if (event.type == SDL_KEYDOWN) {
                input.PressKey(name);
            } else {
                input.ReleaseKey(name);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            // SDL2 has no cancel event for fingers: a window that loses focus loses its touches.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                CancelTouches(input);
            }
            break;
        default:
            break;
    }
}

}  // namespace platform
