/*
 * Turns the pointer's state into hovering, tapping and dragging for a card pack. Update drives the
 * press in order: Press records where and when it began, BeginDrag and FollowPointer move the
 * pack, and Finish either drops it or has the spawner release a card. A dropped pack keeps its
 * raised drawing orders until LateUpdate finds it overlapping nothing, or until the next press on
 * a pack restores them. The static list of enabled packs lets overlapping packs settle which one
 * the pointer is on. Each change of hover or press is passed on to the visual.
 */
#include "game/packs/CardPackInteraction.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/physics/Physics2D.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardDropBoundary.h"
#include "game/cards/CardPointer.h"
#include "game/cards/PackSeparation.h"
#include "game/cards/PlayAreaConstraint.h"
#include "game/cards/StackSeparation.h"
#include "game/orders/HoverInfoPanel.h"
#include "game/packs/CardPackSpawner.h"
#include "game/packs/CardPackVisual.h"
#include "game/technology/TechnologyManager.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

// AtLeast bounds the field added just before it. A threshold of 0 makes a drag begin on the first
// held frame, since any distance is then enough.
void CardPackInteraction::DeclareFields(engine::FieldList<CardPackInteraction>& fields) {
    fields.Add("spawner", &CardPackInteraction::spawner)
        .Add("packVisual", &CardPackInteraction::packVisual)
        .Add("displayName", &CardPackInteraction::displayName)
        .Add("dragThresholdPixels", &CardPackInteraction::dragThresholdPixels)
        .AtLeast(0)
        .Add("holdDuration", &CardPackInteraction::holdDuration)
        .AtLeast(0.01)
        .Add("draggingSortingOrderOffset", &CardPackInteraction::draggingSortingOrderOffset);
}

engine::BoxCollider2D* CardPackInteraction::CollisionBox() {
    if (!packCollider) {
        packCollider = Owner().GetComponent<engine::BoxCollider2D>();
    }
    return packCollider.Get();
}

// References already set are kept; only empty ones are looked up on the owner. The renderers'
// orders are recorded here, before a drag can raise them.
void CardPackInteraction::Awake() {
    if (!spawner) {
        spawner = Owner().GetComponent<CardPackSpawner>();
    }
    if (!packVisual) {
        packVisual = Owner().GetComponent<CardPackVisual>();
    }
    mainCamera = engine::Camera::Main(GetScene());
    CollisionBox();
    CollectRenderers();
}

void CardPackInteraction::OnEnable() {
    allPacks.push_back(this);
}

// Ends a press without Finish, so disabling a pressed pack releases no card. The flags are cleared
// before the visual is told, so it returns to its resting state.
void CardPackInteraction::OnDisable() {
    if (HoverInfoPanel* panel = HoverInfoPanel::Instance()) {
        panel->Hide(this);
    }
    std::erase(allPacks, this);
    pointerPressed = false;
    isDragging = false;
    isHovered = false;
    waitingForSeparationSortingRestore = false;
    RestoreSortingOrders();
    PassStateToVisual();
}

engine::Camera* CardPackInteraction::MainCamera() {
    if (!mainCamera) {
        mainCamera = engine::Camera::Main(GetScene());
    }
    return mainCamera.Get();
}

// Cards win over packs, and among overlapping packs the highest instance id wins, so one press
// can't start on two packs. With ids 12 and 15 under the pointer, only 15 answers true.
bool CardPackInteraction::IsPointerOnPack(Vec2 screen) {
    engine::Camera* camera = MainCamera();
    engine::BoxCollider2D* collider = CollisionBox();
    if (!camera || !collider || !collider->IsActiveAndEnabled()) {
        return false;
    }
    Vec2 point = camera->ScreenToWorldPoint({screen, 0.0f}).XY();
    if (!collider->OverlapPoint(point) || CardDraggable::PointerTarget(GetScene(), camera)) {
        return false;
    }
    for (CardPackInteraction* other : RegisteredPacks()) {
        engine::BoxCollider2D* box = other->CollisionBox();
        if (other != this && other->Owner().InstanceId() > Owner().InstanceId() && box &&
            box->IsActiveAndEnabled() && box->OverlapPoint(point)) {
            return false;
        }
    }
    return true;
}

