#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A pack's picture lifts while hovered and further while pressed, and its shadow sprite moves out and
// darkens with it, eased towards the state's values.
class CardPackVisual : public engine::Component {
public:
    engine::Ref<engine::GameObject> visualRoot;
    engine::Ref<engine::SpriteRenderer> shadowRenderer;
    float hoverLift = 0.12f;
    float pressedLift = 0.22f;
    float followSpeed = 20.0f;
    engine::Vec2 normalShadowOffset{0.04f, -0.06f};
    engine::Vec2 hoverShadowOffset{0.07f, -0.1f};
    engine::Vec2 pressedShadowOffset{0.1f, -0.14f};
    float normalShadowAlpha = 0.25f;
    float hoverShadowAlpha = 0.32f;
    float pressedShadowAlpha = 0.38f;

    static void DeclareFields(engine::FieldList<CardPackVisual>& fields);

    void SetHovered(bool value) { isHovered = value; }
    void SetPressed(bool value) { isPressed = value; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vec3 normalVisualPosition;
    engine::Vec3 normalShadowPosition;
    bool isHovered = false;
    bool isPressed = false;
};

}  // namespace game
