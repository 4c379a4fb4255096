#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

namespace engine {

class Scene;

// Orthographic camera looking along +z. Screen points are pixels from the bottom-left corner;
// viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right.
class Camera : public Component {
public:
    float orthographicSize = 5.0f;  // half the visible height in world units
    Color backgroundColor{0.2f, 0.2f, 0.2f, 1.0f};

    // The screen this camera draws to, set by the platform.
    void SetPixelSize(int width, int height);
    int PixelWidth() const { return pixelWidth; }
    int PixelHeight() const { return pixelHeight; }
    float Aspect() const { return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight); }

    // z of a screen point is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    // The tag of the scene's main camera.
    static constexpr const char* MainCameraTag = "MainCamera";

    // The enabled camera on an active object tagged "MainCamera", or none.
    static Camera* Main(Scene& scene);

    static void DeclareFields(FieldList<Camera>& fields) {
        fields.Add("orthographicSize", &Camera::orthographicSize).Above(0)
            .Add("backgroundColor", &Camera::backgroundColor);
    }

private:
    int pixelWidth = 1280;
    int pixelHeight = 720;
};

}  // namespace engine
