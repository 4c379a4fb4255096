#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/save/GameSaveData.h"

namespace game {

// Pans the table view by dragging empty table (one finger or the mouse) and zooms with a pinch or the
// wheel around the point under the pointer, keeping the view inside a movement area and within zoom
// limits. Presses on a card, a delivery area or the UI never pan.
class CameraController : public engine::Component {
public:
    float zoomSpeed = 1.5f;
    float minZoom = 3.0f;
    float maxZoom = 15.0f;
    float dragSensitivity = 1.0f;
    float pinchZoomSpeed = 0.01f;
    engine::Ref<engine::BoxCollider2D> movementArea;
    engine::Ref<engine::Camera> controlledCamera;

    static void DeclareFields(engine::FieldList<CameraController>& fields);

    bool IsPanning() const { return isDragging; }
    // The widest zoom the movement area allows.
    float AllowedMaximumZoom() const;
    // Zooms by `amount` (positive: closer) keeping the table point under the screen point in place.
    void ZoomAt(engine::Vec2 screenPoint, float amount);
    // Where the camera looks and how far it is zoomed, for the save file.
    CameraSaveData CaptureSaveData() const;
    // Looks where the save says (a saved size of 0 keeps the current one), kept inside the allowed area.
    void RestoreSaveData(const CameraSaveData& data);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ClampZoom();
    void ClampPosition();
    void HandlePinch();
    void HandleWheel();
    void HandlePanning();
    void BeginPan(engine::Vec2 screenPoint, int pointerId);
    void MoveBy(engine::Vec2 screenMovement);
    // A press here belongs to the UI, a card or a delivery area.
    bool IsInputBlocked(engine::Vec2 screenPoint, int pointerId) const;
    bool OverUi(int pointerId) const;

    engine::Vec2 previousPointerPosition;
    bool isDragging = false;
};

}  // namespace game
