#include "platform/sdl/ScreenSpace.h"

#include "engine/render/Camera.h"

namespace platform {

ScreenSpace::ScreenSpace(const engine::Camera& camera)
    : camera(camera),
      pixelsPerUnit(camera.orthographicSize > 0.0f
                        ? static_cast<float>(camera.PixelHeight()) / (2.0f * camera.orthographicSize)
                        : 0.0f) {}

engine::Vec2 ScreenSpace::WorldToPixel(engine::Vec2 world) const {
    engine::Vec2 screen = camera.WorldToScreenPoint({world, 0.0f}).XY();
    return FlipY(screen, static_cast<float>(camera.PixelHeight()));
}

void ScreenSpace::SetMainCameraScreen(engine::Scene& scene, int width, int height) {
    if (engine::Camera* camera = engine::Camera::Main(scene)) {
        camera->SetPixelSize(width, height);
    }
}

}  // namespace platform
