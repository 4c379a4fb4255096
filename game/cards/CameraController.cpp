/*
 * Moves and zooms an orthographic camera from touch or mouse while keeping its view inside a
 * movement area. Two or more touches pinch; otherwise the wheel zooms, and one finger or the left
 * button pans. Zooming and panning change the camera directly and then clamp it, and late updates
 * clamp once more. A pan carries over frames through the dragging flag and the previous pointer
 * position.
 */
#include "game/cards/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/EventSystem.h"
#include "game/areas/SellArea.h"
#include "game/cards/CardDraggable.h"
#include "game/packs/CardPackInteraction.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void CameraController::DeclareFields(engine::FieldList<CameraController>& fields) {
    fields.Add("zoomSpeed", &CameraController::zoomSpeed)
        .Add("minZoom", &CameraController::minZoom)
        .Add("maxZoom", &CameraController::maxZoom)
        .Add("dragSensitivity", &CameraController::dragSensitivity)
        .Add("pinchZoomSpeed", &CameraController::pinchZoomSpeed)
        .Add("movementArea", &CameraController::movementArea)
        .Add("controlledCamera", &CameraController::controlledCamera);
}

void CameraController::Awake() {
    if (!controlledCamera) {
        controlledCamera = Owner().GetComponent<engine::Camera>();
    }
    // Raising the maximum to at least the minimum keeps the zoom range from being inverted by its
    // settings.
    maxZoom = std::max(maxZoom, minZoom);
    ClampZoom();
    ClampPosition();
}

CameraSaveData CameraController::CaptureSaveData() const {
    const engine::Camera* camera = controlledCamera.Get();
    if (!camera) {
        return {};
    }
    return {true, camera->GetTransform().Position(), camera->orthographicSize};
}

void CameraController::RestoreSaveData(const CameraSaveData& data) {
    engine::Camera* camera = controlledCamera.Get();
    if (!data.hasValue || !camera) {
        return;
    }
    // A pan under way is dropped, or its next movement would shift the restored view.
    isDragging = false;
    camera->GetTransform().SetPosition(data.position);
    // A stored size of zero or less is ignored and the camera keeps its present one.
    if (data.orthographicSize > 0.0f) {
        camera->orthographicSize = data.orthographicSize;
    }
    // Size comes before position, because the room left for the camera depends on how much it
    // shows.
    ClampZoom();
    ClampPosition();
}

float CameraController::AllowedMaximumZoom() const {
    const engine::Camera* camera = controlledCamera.Get();
    if (!camera || !movementArea) {
        return maxZoom;
    }
    Vec3 half = movementArea->GetBounds().extents;
    // The orthographic size is half the view's height, and half its width is size times aspect, so
    // both must fit the area. With half extents 8 by 6, aspect 2 and maxZoom 10, the limit is
    // min(10, 6, 4) = 4. The 0.01 floors prevent division by zero and a size of zero.
    return std::max(std::min({maxZoom, half.y, half.x / std::max(camera->Aspect(), 0.01f)}), 0.01f);
}

void CameraController::ClampZoom() {
    if (engine::Camera* camera = controlledCamera.Get()) {
        float allowed = AllowedMaximumZoom();
        // An area smaller than minZoom lowers the bottom limit too; std::clamp requires its low
        // bound not to exceed its high one.
        camera->orthographicSize = std::clamp(camera->orthographicSize, std::min(minZoom, allowed), allowed);
    }
}

void CameraController::ClampPosition() {
    engine::Camera* camera = controlledCamera.Get();
    if (!camera || !movementArea) {
        return;
    }
    engine::Bounds area = movementArea->GetBounds();
    float size = camera->orthographicSize;
    // The centre may come no closer to an edge than half the view. With centre 0, half 10 and view
    // 4 the range is -6 to 6, so 8 becomes 6. A view wider than the area would invert the range,
    // so the area's centre is used instead.
    auto clampAxis = [](float value, float centre, float half, float view) {
        float lo = centre - half + view, hi = centre + half - view;
        return lo > hi ? centre : std::clamp(value, lo, hi);
    };
    engine::Transform& t = camera->GetTransform();
    Vec3 p = t.Position();
    t.SetPosition({clampAxis(p.x, area.center.x, area.extents.x, size * camera->Aspect()),
                   clampAxis(p.y, area.center.y, area.extents.y, size), p.z});
}

void CameraController::Update() {
    if (GetScene().GetInput().TouchCount() >= 2) {
        // Ending the pan here means that the finger left after a pinch does not drag the view;
        // panning needs a fresh press.
        isDragging = false;
        HandlePinch();
        return;
    }
    HandleWheel();
    HandlePanning();
}

void CameraController::LateUpdate() {
    // Repeated without regard to input, so a change of aspect or movement area also pulls the view
    // back within its limits.
    ClampZoom();
    ClampPosition();
}

