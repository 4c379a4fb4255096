#include "game/cards/PlayAreaConstraint.h"

#include <numeric>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/physics/BoundsGrid.h"
#include "engine/physics/Physics2D.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardDropBoundary.h"
#include "game/packs/CardPackInteraction.h"

namespace game {

using engine::Bounds;
using engine::Vec2;
using engine::Vec3;

namespace {

// Groups of indices joined by Union; Find names each group by one member.
class DisjointSets {
public:
    explicit DisjointSets(size_t count) : parent(count) {
        std::iota(parent.begin(), parent.end(), size_t{0});
    }
    size_t Find(size_t i) {
        while (parent[i] != i) {
            parent[i] = parent[parent[i]];
            i = parent[i];
        }
        return i;
    }
    void Union(size_t a, size_t b) { parent[Find(a)] = Find(b); }

private:
    std::vector<size_t> parent;
};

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
    return {GetAxisCorrection(content.Min().x, content.Max().x, area.Min().x, area.Max().x),
            GetAxisCorrection(content.Min().y, content.Max().y, area.Min().y, area.Max().y)};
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
    Bounds resting = RestingArea(area);
    ConstrainCards(resting);
    ConstrainPacks(resting);
    CardDraggable::InvalidatePointerTargetCache();
}

void PlayAreaConstraint::ConstrainCards(const Bounds& area) {
    std::vector<CardDraggable*> cards;
    std::vector<Bounds> bounds;
    std::vector<Bounds> expanded;
    for (CardDraggable* card : CardDraggable::LiveCards()) {
        engine::BoxCollider2D* collider = card->Collider();
        if (!card->IsActiveAndEnabled() || card->IsPartOfDraggedStack() || card->IsSeparationSuppressed() ||
            !collider || !collider->IsActiveAndEnabled()) {
            continue;
        }
        cards.push_back(card);
        bounds.push_back(collider->GetBounds());
        expanded.push_back(bounds.back().Expanded(std::max(stackGroupingGap, 0.0f)));
    }
    // The grid only proposes pairs whose rectangles meet; the boxes' own test decides, z included.
    engine::BoundsGrid grid;
    grid.Build(expanded);
    DisjointSets groups(cards.size());
    for (auto [i, j] : grid.IntersectingPairs()) {
        if (expanded[static_cast<size_t>(i)].Intersects(expanded[static_cast<size_t>(j)])) {
            groups.Union(static_cast<size_t>(i), static_cast<size_t>(j));
        }
    }
    std::vector<Bounds> groupBounds(cards.size());
    std::vector<bool> seen(cards.size(), false);
    for (size_t i = 0; i < cards.size(); ++i) {
        size_t g = groups.Find(i);
        if (seen[g]) {
            groupBounds[g].Encapsulate(bounds[i]);
        } else {
            groupBounds[g] = bounds[i];
            seen[g] = true;
        }
    }
    // A group that cannot fit on the table is pushed in stack by stack, so no stack is left hanging off
    // the edge with the group centred.
    std::unordered_map<CardDraggable*, Bounds> stackBounds;
    for (size_t i = 0; i < cards.size(); ++i) {
        auto [it, added] = stackBounds.try_emplace(cards[i]->BottomCard(), bounds[i]);
        if (!added) {
            it->second.Encapsulate(bounds[i]);
        }
    }
    auto fits = [&area](const Bounds& b) { return b.Size().x <= area.Size().x && b.Size().y <= area.Size().y; };
    for (size_t i = 0; i < cards.size(); ++i) {
        const Bounds& group = groupBounds[groups.Find(i)];
        Vec2 shift = GetBoundsCorrection(fits(group) ? group : stackBounds.at(cards[i]->BottomCard()), area);
        if (shift.SqrMagnitude() > 0.0000001f) {
            cards[i]->GetTransform().Translate({shift, 0.0f});
        }
    }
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
