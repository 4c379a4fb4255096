/*
 * Decides where a card made from a template may land, working from the template's collider
 * settings so that no card has to be created first. The search for a stack to land on runs each
 * candidate through the same place test, using the template's size at the candidate's position.
 */
#include "game/cards/CardLanding.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/cards/CardDropBoundary.h"
#include "game/cards/PlayAreaConstraint.h"

namespace game {

bool CardLanding::IsValidPlace(const engine::Prefab& cardTemplate, engine::Vec3 position) {
    std::unique_ptr<engine::BoxCollider2D> collider =
        cardTemplate.RootComponentSettings<engine::BoxCollider2D>();
    if (!collider) {
        return false;
    }
    engine::Vec3 scale = cardTemplate.RootScale();
    // For position x 3, scale 2, offset 0.1 and size 1, the centre is 3.2 and the half width 1, so
    // the card spans 2.2 to 4.2. A negative scale mirrors the offset, but the half size must stay
    // positive, hence the abs.
    engine::Vec2 center{position.x + scale.x * collider->offset.x, position.y + scale.y * collider->offset.y};
    engine::Vec2 half{std::abs(scale.x) * collider->size.x / 2.0f,
                      std::abs(scale.y) * collider->size.y / 2.0f};
    engine::Bounds area;
    // Touching the area's edge is still inside. Without an area, only the drop boundary limits the
    // place.
    if (PlayAreaConstraint::TryGetAreaBounds(area) &&
        (center.x - half.x < area.Min().x || center.x + half.x > area.Max().x ||
         center.y - half.y < area.Min().y || center.y + half.y > area.Max().y)) {
        return false;
    }
    CardDropBoundary* boundary = CardDropBoundary::Instance();
    return !boundary || center.y + half.y <= boundary->MaximumAllowedTopY();
}

CardDraggable* CardLanding::NearestSameKindStackTop(engine::Scene& scene, engine::Vec3 center, float radius,
                                                    const engine::Prefab& cardTemplate,
                                                    CardDraggable& templateCard,
                                                    std::unordered_set<CardDraggable*>& checked) {
    checked.clear();
    CardDraggable* nearest = nullptr;
    float bestDistance = 0.0f;
    for (engine::BoxCollider2D* collider : engine::Physics2D::OverlapCircleAll(scene, center.XY(), radius)) {
        CardDraggable* hit = collider->Owner().GetComponentInParent<CardDraggable>();
        // The insert stands right after the null test, so a card found through several colliders
        // is examined once, whether it was accepted or refused.
        if (!hit || !checked.insert(hit).second || !hit->IsActiveAndEnabled() || hit->IsBusyForRecipe() ||
            hit->Definition() != templateCard.Definition() || !hit->IsTopOfStack() ||
            !templateCard.CanStackOn(hit) || !IsValidPlace(cardTemplate, hit->GetTransform().Position())) {
            continue;
        }
        // Squared distances order the same as real ones and save the root. On a tie the card found
        // first stays.
        float distance = (hit->GetTransform().Position().XY() - center.XY()).SqrMagnitude();
        if (!nearest || distance < bestDistance) {
            nearest = hit;
            bestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace game
