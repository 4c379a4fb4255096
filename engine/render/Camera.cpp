/*
 * Converts points between world, viewport and screen space for an orthographic camera, and looks
 * up the scene's main one. Viewport space is the middle step: the screen methods only scale by the
 * pixel size, while the viewport methods apply the position, rotation and visible size. Depth
 * passes through as z along the camera's own axis.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void Camera::SetPixelSize(int width, int height) {
    // At least one pixel each way keeps Aspect and ScreenToWorldPoint from dividing by zero.
    pixelWidth = std::max(width, 1);
    pixelHeight = std::max(height, 1);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 viewport{screen.x / static_cast<float>(pixelWidth), screen.y / static_cast<float>(pixelHeight),
                  screen.z};
    return ViewportToWorldPoint(viewport);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 viewport = WorldToViewportPoint(world);
    return {viewport.x * static_cast<float>(pixelWidth), viewport.y * static_cast<float>(pixelHeight),
            viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    Vec3 local = t.Rotation().Inverse().Rotate(world - t.Position());
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * Aspect();
    // With orthographicSize 5 and 1280 by 720 pixels the half width is about 8.89, so a local x of
    // 8.89 maps to 1 and 0 maps to 0.5.
    return {0.5f + local.x / (2.0f * halfWidth), 0.5f + local.y / (2.0f * halfHeight), local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Transform& t = GetTransform();
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * Aspect();
    Vec3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight, viewport.z};
    return t.Position() + t.Rotation().Rotate(local);
}

Camera* Camera::Main(Scene& scene) {
    GameObject* object = scene.FindWithTag(MainCameraTag);
    if (!object) {
        return nullptr;
    }
    Camera* camera = object->GetComponent<Camera>();
    // Only the object FindWithTag returned is tried, so a missing or disabled camera on it also
    // gives null.
    return camera && camera->IsActiveAndEnabled() ? camera : nullptr;
}

}  // namespace engine
