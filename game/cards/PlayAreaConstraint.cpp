#include "game/cards/PlayAreaConstraint.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/MovedTransforms.h"
#include "engine/physics/Physics2D.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardDropBoundary.h"
#include "game/packs/CardPackInteraction.h"

namespace game {

using engine::Bounds;
using engine::Vec2;
using engine::Vec3;

namespace {

bool Inside(const Bounds& content, const Bounds& area) {
    return content.Min().x >= area.Min().x && content.Max().x <= area.Max().x &&
           content.Min().y >= area.Min().y && content.Max().y <= area.Max().y;
}

}  // namespace

bool PlayAreaConstraint::TryGetAreaBounds(Bounds& bounds) {
    bounds = Bounds{};
    if (!activeInstance || !activeInstance->RendererUsable()) {
        return false;
    }
    bounds = activeInstance->playAreaRenderer->GetBounds();
    return bounds.Size().x > 0.0001f && bounds.Size().y > 0.0001f;
}

Vec2 PlayAreaConstraint::GetBoundsCorrection(const Bounds& content, const Bounds& area) {
    // Content taller than the area keeps its top edge on the area: a stack's bottom card, the one it is
    // picked up by, lies at its top and stays in reach, and a carried stack follows the pointer up and
    // down rather than jumping to one place.
    float y = content.Size().y > area.Size().y
                  ? std::clamp(content.Max().y, area.Min().y, area.Max().y) - content.Max().y
                  : GetAxisCorrection(content.Min().y, content.Max().y, area.Min().y, area.Max().y);
    return {GetAxisCorrection(content.Min().x, content.Max().x, area.Min().x, area.Max().x), y};
}

float PlayAreaConstraint::GetAxisCorrection(float contentMin, float contentMax, float areaMin,
                                            float areaMax) {
    if (contentMax - contentMin > areaMax - areaMin) {
        return (areaMin + areaMax - contentMin - contentMax) / 2.0f;
    }
    if (contentMin < areaMin) {
        return areaMin - contentMin;
    }
    if (contentMax > areaMax) {
        return areaMax - contentMax;
    }
    return 0.0f;
}

Vec3 PlayAreaConstraint::ConstrainColliderTarget(engine::BoxCollider2D* targetCollider, Vec3 targetPosition) {
    Bounds area;
    if (!targetCollider || !TryGetAreaBounds(area)) {
        return targetPosition;
    }
    Bounds moved = targetCollider->GetBounds();
    moved.center += targetPosition - targetCollider->GetTransform().Position();
    Vec2 shift = GetBoundsCorrection(moved, area);
    return {targetPosition.x + shift.x, targetPosition.y + shift.y, targetPosition.z};
}

void PlayAreaConstraint::Awake() {
    if (!playAreaRenderer) {
        playAreaRenderer = Owner().GetComponent<engine::SpriteRenderer>();
    }
}

void PlayAreaConstraint::OnEnable() {
    activeInstance = this;
}

void PlayAreaConstraint::OnDisable() {
    if (activeInstance == this) {
        activeInstance = nullptr;
    }
}

bool PlayAreaConstraint::RendererUsable() const {
    engine::SpriteRenderer* renderer = playAreaRenderer.Get();
    return renderer && renderer->Enabled() && renderer->Owner().ActiveInHierarchy();
}

void PlayAreaConstraint::LateUpdate() {
    if (!RendererUsable()) {
        return;
    }
    Bounds area = playAreaRenderer->GetBounds();
    if (area.Size().x <= 0.0001f || area.Size().y <= 0.0001f) {
        return;
    }
    engine::Physics2D::SyncTransforms();
    ConstrainCards(area);
    ConstrainPacks(RestingArea(area));
    CardDraggable::InvalidatePointerTargetCache();
}

void PlayAreaConstraint::ConstrainCards(const Bounds& area) {
    // A group whose members all lie on the table lies on it as a whole and is not moved, so while no
    // card sticks out the groups need not be formed.
    if (!AnyCardOutside(area)) {
        return;
    }
    CollectRestingCards();
    // A group that cannot fit on the table is pushed in stack by stack, so no stack is left hanging off
    // the edge with the group centred. Every shift is worked out before any card moves, so the cards of
    // one stack all move alike and the stack keeps its layout.
    Bounds resting = RestingArea(area);
    groups.Build(bounds, std::max(stackGroupingGap, 0.0f), {area.Size().x, resting.Size().y});
    shifts.resize(cards.size());
    for (size_t i = 0; i < cards.size(); ++i) {
        shifts[i] = RestingCorrection(groups.Fits(i) ? groups.GroupBounds(i) : StackBoundsOf(*cards[i]), area,
                                      resting);
    }
    for (size_t i = 0; i < cards.size(); ++i) {
        if (shifts[i].SqrMagnitude() > 0.0000001f) {
            cards[i]->GetTransform().Translate({shifts[i], 0.0f});
        }
    }
}

bool PlayAreaConstraint::AnyCardOutside(const Bounds& area) {
    engine::MovedTransforms& moved = GetScene().Moved();
    std::uint64_t collidersVersion = GetScene().Service<engine::PhysicsWorld>().colliders.Version();
    bool followMoves = lookOnlyAtMovedCards && moved.Complete() && moved.Frame() - lookedFrame <= 1 &&
                       area == lookedArea && lookedCardsVersion == CardDraggable::LiveCardsVersion() &&
                       lookedCollidersVersion == collidersVersion;
    lookedFrame = moved.Frame();
    lookedArea = area;
    lookedCardsVersion = CardDraggable::LiveCardsVersion();
    lookedCollidersVersion = collidersVersion;
    // A list longer than the cards costs more to read than the cards do to look at: in a crowd, where
    // every card moves, the moves are not listed at all.
    moved.SetLimit(CardDraggable::AllCards().size());
    rechecked.swap(waiting);
    waiting.clear();
    // The first card found outside answers; the groups are formed next, and list every card waiting.
    if (!followMoves) {
        CardDraggable::CopyLiveCards(listedCards);
        return std::any_of(listedCards.begin(), listedCards.end(),
                           [&](CardDraggable* card) { return LooksOutside(*card, area); });
    }
    for (const engine::Ref<CardDraggable>& card : rechecked) {
        if (card && LooksOutside(*card, area)) {
            return true;
        }
    }
    for (const std::vector<engine::Transform*>* list : {&moved.PreviousFrame(), &moved.ThisFrame()}) {
        for (engine::Transform* transform : *list) {
            CardDraggable* card = transform ? transform->Owner().GetComponent<CardDraggable>() : nullptr;
            if (card && card->IsActiveAndEnabled() && LooksOutside(*card, area)) {
                return true;
            }
        }
    }
    // A card met twice waits once.
    auto byCard = [](const engine::Ref<CardDraggable>& a, const engine::Ref<CardDraggable>& b) {
        return std::less<CardDraggable*>{}(a.Get(), b.Get());
    };
    std::sort(waiting.begin(), waiting.end(), byCard);
    waiting.erase(std::unique(waiting.begin(), waiting.end()), waiting.end());
    return false;
}

bool PlayAreaConstraint::LooksOutside(CardDraggable& card, const Bounds& area) {
    engine::BoxCollider2D* collider = RestingCollider(card);
    if (!collider) {
        waiting.emplace_back(&card);
        return false;
    }
    return !Inside(collider->GetBounds(), area);
}

void PlayAreaConstraint::CollectRestingCards() {
    cards.clear();
    bounds.clear();
    waiting.clear();
    CardDraggable::CopyLiveCards(listedCards);
    for (CardDraggable* card : listedCards) {
        if (engine::BoxCollider2D* collider = RestingCollider(*card)) {
            cards.push_back(card);
            bounds.push_back(collider->GetBounds());
        } else {
            waiting.emplace_back(card);
        }
    }
}

engine::BoxCollider2D* PlayAreaConstraint::RestingCollider(CardDraggable& card) {
    engine::BoxCollider2D* collider = card.Collider();
    if (!card.IsActiveAndEnabled() || card.IsPartOfDraggedStack() || card.IsSeparationSuppressed() ||
        !collider || !collider->IsActiveAndEnabled()) {
        return nullptr;
    }
    return collider;
}

Vec2 PlayAreaConstraint::RestingCorrection(const Bounds& content, const Bounds& table, const Bounds& resting) {
    // Taller than the strip below the drop line, resting cards hang from the line, as its own push
    // leaves them.
    Vec2 shift = GetBoundsCorrection(content, table);
    if (content.Size().y > resting.Size().y) {
        shift.y = resting.Max().y - content.Max().y;
    }
    return shift;
}

Bounds PlayAreaConstraint::StackBoundsOf(CardDraggable& card) {
    Bounds bounds = card.Collider()->GetBounds();
    int steps = CardDraggable::StepCap();
    for (CardDraggable* c = card.BottomCard(); c && steps > 0; c = c->CardAbove(), --steps) {
        engine::BoxCollider2D* collider = c->Collider();
        if (collider && collider->IsActiveAndEnabled()) {
            bounds.Encapsulate(collider->GetBounds());
        }
    }
    return bounds;
}

Bounds PlayAreaConstraint::RestingArea(const Bounds& table) {
    CardDropBoundary* boundary = CardDropBoundary::Instance();
    if (!boundary || !boundary->IsActiveAndEnabled() || boundary->MaximumAllowedTopY() >= table.Max().y) {
        return table;
    }
    Vec3 max = table.Max();
    max.y = std::max(table.Min().y, boundary->MaximumAllowedTopY());
    return Bounds::FromMinMax(table.Min(), max);
}

void PlayAreaConstraint::ConstrainPacks(const Bounds& area) {
    for (CardPackInteraction* pack : CardPackInteraction::RegisteredPacks()) {
        engine::BoxCollider2D* collider = pack->CollisionBox();
        if (!pack->IsActiveAndEnabled() || pack->IsDragging() || !collider || !collider->IsActiveAndEnabled()) {
            continue;
        }
        Vec2 shift = GetBoundsCorrection(collider->GetBounds(), area);
        if (shift.SqrMagnitude() > 0.0000001f) {
            pack->GetTransform().Translate({shift, 0.0f});
        }
    }
}

}  // namespace game
