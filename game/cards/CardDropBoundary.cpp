/*
 * Pushes cards or a single object down until the highest collider top meets a limit taken from
 * this object's height. Both moves measure first and translate only when that top is over the
 * limit. Enabling fills an empty static instance pointer, and disabling its holder clears it.
 */
#include "game/cards/CardDropBoundary.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/cards/CardDraggable.h"
#include "game/common/SingleInstance.h"

namespace game {

bool CardDropBoundary::MoveCardsBelowLine(const std::vector<CardDraggable*>& cards) const {
    bool any = false;
    float top = 0.0f;
    for (CardDraggable* card : cards) {
        if (!card || !card->Owner().ActiveInHierarchy()) {
            continue;
        }
        engine::BoxCollider2D* collider = card->Collider();
        if (collider && collider->Enabled()) {
            float y = collider->GetBounds().Max().y;
            // The first measured top replaces the starting 0, which would otherwise win over cards
            // lying at negative y.
            top = any ? std::max(top, y) : y;
            any = true;
        }
    }
    if (!any || top <= MaximumAllowedTopY()) {
        return false;
    }
    // With the line at 2.5 and a padding of 0.05 the limit is 2.45, so a top of 3.0 moves every
    // active card down by 0.55. Cards without an enabled collider were not measured but move too,
    // keeping the group's layout.
    float excess = top - MaximumAllowedTopY();
    for (CardDraggable* card : cards) {
        if (card && card->Owner().ActiveInHierarchy()) {
            card->GetTransform().Translate({0.0f, -excess, 0.0f});
        }
    }
    return true;
}

bool CardDropBoundary::MoveColliderBelowLine(engine::Transform* target,
                                             engine::BoxCollider2D* targetCollider) const {
    if (!target || !targetCollider || !targetCollider->Enabled() || !target->Owner().ActiveInHierarchy()) {
        return false;
    }
    float excess = targetCollider->GetBounds().Max().y - MaximumAllowedTopY();
    if (excess <= 0.0f) {
        return false;
    }
    target->Translate({0.0f, -excess, 0.0f});
    return true;
}

void CardDropBoundary::Awake() {
    ClaimSingleInstance(instance, *this, "CardDropBoundary");
}

void CardDropBoundary::OnEnable() {
    if (!instance) {
        instance = this;
    }
}

void CardDropBoundary::OnDisable() {
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace game
