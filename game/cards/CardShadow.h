#pragma once

#include <cstdint>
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

    // Off, every shadow is worked out afresh every frame instead of only when what it follows changed;
    // tests compare the two.
    static inline bool placeOnlyOnChange = true;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // What the shadow's transform was last worked out from: while all of it is the same, working it out
    // again gives the same transform.
    struct Placement {
        std::uint64_t rootStamp = 0;    // world change stamps of the card and the camera, and the shadow's
        std::uint64_t cameraStamp = 0;  // own change stamp once it was placed
        std::uint64_t shadowStamp = 0;
        const engine::Camera* camera = nullptr;
        float cameraSize = 0.0f;
        float cameraAspect = 0.0f;
        float multiplier = 0.0f;
        float verticalOffset = 0.0f;
        float maxHorizontalOffset = 0.0f;
        engine::Vec2 shadowScale;
        float shadowRotation = 0.0f;
        bool operator==(const Placement&) const = default;
    };

    // Puts the shadow under the picture's resting place, shifted for the card's state and screen side.
    void PlaceShadow();
    // Works the shadow's transform out from its card and camera, `multiplier` of the shift aside.
    void PlaceTransform(float multiplier);
    // Paints the shadow as the picture is painted, in the shadow's colour and order.
    void CopyLook();
    // What the transform would be worked out from now.
    Placement CurrentPlacement() const;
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
    Placement placed;
    bool isPlaced = false;
};

}  // namespace game
