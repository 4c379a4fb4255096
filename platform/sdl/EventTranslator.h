#pragma once

#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace platform {

// Puts SDL's mouse, wheel, touch and keyboard events into the engine's input for the coming frame,
// in the engine's screen pixels (origin bottom-left).
class EventTranslator {
public:
    // The window's size (SDL's mouse coordinates) and its drawing surface's size (the engine's pixels).
    void SetScreen(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Applies one event; events that are not input are ignored.
    void Translate(const SDL_Event& event, engine::Input& input) const;

    // The engine's button number for an SDL mouse button (0 left, 1 right, 2 middle), or -1.
    static int ButtonIndex(Uint8 sdlButton);

private:
    engine::Vec2 FromWindow(float x, float y) const;
    engine::Vec2 FromNormalized(float x, float y) const;
    static void CancelTouches(engine::Input& input);

    float windowWidth = 1.0f;
    float windowHeight = 1.0f;
    float pixelWidth = 1.0f;
    float pixelHeight = 1.0f;
};

}  // namespace platform
