/*
 * Runs the snap of a carried stack to a shop, delivery, garbage or final burger area, from picking
 * the target to handing over the cards. Enabled components sit in a shared list that the
 * registered finder searches. The chosen area is then asked whether the snap may continue and
 * where the card belongs, and the drop receiver commits the stack to it on release. Those steps
 * share the last pointer position, the glide's start and elapsed time, and the releasing flag.
 */
#include "game/areas/TransactionAreaSnap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/areas/GarbageArea.h"
#include "game/areas/SellArea.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardDropReceivers.h"
#include "game/day/FinalBurgerSellArea.h"
#include "game/packs/ShopArea.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void TransactionAreaSnap::DeclareFields(engine::FieldList<TransactionAreaSnap>& fields) {
    fields.Add("targetCollider", &TransactionAreaSnap::targetCollider)
        .Add("snapOffset", &TransactionAreaSnap::snapOffset)
        .Add("enterDuration", &TransactionAreaSnap::enterDuration).AtLeast(0)
        .Add("exitDuration", &TransactionAreaSnap::exitDuration).AtLeast(0)
        .Add("shop", &TransactionAreaSnap::shop)
        .Add("sell", &TransactionAreaSnap::sell)
        .Add("garbage", &TransactionAreaSnap::garbage)
        .Add("finalBurgerSellArea", &TransactionAreaSnap::finalBurgerSellArea);
}

TransactionAreaSnap* TransactionAreaSnap::FindTarget(Vec2 pointer, const std::vector<CardDraggable*>& cards) {
    // Dead references go first because the loop below dereferences the entries unchecked.
    std::erase_if(areas,
                  [](const engine::Ref<TransactionAreaSnap>& a) { return !a || a->Owner().IsDestroyed(); });
    TransactionAreaSnap* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    // Walking backwards with a strict comparison gives a tie in distance to the area enabled last.
    for (auto it = areas.rbegin(); it != areas.rend(); ++it) {
        TransactionAreaSnap* area = it->Get();
        if (!area->IsActiveAndEnabled() || !area->ColliderContains(pointer) || !area->CanAccept(cards)) {
            continue;
        }
        Vec2 centre = area->Collider()->GetBounds().center.XY();
        float distance = std::hypot(centre.x - pointer.x, centre.y - pointer.y);
        if (!best || distance < bestDistance) {
            best = area;
            bestDistance = distance;
        }
    }
    // Only the winner is told to start a snap; the areas passed over keep their state.
    if (best) {
        best->BeginSnap(pointer);
    }
    return best;
}

void TransactionAreaSnap::BeginSnap(Vec2 pointer) {
    lastPointerPosition = pointer;
    beginSnapRequested = true;
}

// The first reference set, in the order shop, delivery, garbage, final burger, decides alone: a
// refusal there is not followed by asking the next. TryCommit uses the same order, so the area
// that was asked is the one that gets the cards.
bool TransactionAreaSnap::CanAccept(const std::vector<CardDraggable*>& cards) {
    engine::BoxCollider2D* collider = Collider();
    if (!IsActiveAndEnabled() || !collider || !collider->IsActiveAndEnabled()) {
        return false;
    }
    if (ShopArea* area = shop.Get()) {
        return area->CanAcceptPayment(cards);
    }
    if (SellArea* area = sell.Get()) {
        return area->CanAcceptCards(cards);
    }
    if (GarbageArea* area = garbage.Get()) {
        return area->CanAcceptCards(cards);
    }
    if (FinalBurgerSellArea* area = finalBurgerSellArea.Get()) {
        return area->CanAcceptCards(cards);
    }
    return false;
}

// Keeps a snap alive through three cases: held over the area, starting to glide back, and still
// gliding back. It does not advance the glide itself; GetSnappedPosition adds the time, so the
// caller has to keep asking for positions or a release would not end.
bool TransactionAreaSnap::CanKeepSnap(Vec2 pointer, const std::vector<CardDraggable*>& cards) {
    lastPointerPosition = pointer;
    engine::GameObject* card = activeCard.Get();
    if (CanAccept(cards) && ColliderContains(pointer)) {
        // The pointer came back during the way out. The pull starts again from where the card is
        // now, so it does not jump.
        if (isReleasing && card) {
            isReleasing = false;
            transitionStartPosition = card->GetTransform().Position();
            transitionElapsed = 0.0f;
        }
        return true;
    }
    // With no card placed yet, or no exit time, there is nothing to glide back and the snap ends
    // at once.
    if (!card || exitDuration <= 0.0f) {
        return false;
    }
    if (isReleasing) {
        return transitionElapsed < exitDuration;
    }
    isReleasing = true;
    transitionStartPosition = card->GetTransform().Position();
    transitionElapsed = 0.0f;
    return true;
}

