/*
 * Converts world points to SDL pixels by one of two routes, chosen by whether a camera is held.
 * With a camera, its projection is asked afresh on each call and the result flipped; without one,
 * a fixed scale is applied around an anchor point. The scale is taken once at construction, so a
 * space made before a zoom or resize keeps the old one.
 */
#include "platform/sdl/ScreenSpace.h"

#include "engine/render/Camera.h"
#include "engine/ui/UiScreen.h"

namespace platform {

// The camera is kept by address and must outlive this object. Half the visible height is
// orthographicSize, so 720 pixels at size 5 give 720 / 10 = 72 pixels per unit.
ScreenSpace::ScreenSpace(const engine::Camera& camera)
    : camera(&camera),
      pixelsPerUnit(camera.orthographicSize > 0.0f
                        ? static_cast<float>(camera.PixelHeight()) / (2.0f * camera.orthographicSize)
                        : 0.0f) {}

ScreenSpace::ScreenSpace(engine::Vec2 worldTopLeft, float pixelsPerUnit, engine::Vec2 pixelTopLeft)
    : camera(nullptr), pixelsPerUnit(pixelsPerUnit), worldTopLeft(worldTopLeft), pixelTopLeft(pixelTopLeft) {}

engine::Vec2 ScreenSpace::WorldToPixel(engine::Vec2 world) const {
    if (!camera) {
        // The y difference is taken the other way round from x, because world y rises while pixel
        // y falls.
        return {pixelTopLeft.x + (world.x - worldTopLeft.x) * pixelsPerUnit,
                pixelTopLeft.y + (worldTopLeft.y - world.y) * pixelsPerUnit};
    }
    engine::Vec2 screen = camera->WorldToScreenPoint({world, 0.0f}).XY();
    return FlipY(screen, static_cast<float>(camera->PixelHeight()));
}

void ScreenSpace::SetScreenSize(engine::Scene& scene, int width, int height) {
    engine::UiScreen& screen = scene.Service<engine::UiScreen>();
    screen.width = width;
    screen.height = height;
    if (engine::Camera* camera = engine::Camera::Main(scene)) {
        camera->SetPixelSize(width, height);
    }
}

}  // namespace platform