void CardPackInteraction::Update() {
    if (TechnologyManager::IsSceneInteractionBlocked()) {
        CancelPointer();
        return;
    }
    CardPointer pointer = CardPointer::Read(GetScene());
    bool over = !pointer.overUi && pointer.touchCount < 2 && IsPointerOnPack(pointer.screenPosition);
    // Hover is frozen during a drag, so a pointer that outruns a pack stopped by the play area
    // doesn't make it flicker.
    if (over != isHovered && !isDragging) {
        SetHovered(over);
    }
    if (!pointerPressed && pointer.down && over) {
        Press(pointer.screenPosition);
    }
    if (!pointerPressed) {
        return;
    }
    // Distance or time alone starts the drag. With the default 8 pixels, a move of (6, 6) is about
    // 8.5 and is enough.
    if (pointer.held) {
        if (!isDragging &&
            ((pointer.screenPosition - pointerDownScreenPosition).Magnitude() >= dragThresholdPixels ||
             GetScene().GetTime().TimeSinceStart() - pressStartTime >= holdDuration)) {
            BeginDrag();
        }
        if (isDragging) {
            FollowPointer();
        }
    }
    // The second condition ends a press whose release was not reported; pointer.down is excluded
    // so the frame that starts a press doesn't also end it.
    if (pointer.up || (!pointer.held && !pointer.down)) {
        Finish();
    }
}

void CardPackInteraction::CancelPointer() {
    if (isHovered) {
        SetHovered(false);
    }
    if (!pointerPressed) {
        return;
    }
    if (isDragging) {
        Finish();  // a drag ends where it is, and a drag releases no card
        return;
    }
    // Finish is avoided here because it would release a card for a press shorter than
    // holdDuration.
    pointerPressed = false;
    PassStateToVisual();
}

void CardPackInteraction::Press(Vec2 screen) {
    CardDraggable::RestoreAllDelayedSorting();
    RestoreAllDelayedSorting();
    if (!MainCamera()) {
        engine::Log::Error("场景中没有带 MainCamera 标签的相机。", this);
        return;
    }
    pointerPressed = true;
    isDragging = false;
    pressStartTime = GetScene().GetTime().TimeSinceStart();
    originalZ = GetTransform().Position().z;
    pointerDownScreenPosition = screen;
    PassStateToVisual();
}

// The offset is measured when the drag starts, not at the press, so the pack doesn't jump by the
// distance already moved. A pack at x 2.0 grabbed at 1.7 keeps 0.3, and a pointer at 3.0 puts it
// at 3.3.
void CardPackInteraction::BeginDrag() {
    isDragging = true;
    Vec3 pointer = PointerWorld();
    Vec3 position = GetTransform().Position();
    dragOffset = {position.x - pointer.x, position.y - pointer.y, 0.0f};
    BringToFront();
    PassStateToVisual();
}

// Uses the depth stored by Press, so dragging leaves the pack's z as it was.
Vec3 CardPackInteraction::PointerWorld() const {
    Vec2 screen = CardPointer::Read(GetScene()).screenPosition;
    engine::Camera* camera = mainCamera.Get();
    Vec3 world = camera ? camera->ScreenToWorldPoint({screen, 0.0f}) : Vec3{};
    return {world.x, world.y, originalZ};
}

void CardPackInteraction::FollowPointer() {
    Vec3 target = PointerWorld() + dragOffset;
    GetTransform().SetPosition(PlayAreaConstraint::ConstrainColliderTarget(CollisionBox(), target));
}