Vec3 TransactionAreaSnap::GetSnappedPosition(const engine::Transform& card) {
    Vec3 position = card.Position();
    // A different card or a requested snap starts a new glide and records how far the card sits
    // from the pointer. Clearing the request below keeps the next call from restarting it.
    if (activeCard.Get() != &card.Owner() || beginSnapRequested) {
        activeCard = &card.Owner();
        pointerToCardOffset = {position.x - lastPointerPosition.x, position.y - lastPointerPosition.y,
                               position.z};
        transitionStartPosition = position;
        transitionElapsed = 0.0f;
        isReleasing = false;
        beginSnapRequested = false;
    }
    engine::BoxCollider2D* collider = Collider();
    // On the way out the goal is recomputed from the latest pointer position, so the card heads
    // for its old place relative to a pointer that is still moving.
    Vec2 goal = isReleasing || !collider ? lastPointerPosition + pointerToCardOffset.XY()
                                         : collider->GetBounds().center.XY() + snapOffset;
    float duration = isReleasing ? exitDuration : enterDuration;
    if (duration <= 0.0f) {
        return {goal, position.z};
    }
    transitionElapsed += GetScene().GetTime().UnscaledDeltaTime();
    float t = std::clamp(transitionElapsed / duration, 0.0f, 1.0f);
    // Cubic ease-out, fast at first and slow at the end: halfway through the duration, t = 0.5
    // gives e = 1 - 0.125 = 0.875 of the way.
    float e = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    Vec3 start = transitionStartPosition;
    return {start.x + (goal.x - start.x) * e, start.y + (goal.y - start.y) * e,
            start.z + (position.z - start.z) * e};
}

bool TransactionAreaSnap::TryCommit(const std::vector<CardDraggable*>& cards) {
    bool taken = false;
    // Acceptance is tested again at release, against the pointer position recorded last, since the
    // area's state may have changed since the snap began.
    if (CanAccept(cards) && ColliderContains(lastPointerPosition)) {
        if (ShopArea* area = shop.Get()) {
            taken = area->TryInsertCoins(cards);
        } else if (SellArea* area = sell.Get()) {
            taken = area->SellCards(cards);
        } else if (GarbageArea* area = garbage.Get()) {
            taken = area->DiscardCards(cards);
        } else if (FinalBurgerSellArea* area = finalBurgerSellArea.Get()) {
            taken = area->TrySubmitCards(cards);
        }
    }
    // The snap is cleared whether or not the cards were taken, so a refused stack does not leave a
    // glide behind.
    ResetSnap();
    return taken;
}

void TransactionAreaSnap::ResetSnap() {
    activeCard = nullptr;
    pointerToCardOffset = {};
    transitionStartPosition = {};
    transitionElapsed = 0.0f;
    isReleasing = false;
    beginSnapRequested = false;
}

void TransactionAreaSnap::OnEnable() {
    ResolveReferences();
    // The search keeps the component from being listed twice.
    if (std::ranges::find(areas, this) == areas.end()) {
        areas.emplace_back(this);
    }
    CardSnapArea::RegisterFinder(&TransactionAreaSnap::Find);
    CardDropReceivers::Register(CardDropPlace::SnappedArea, &TransactionAreaSnap::ReceiveDrop);
}

void TransactionAreaSnap::OnDisable() {
    std::erase(areas, engine::Ref<TransactionAreaSnap>(this));
    ResetSnap();
}

void TransactionAreaSnap::ResolveReferences() {
    // References assigned beforehand are kept; only empty ones are filled from the same object.
    if (!targetCollider) {
        targetCollider = Owner().GetComponent<engine::BoxCollider2D>();
    }
    if (!shop) {
        shop = Owner().GetComponent<ShopArea>();
    }
    if (!sell) {
        sell = Owner().GetComponent<SellArea>();
    }
    if (!garbage) {
        garbage = Owner().GetComponent<GarbageArea>();
    }
    if (!finalBurgerSellArea) {
        finalBurgerSellArea = Owner().GetComponent<FinalBurgerSellArea>();
    }
}

bool TransactionAreaSnap::ColliderContains(Vec2 point) const {
    engine::BoxCollider2D* collider = Collider();
    return collider && collider->IsActiveAndEnabled() && collider->OverlapPoint(point);
}

bool TransactionAreaSnap::ReceiveDrop(CardDraggable& grabbed, const std::vector<CardDraggable*>& carried) {
    // A grabbed card with no pending area, or with another kind of snap area, fails the cast and
    // leaves the drop unclaimed here.
    auto* area = dynamic_cast<TransactionAreaSnap*>(grabbed.PendingTransactionArea());
    return area && area->TryCommit(carried);
}

CardSnapArea* TransactionAreaSnap::Find(Vec2 pointer, const std::vector<CardDraggable*>& cards) {
    return FindTarget(pointer, cards);
}

}  // namespace game
