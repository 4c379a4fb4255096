/*
 * Draws a card's shadow as a second sprite under the card's root, set from the picture's pose as
 * it was in Awake, so the later lift of the picture does not move it. Every LateUpdate compares
 * what the transform depends on with the values of the last placing, and moves the shadow only
 * when something differs. The sprite, colour and sorting order are copied each time regardless, as
 * they are not part of that comparison.
 */
#include "game/cards/CardShadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/cards/CardDraggable.h"

namespace game {

namespace {
// a / b, or 1 when b is about 0.
float Ratio(float a, float b) {
    // Keeps a root scaled to zero on some axis from producing an infinite or undefined shadow
    // scale.
    return std::abs(b) < 1e-6f ? 1.0f : a / b;
}
}  // namespace

void CardShadow::DeclareFields(engine::FieldList<CardShadow>& fields) {
    fields.Add("sourceRenderer", &CardShadow::sourceRenderer)
        .Add("shadowMaterial", &CardShadow::shadowMaterial)
        .Add("targetCamera", &CardShadow::targetCamera)
        .Add("shadowColor", &CardShadow::shadowColor)
        .Add("verticalOffset", &CardShadow::verticalOffset)
        .Add("maxHorizontalOffset", &CardShadow::maxHorizontalOffset).AtLeast(0)
        .Add("idleMultiplier", &CardShadow::idleMultiplier).Between(0, 1)
        .Add("hoverMultiplier", &CardShadow::hoverMultiplier).Between(0, 1)
        .Add("shadowScale", &CardShadow::shadowScale)
        .Add("shadowRotation", &CardShadow::shadowRotation)
        .Add("defaultShadowSortingOrder", &CardShadow::defaultShadowSortingOrder);
}

void CardShadow::Awake() {
    CardDraggable* card = Owner().GetComponentInParent<CardDraggable>();
    cardDraggable = card;
    cardRoot = card ? &card->Owner() : &Owner();
    if (!sourceRenderer) {
        for (engine::SpriteRenderer* r : Owner().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            // A shadow child may already exist under the card, and taking it as the source would
            // make the shadow copy itself.
            if (r->Owner().Name() != ShadowObjectName) {
                sourceRenderer = r;
                break;
            }
        }
    }
    if (!targetCamera) {
        targetCamera = engine::Camera::Main(GetScene());
    }
    // Both checks come before the shadow object is created, so a card that fails them gets no new
    // child. A missing camera is no failure: the shadow then has no sideways shift.
    if (!sourceRenderer) {
        engine::Log::Error("CardShadow：没有找到卡牌主体的 SpriteRenderer。", this);
        SetEnabled(false);
        return;
    }
    if (shadowMaterial.empty()) {
        engine::Log::Error("CardShadow：没有指定共享阴影材质。", this);
        SetEnabled(false);
        return;
    }
    engine::Transform& root = cardRoot->GetTransform();
    const engine::Transform& source = sourceRenderer->GetTransform();
    initialSourceSortingOrder = sourceRenderer->sortingOrder;
    // The picture's pose is stored relative to the card's root, because the shadow is a child of
    // that root and is later placed in its space. A picture of world scale 3 under a root of scale
    // 1.5 is stored as 2.
    fixedLocalPosition = root.InverseTransformPoint(source.Position());
    fixedLocalRotation = root.Rotation().Inverse() * source.Rotation();
    engine::Vec3 sourceScale = source.LossyScale();
    engine::Vec3 rootScale = root.LossyScale();
    fixedLocalScale = {Ratio(sourceScale.x, rootScale.x), Ratio(sourceScale.y, rootScale.y),
                       Ratio(sourceScale.z, rootScale.z)};
    engine::GameObject* shadow = nullptr;
    // An existing shadow child is reused, so the card does not end up with two.
    for (engine::Transform* child : root.Children()) {
        if (child->Owner().Name() == ShadowObjectName) {
            shadow = &child->Owner();
            break;
        }
    }
    if (!shadow) {
        shadow = &GetScene().CreateObject(ShadowObjectName, &root);
    }
    shadowRenderer = shadow->GetComponent<engine::SpriteRenderer>();
    if (!shadowRenderer) {
        shadowRenderer = &shadow->AddComponent<engine::SpriteRenderer>();
    }
    PlaceShadow();
}

void CardShadow::OnDisable() {
    // The shadow's renderer sits on another object, so disabling this component would not hide it
    // by itself; LateUpdate turns it on again.
    if (shadowRenderer) {
        shadowRenderer->SetEnabled(false);
    }
}

void CardShadow::LateUpdate() {
    if (!shadowRenderer || !sourceRenderer || !cardRoot) {
        return;
    }
    shadowRenderer->SetEnabled(true);
    PlaceShadow();
}

float CardShadow::Multiplier() const {
    const CardDraggable* card = cardDraggable.Get();
    // Carried is tested before hovered, since both can be true at once and the full shift should
    // win.
    if (card && card->IsPartOfDraggedStack()) {
        return 1.0f;
    }
    if (card && card->ReceivesStackHover()) {
        return hoverMultiplier;
    }
    return idleMultiplier;
}

float CardShadow::HorizontalShift() const {
    const engine::Camera* camera = targetCamera.Get();
    if (!camera) {
        return 0.0f;
    }
    float vx = camera->WorldToViewportPoint(cardRoot->GetTransform().Position()).x;
    // The shift is 0 at the middle of the screen, positive on the left half and negative on the
    // right, reaching its maximum at the edges and staying there beyond them. At viewport x 0.75
    // with the default maximum of 0.25 it is 0.25 * -0.5 = -0.125, which the idle multiplier of
    // 0.35 reduces to about -0.044.
    return maxHorizontalOffset * std::clamp((0.5f - vx) * 2.0f, -1.0f, 1.0f);
}

void CardShadow::PlaceShadow() {
    if (!shadowRenderer || !sourceRenderer || !cardRoot) {
        return;
    }
    Placement now = CurrentPlacement();
    if (!placeOnlyOnChange || !isPlaced || now != placed) {
        PlaceTransform(now.multiplier);
        // Placing moves only the shadow, so the rest of what it was worked out from still holds.
        placed = now;
        // Read again after the move, because the stamp in `now` dates from before it and would
        // make the next comparison differ. If something else moves the shadow, the stamp changes
        // and the shadow is put back.
        placed.shadowStamp = shadowRenderer->GetTransform().ChangeStamp();
        isPlaced = true;
    }
    CopyLook();
}

// Anything new that PlaceTransform or HorizontalShift reads must be added here and to Placement,
// or the shadow will not follow its changes. The fixed local pose is left out because only Awake
// sets it.
CardShadow::Placement CardShadow::CurrentPlacement() const {
    Placement p;
    p.rootStamp = cardRoot->GetTransform().WorldChangeStamp();
    p.shadowStamp = shadowRenderer->GetTransform().ChangeStamp();
    if (const engine::Camera* camera = targetCamera.Get()) {
        p.camera = camera;
        p.cameraStamp = camera->GetTransform().WorldChangeStamp();
        p.cameraSize = camera->orthographicSize;
        p.cameraAspect = camera->Aspect();
    }
    p.multiplier = Multiplier();
    p.verticalOffset = verticalOffset;
    p.maxHorizontalOffset = maxHorizontalOffset;
    p.shadowScale = shadowScale;
    p.shadowRotation = shadowRotation;
    return p;
}

void CardShadow::PlaceTransform(float multiplier) {
    engine::Transform& root = cardRoot->GetTransform();
    // A sprite is drawn centred on its object: the picture's centre at rest is its resting place.
    engine::Vec3 restingCentre = root.TransformPoint(fixedLocalPosition);
    // The shift is given in the card's own axes, so it turns with the card.
    engine::Vec3 shift = root.TransformVector({multiplier * HorizontalShift(), verticalOffset, 0.0f});
    engine::Transform& shadow = shadowRenderer->GetTransform();
    shadow.SetPosition(restingCentre + shift);
    // Rotation and scale are local to the root, matching how Awake stored them, so the card's own
    // turning and scaling reach the shadow through its parent.
    shadow.SetLocalRotation(fixedLocalRotation * engine::Quat::FromZDegrees(shadowRotation));
    shadow.SetLocalScale(
        {fixedLocalScale.x * shadowScale.x, fixedLocalScale.y * shadowScale.y, fixedLocalScale.z});
}

void CardShadow::CopyLook() {
    const engine::SpriteRenderer& source = *sourceRenderer;
    engine::SpriteRenderer& target = *shadowRenderer;
    target.sprite = source.sprite;
    target.flipX = source.flipX;
    target.flipY = source.flipY;
    target.size = source.size;
    target.sortingLayerName = source.sortingLayerName;
    target.color = shadowColor;
    // The shadow moves by as much as the picture's order has changed since Awake. With a default
    // of 0 and a first picture order of 5, raising the picture to 105 puts the shadow at 100.
    target.sortingOrder = source.sortingOrder + defaultShadowSortingOrder - initialSourceSortingOrder;
}

}  // namespace game
