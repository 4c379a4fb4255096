#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class CardDraggable;

// A soft drop shadow under a card: it stays on the table while the picture lifts, and leans away
// from the screen's centre, further when the card is hovered and furthest while it is carried.
class CardShadow : public engine::Component {
public:
    static constexpr const char* ShadowObjectName = "Card Shadow";

    engine::Ref<engine::SpriteRenderer> sourceRenderer;
    std::string shadowMaterial;  // the shared shadow look every card and pack shadow uses
    engine::Ref<engine::Camera> targetCamera;
    engine::Color shadowColor{0.0f, 0.0f, 0.0f, 0.4f};
    float verticalOffset = -0.08f;
    float maxHorizontalOffset = 0.25f;
    float idleMultiplier = 0.35f;
    float hoverMultiplier = 0.7f;
    engine::Vec2 shadowScale{1.0f, 1.0f};
    float shadowRotation = 0.0f;
    int defaultShadowSortingOrder = 0;

    static void DeclareFields(engine::FieldList<CardShadow>& fields);

    engine::SpriteRenderer* ShadowRenderer() const { return shadowRenderer.Get(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Puts the shadow under the picture's resting place, shifted for the card's state and screen side.
    void PlaceShadow();
    // The share of the sideways shift: all of it while carried, less while hovered, least when idle.
    float Multiplier() const;
    // The sideways shift before the multiplier, from where the card is on the screen.
    float HorizontalShift() const;

    engine::Ref<engine::GameObject> cardRoot;
    engine::Ref<CardDraggable> cardDraggable;
    engine::Ref<engine::SpriteRenderer> shadowRenderer;
    engine::Vec3 fixedLocalPosition;
    engine::Quat fixedLocalRotation;
    engine::Vec3 fixedLocalScale{1.0f, 1.0f, 1.0f};
    int initialSourceSortingOrder = 0;
};

}  // namespace game
