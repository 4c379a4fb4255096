/*
 * Pushes overlapping card stacks and packs apart a step at a time, and answers on request whether
 * a pack overlaps anything. A pass first records the bounds of every registered pack, then takes
 * the stacks in StaticStackRoots against the packs, then the packs against each other. Each
 * measured pair gives one vector that moves its first member along it and its second member the
 * opposite way. The recorded bounds and the card list are static buffers shared between calls, so
 * the stack roots must be listed before a pass and passes must not overlap.
 */
#include "game/cards/PackSeparation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/StackSeparation.h"
#include "game/packs/CardPackInteraction.h"

namespace game {

using engine::Bounds;
using engine::Vec2;

bool PackSeparation::IsUsable(CardPackInteraction& pack) {
    engine::BoxCollider2D* collider = pack.CollisionBox();
    return pack.IsActiveAndEnabled() && collider && collider->IsActiveAndEnabled();
}

bool PackSeparation::IsStatic(CardPackInteraction& pack) {
    return IsUsable(pack) && !pack.IsHeldForSeparation();
}

bool PackSeparation::Separate(float step) {
    const std::vector<CardPackInteraction*>& packs = CardPackInteraction::RegisteredPacks();
    if (packs.empty()) {
        return false;
    }
    bool moved = false;
    // Entry k belongs to packs[k] throughout the pass, so a push has to refresh the same entry.
    packBounds.resize(packs.size());
    for (std::size_t k = 0; k < packs.size(); ++k) {
        packBounds[k] = PackReach(*packs[k]);
    }
    for (CardDraggable* root : StackSeparation::StaticStackRoots) {
        Bounds stack;
        if (!StackSeparation::StackBounds(*root, stack)) {
            continue;
        }
        for (std::size_t k = 0; k < packs.size(); ++k) {
            CardPackInteraction* pack = packs[k];
            // IsStatic has to come before StackPackVector, which uses the pack's collision box
            // without a null check. With letStacksSleep off the bounds test is skipped and every
            // static pair is measured.
            Vec2 s;
            // A stack whose bounds do not reach a pack's cannot overlap it: only those that do are measured.
            if ((!StackSeparation::letStacksSleep || Reaches(stack, packBounds[k])) &&
                StackSeparation::IsStaticRoot(*root) && IsStatic(*pack) && StackPackVector(*root, *pack, s)) {
                // Both sides move, so the pair parts by twice the step: with s = (0.2, 0) and step
                // 0.25 the stack goes +0.05 and the pack -0.05, closing half of the vector.
                StackSeparation::TranslateStack(*root, s * step);
                pack->TranslateForSeparation(s * -step);
                // The stack now lies elsewhere, so its bounds are taken again before it is tested
                // against the next pack.
                StackSeparation::StackBounds(*root, stack);
                packBounds[k] = PackReach(*pack);
                moved = true;
            }
        }
    }
    for (std::size_t i = 0; i < packs.size(); ++i) {
        // Starting at i + 1 meets each pair once and never a pack with itself.
        for (std::size_t j = i + 1; j < packs.size(); ++j) {
            Vec2 s;
            if (IsStatic(*packs[i]) && IsStatic(*packs[j]) && PackPairVector(*packs[i], *packs[j], s)) {
                packs[i]->TranslateForSeparation(s * step);
                packs[j]->TranslateForSeparation(s * -step);
                moved = true;
            }
        }
    }
    return moved;
}

Bounds PackSeparation::PackReach(CardPackInteraction& pack) {
    engine::BoxCollider2D* collider = pack.CollisionBox();
    return collider ? collider->GetBounds() : Bounds{};
}

bool PackSeparation::Reaches(const Bounds& a, const Bounds& b) {
    // Centre distance less both half-sizes is the gap on an axis: centres 1.0 apart with extents
    // 0.4 and 0.5 leave 0.1, and an overlap comes out negative. Both axes must pass.
    return std::fabs(a.center.x - b.center.x) - a.extents.x - b.extents.x <= StackSeparation::MeetingReach &&
           std::fabs(a.center.y - b.center.y) - a.extents.y - b.extents.y <= StackSeparation::MeetingReach;
}

bool PackSeparation::StackPackVector(CardDraggable& root, CardPackInteraction& pack, Vec2& vector) {
    StackSeparation::DeepestOverlap deepest;
    engine::OrientedBox2D packBox = pack.CollisionBox()->WorldBox();
    // Every usable card is offered against the same pack box, but one vector results, so the stack
    // shifts as a whole and keeps its layout.
    for (CardDraggable* card : StackSeparation::StackFrom(root, stackCards)) {
        if (engine::BoxCollider2D* collider = StackSeparation::UsableCollider(*card)) {
            deepest.Offer(collider->WorldBox(), packBox, card->Owner().InstanceId(),
                          pack.Owner().InstanceId());
        }
    }
    return deepest.Vector(vector);
}

bool PackSeparation::PackPairVector(CardPackInteraction& first, CardPackInteraction& second, Vec2& vector) {
    if (!IsUsable(first) || !IsUsable(second)) {
        return false;
    }
    engine::ColliderDistance2D d = engine::Physics2D::Distance(*first.CollisionBox(), *second.CollisionBox());
    if (!d.isValid || !d.isOverlapped) {
        return false;
    }
    // An overlap has a negative distance, so -0.03 gives a push of 0.03 plus the padding.
    vector = StackSeparation::DirectionAway(
                 first.CollisionBox()->WorldBox().center, second.CollisionBox()->WorldBox().center,
                 first.Owner().InstanceId(), second.Owner().InstanceId(), d.normal) *
             (std::max(-d.distance, 0.0f) + CardDraggable::NonStackableSeparationPadding);
    return true;
}

bool PackSeparation::PackOverlapsAnything(CardPackInteraction* pack) {
    if (!pack || !IsUsable(*pack)) {
        return false;
    }
    engine::BoxCollider2D& box = *pack->CollisionBox();
    for (CardDraggable* card : CardDraggable::LiveCards()) {
        if (StackSeparation::IsUsable(*card) &&
            engine::Physics2D::Distance(*card->Collider(), box).isOverlapped) {
            return true;
        }
    }
    for (CardPackInteraction* other : CardPackInteraction::RegisteredPacks()) {
        // The pack itself is skipped, as its box would overlap itself. Held packs count here,
        // since only IsUsable is asked.
        if (other != pack && IsUsable(*other) &&
            engine::Physics2D::Distance(*other->CollisionBox(), box).isOverlapped) {
            return true;
        }
    }
    return false;
}

}  // namespace game