void CardPackInteraction::Finish() {
    // The time is checked again because a release frame may not count as held, so BeginDrag may
    // not have run. With holdDuration 0.2, a press last held at 0.19 s and released at 0.21 s is
    // still a drop, not a tap.
    bool drag = isDragging || GetScene().GetTime().TimeSinceStart() - pressStartTime >= holdDuration;
    pointerPressed = false;
    if (drag) {
        if (!isDragging) {
            BringToFront();
        }
        isDragging = false;
        // The collider must match the pack's new position before it is tested against the drop
        // line, and again after a correction.
        engine::Physics2D::SyncTransforms();
        if (CardDropBoundary* boundary = CardDropBoundary::Instance();
            boundary && boundary->MoveColliderBelowLine(&GetTransform(), CollisionBox())) {
            engine::Physics2D::SyncTransforms();
        }
        waitingForSeparationSortingRestore = true;
    } else if (CardPackSpawner* packSpawner = spawner.Get()) {
        packSpawner->ReleaseCard();
    }
    PassStateToVisual();
}

// Overlaps are resolved first, so the check below sees the separated positions. While the pack
// still overlaps something it stays in front and is tested again next frame.
void CardPackInteraction::LateUpdate() {
    StackSeparation::ResolveNonStackableOverlapsOncePerFrame(GetScene());
    if (waitingForSeparationSortingRestore) {
        engine::Physics2D::SyncTransforms();
        if (!PackSeparation::PackOverlapsAnything(this)) {
            RestoreSortingOrders();
            waitingForSeparationSortingRestore = false;
        }
    }
}

void CardPackInteraction::TranslateForSeparation(Vec2 movement) {
    GetTransform().Translate({movement, 0.0f});
    // The push may have carried the pack over the drop line, so the line is applied again after
    // each one.
    if (CardDropBoundary* boundary = CardDropBoundary::Instance()) {
        engine::Physics2D::SyncTransforms();
        boundary->MoveColliderBelowLine(&GetTransform(), CollisionBox());
    }
}

void CardPackInteraction::RestoreAllDelayedSorting() {
    for (CardPackInteraction* pack : allPacks) {
        if (pack->waitingForSeparationSortingRestore) {
            pack->RestoreSortingOrders();
            pack->waitingForSeparationSortingRestore = false;
        }
    }
}

// The visual is updated before the panel is looked up, so it reacts even in a scene without one.
// The text is built once, when hovering starts.
void CardPackInteraction::SetHovered(bool hovered) {
    isHovered = hovered;
    PassStateToVisual();
    HoverInfoPanel* panel = HoverInfoPanel::Instance();
    if (!panel) {
        return;
    }
    if (!hovered) {
        panel->Hide(this);
        return;
    }
    CardPackSpawner* packSpawner = spawner.Get();
    panel->Show(this, engine::IsBlank(displayName) ? Owner().Name() : displayName,
                packSpawner ? packSpawner->BuildContentsDescription() : std::string(CardPackSpawner::ContentsHeading));
}

// Fills two lists matched by index: entry i of the orders belongs to renderer i, so both must be
// cleared and filled together.
void CardPackInteraction::CollectRenderers() {
    spriteRenderers.clear();
    originalSortingOrders.clear();
    for (engine::Renderer* renderer : Owner().GetComponentsInChildren<engine::Renderer>(true)) {
        spriteRenderers.emplace_back(renderer);
        originalSortingOrders.push_back(renderer->sortingOrder);
    }
}

// Adds the offset to the recorded order, not the current one, so repeated calls don't add up: with
// the default 1000, order 5 becomes 1005 each time. Renderers that no longer exist are skipped
// without shifting the indices.
void CardPackInteraction::BringToFront() {
    if (spriteRenderers.empty()) {
        CollectRenderers();
    }
    for (std::size_t i = 0; i < spriteRenderers.size(); ++i) {
        if (engine::Renderer* renderer = spriteRenderers[i].Get()) {
            renderer->sortingOrder = originalSortingOrders[i] + draggingSortingOrderOffset;
        }
    }
}

void CardPackInteraction::RestoreSortingOrders() {
    for (std::size_t i = 0; i < spriteRenderers.size(); ++i) {
        if (engine::Renderer* renderer = spriteRenderers[i].Get()) {
            renderer->sortingOrder = originalSortingOrders[i];
        }
    }
}

void CardPackInteraction::PassStateToVisual() {
    if (CardPackVisual* visual = packVisual.Get()) {
        visual->SetHovered(isHovered);
        visual->SetPressed(pointerPressed);
    }
}

}  // namespace game