void CameraController::HandlePinch() {
    const engine::Input& input = GetScene().GetInput();
    const engine::Touch& a = input.GetTouch(0);
    const engine::Touch& b = input.GetTouch(1);
    if (OverUi(a.fingerId) || OverUi(b.fingerId)) {
        return;
    }
    float now = (a.position - b.position).Magnitude();
    // Subtracting each finger's last movement gives the earlier gap. Fingers 100 pixels apart now
    // and 80 before give a change of 20, which at a positive speed shrinks the size and so zooms
    // in.
    float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Magnitude();
    float change = now - before;
    if (std::fabs(change) < 1e-5f) {
        return;
    }
    ZoomAt((a.position + b.position) * 0.5f, change * pinchZoomSpeed);
}

void CameraController::HandleWheel() {
    const engine::Input& input = GetScene().GetInput();
    float scroll = input.MouseScrollDelta();
    // The pointer id -1 stands for the mouse in the UI test, as it does in mouse panning.
    if (input.TouchCount() > 0 || OverUi(-1) || std::fabs(scroll) < 1e-5f) {
        return;
    }
    ZoomAt(input.MousePosition(), scroll * zoomSpeed);
}

void CameraController::ZoomAt(Vec2 screenPoint, float amount) {
    engine::Camera* camera = controlledCamera.Get();
    if (!camera) {
        return;
    }
    // The same screen point is converted before and after the size change, and the camera moves by
    // the difference, so the spot under the pointer stays put. Near an edge the position clamp
    // takes precedence and the spot may slide.
    Vec3 before = camera->ScreenToWorldPoint({screenPoint, 0.0f});
    float allowed = AllowedMaximumZoom();
    camera->orthographicSize =
        std::clamp(camera->orthographicSize - amount, std::min(minZoom, allowed), allowed);
    Vec3 after = camera->ScreenToWorldPoint({screenPoint, 0.0f});
    camera->GetTransform().Translate({before.x - after.x, before.y - after.y, 0.0f});
    ClampPosition();
}

void CameraController::HandlePanning() {
    const engine::Input& input = GetScene().GetInput();
    if (input.TouchCount() == 1) {
        const engine::Touch& touch = input.GetTouch(0);
        using engine::TouchPhase;
        if (touch.phase == TouchPhase::Began) {
            BeginPan(touch.position, touch.fingerId);
        } else if (isDragging &&
                   (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary)) {
            MoveBy(touch.position - previousPointerPosition);
            previousPointerPosition = touch.position;
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
            isDragging = false;
        }
        // With one finger down the mouse branch is skipped, so a single gesture cannot move the
        // view twice.
        return;
    }
    if (input.GetMouseButtonDown(0)) {
        BeginPan(input.MousePosition(), -1);
    } else if (isDragging && input.GetMouseButton(0)) {
        MoveBy(input.MousePosition() - previousPointerPosition);
        previousPointerPosition = input.MousePosition();
    }
    if (input.GetMouseButtonUp(0)) {
        isDragging = false;
    }
}

void CameraController::BeginPan(Vec2 screenPoint, int pointerId) {
    // Blocking is judged once, at the press: a pan begun on free table goes on across cards, and a
    // press on a card does not turn into a pan later.
    isDragging = !IsInputBlocked(screenPoint, pointerId);
    previousPointerPosition = screenPoint;
}

void CameraController::MoveBy(Vec2 screenMovement) {
    engine::Camera* camera = controlledCamera.Get();
    if (!camera) {
        return;
    }
    // The view is twice the orthographic size tall: size 5 on 1000 pixels gives 0.01 units per
    // pixel.
    float unitsPerPixel =
        2.0f * camera->orthographicSize / static_cast<float>(std::max(camera->PixelHeight(), 1));
    // The sign is reversed so the table follows the pointer. At sensitivity 1 and 0.01 units per
    // pixel, dragging 50 pixels right moves the camera 0.5 left.
    Vec2 move = screenMovement * (-std::max(dragSensitivity, 0.0f) * unitsPerPixel);
    camera->GetTransform().Translate({move, 0.0f});
    ClampPosition();
}

bool CameraController::OverUi(int pointerId) const {
    engine::EventSystem* events = engine::EventSystem::Current(GetScene());
    return events && events->IsPointerOverGameObject(pointerId);
}

bool CameraController::IsInputBlocked(Vec2 screenPoint, int pointerId) const {
    if (OverUi(pointerId)) {
        return true;
    }
    engine::Camera* camera = controlledCamera.Get();
    if (!camera) {
        return false;
    }
    Vec2 world = camera->ScreenToWorldPoint({screenPoint, 0.0f}).XY();
    for (engine::BoxCollider2D* collider : engine::Physics2D::OverlapPointAll(GetScene(), world)) {
        const engine::GameObject& owner = collider->Owner();
        // Parents are searched as well, so a collider on a child of a card, pack or delivery area
        // blocks panning too.
        if (owner.GetComponentInParent<CardDraggable>() || owner.GetComponentInParent<CardPackInteraction>() ||
            owner.GetComponentInParent<SellArea>()) {
            return true;
        }
    }
    return false;
}

}  // namespace game
