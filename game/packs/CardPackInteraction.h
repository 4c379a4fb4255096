#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace game {

class CardPackSpawner;
class CardPackVisual;

// A pack on the table under the pointer: a short tap releases one card, a press that moves or lasts
// picks the pack up and drags it, hovering shows what it may contain.
class CardPackInteraction : public engine::Component {
public:
    engine::Ref<CardPackSpawner> spawner;
    engine::Ref<CardPackVisual> packVisual;
    std::string displayName = "卡包";
    float dragThresholdPixels = 8.0f;
    float holdDuration = 0.2f;
    int draggingSortingOrderOffset = 1000;

    static void DeclareFields(engine::FieldList<CardPackInteraction>& fields);

    // Every enabled pack, in the order they were enabled.
    static const std::vector<CardPackInteraction*>& RegisteredPacks() { return allPacks; }
    engine::BoxCollider2D* CollisionBox();
    // Pressed or dragged: the separation leaves it alone.
    bool IsHeldForSeparation() const { return pointerPressed || isDragging; }
    bool IsHovered() const { return isHovered; }
    bool IsPressed() const { return pointerPressed; }
    bool IsDragging() const { return isDragging; }
    // Moves the pack in the plane, then below the drop line.
    void TranslateForSeparation(engine::Vec2 movement);
    // Gives every dropped pack still drawn in front its own drawing orders back.
    static void RestoreAllDelayedSorting();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    engine::Camera* MainCamera();
    // The pointer is over this pack, and over no card and no pack made later that also lies there.
    bool IsPointerOnPack(engine::Vec2 screen);
    // The technology screen opened: hover and press end at once, and no card is released.
    void CancelPointer();
    void Press(engine::Vec2 screen);
    void BeginDrag();
    void FollowPointer();
    void Finish();
    void SetHovered(bool hovered);
    void BringToFront();
    void RestoreSortingOrders();
    void CollectRenderers();
    void PassStateToVisual();
    engine::Vec3 PointerWorld() const;

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::BoxCollider2D> packCollider;
    std::vector<engine::Ref<engine::Renderer>> spriteRenderers;
    std::vector<int> originalSortingOrders;
    bool pointerPressed = false;
    bool isDragging = false;
    bool isHovered = false;
    bool waitingForSeparationSortingRestore = false;
    engine::Vec2 pointerDownScreenPosition;
    engine::Vec3 dragOffset;
    double pressStartTime = 0.0;
    float originalZ = 0.0f;
    // A pack leaves the list when it is disabled, which destroying it does first.
    static inline std::vector<CardPackInteraction*> allPacks;
};

}  // namespace game
