#pragma once

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace platform {

// Where world points land on the screen SDL draws to. The engine counts screen pixels from the
// bottom-left corner; SDL counts them from the top-left.
class ScreenSpace {
public:
    explicit ScreenSpace(const engine::Camera& camera);
    // A space of `pixelsPerUnit` pixels per unit in which the world point `worldTopLeft` lands on the SDL
    // pixel `pixelTopLeft`: a picture composed off the screen.
    ScreenSpace(engine::Vec2 worldTopLeft, float pixelsPerUnit, engine::Vec2 pixelTopLeft);

    // A world point as SDL pixel coordinates (origin top-left, y down).
    engine::Vec2 WorldToPixel(engine::Vec2 world) const;
    // Screen pixels per world unit at the camera's zoom; 0 when the camera shows nothing.
    float PixelsPerUnit() const { return pixelsPerUnit; }

    // Turns a point counted from the top edge into one counted from the bottom edge, and back.
    static engine::Vec2 FlipY(engine::Vec2 point, float screenHeight) {
        return {point.x, screenHeight - point.y};
    }
    // Tells the scene's UI and its main camera, when there is one, the size of the screen they draw to.
    static void SetScreenSize(engine::Scene& scene, int width, int height);

private:
    const engine::Camera* camera;  // none: the picture's own placement
    float pixelsPerUnit;
    engine::Vec2 worldTopLeft;
    engine::Vec2 pixelTopLeft;
};

}  // namespace platform
