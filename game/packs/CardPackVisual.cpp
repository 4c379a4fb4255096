/*
 * Eases a pack's picture and shadow towards targets chosen from two flags, isHovered and
 * isPressed. The setters only store the flags; Update reads them each frame and moves both parts
 * by one shared fraction. Targets are built on the resting positions that Awake records, so
 * repeated hovering cannot make them drift.
 */
#include "game/packs/CardPackVisual.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

void CardPackVisual::DeclareFields(engine::FieldList<CardPackVisual>& fields) {
    fields.Add("visualRoot", &CardPackVisual::visualRoot)
        .Add("shadowRenderer", &CardPackVisual::shadowRenderer)
        .Add("hoverLift", &CardPackVisual::hoverLift).AtLeast(0)
        .Add("pressedLift", &CardPackVisual::pressedLift).AtLeast(0)
        .Add("followSpeed", &CardPackVisual::followSpeed).AtLeast(0.01)
        .Add("normalShadowOffset", &CardPackVisual::normalShadowOffset)
        .Add("hoverShadowOffset", &CardPackVisual::hoverShadowOffset)
        .Add("pressedShadowOffset", &CardPackVisual::pressedShadowOffset)
        .Add("normalShadowAlpha", &CardPackVisual::normalShadowAlpha).Between(0, 1)
        .Add("hoverShadowAlpha", &CardPackVisual::hoverShadowAlpha).Between(0, 1)
        .Add("pressedShadowAlpha", &CardPackVisual::pressedShadowAlpha)
        .Between(0, 1);
}

// Both references are optional; a part that is not set is left out here and in Update.
void CardPackVisual::Awake() {
    if (visualRoot) {
        normalVisualPosition = visualRoot->GetTransform().LocalPosition();
    }
    if (shadowRenderer) {
        normalShadowPosition = shadowRenderer->GetTransform().LocalPosition();
    }
}

void CardPackVisual::Update() {
    float dt = GetScene().GetTime().DeltaTime();
    // The exponential makes the easing independent of frame rate: at speed 20 and a 1/60 s frame,
    // k is about 0.28, so a 0.12 lift rises about 0.034 in the first frame. The floor of 0.01
    // keeps the picture moving even when followSpeed is zero or negative.
    float k = std::clamp(1.0f - std::exp(-std::max(0.01f, followSpeed) * dt), 0.0f, 1.0f);
    if (visualRoot) {
        // Pressed wins over hovered when both flags are set.
        float lift = isPressed ? pressedLift : (isHovered ? hoverLift : 0.0f);
        engine::Transform& visual = visualRoot->GetTransform();
        engine::Vec3 goal = normalVisualPosition + engine::Vec3{0.0f, lift, 0.0f};
        visual.SetLocalPosition(visual.LocalPosition() + (goal - visual.LocalPosition()) * k);
    }
    if (engine::SpriteRenderer* shadow = shadowRenderer.Get()) {
        engine::Vec2 offset = isPressed ? pressedShadowOffset : (isHovered ? hoverShadowOffset : normalShadowOffset);
        float alpha = isPressed ? pressedShadowAlpha : (isHovered ? hoverShadowAlpha : normalShadowAlpha);
        engine::Transform& transform = shadow->GetTransform();
        engine::Vec3 from = transform.LocalPosition();
        engine::Vec2 goal = normalShadowPosition.XY() + offset;
        engine::Vec2 blended = from.XY() + (goal - from.XY()) * k;
        // Only x and y are eased; z is put back to its recorded value.
        transform.SetLocalPosition({blended.x, blended.y, normalShadowPosition.z});
        shadow->color.a += (alpha - shadow->color.a) * k;
    }
}

}  // namespace game
