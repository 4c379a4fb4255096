#include "game/cards/StackSeparation.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/physics/BoundsGrid.h"
#include "engine/physics/Physics2D.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardDropBoundary.h"
#include "game/cards/PlayAreaConstraint.h"
#include "game/cards/StackLayout.h"
#include "game/packs/CardPackInteraction.h"

namespace game {

using engine::Bounds;
using engine::Vec2;
using engine::Vec3;

void StackSeparation::ResolveNonStackableOverlapsOncePerFrame(engine::Scene& scene) {
    int frame = scene.GetTime().FrameCount();
    if (separationResolvedFrame == frame) {
        return;
    }
    if (CardDraggable::AnyDropPending()) {
        return;  // a later late step of this frame runs the pass once the drop is resolved
    }
    separationResolvedFrame = frame;
    // A drop line that came, went or moved may put sleeping stacks above it.
    CardDropBoundary* boundary = CardDropBoundary::Instance();
    bool hasLine = boundary && boundary->IsActiveAndEnabled();
    float lineTop = hasLine ? boundary->MaximumAllowedTopY() : 0.0f;
    bool wakeAll = !letStacksSleep || hasLine != hadLine || lineTop != lastLineTop;
    hadLine = hasLine;
    lastLineTop = lineTop;
    CollectStaticRoots();
    WakeRoots(wakeAll);
    bool split = SplitOversizedRoots();
    if (split) {
        CollectStaticRoots();
        WakeRoots(wakeAll);
    }
    float k = 1.0f - std::exp(-CardDraggable::NonStackableSeparationSpeed * scene.GetTime().DeltaTime());
    if (k <= 0.0f) {
        if (split) {
            CardDraggable::InvalidatePointerTargetCache();
        }
        return;
    }
    engine::Physics2D::SyncTransforms();
    bool moved = SeparateStackPairs(k / 2.0f);
    moved = SeparatePacks(k / 2.0f) || moved;
    moved = MoveStaticStacksBelowLine() || moved;
    LetStillRootsSleep();
    if (moved || split) {
        CardDraggable::InvalidatePointerTargetCache();
    }
}

bool StackSeparation::IsAsleep(CardDraggable& card) {
    return card.BottomCard()->Rest().visitedInFrame != separationResolvedFrame;
}

StackRest::Lie StackSeparation::LieOf(CardDraggable& root) {
    StackRest::Lie lie;
    int steps = CardDraggable::StepCap();
    for (CardDraggable* c = &root; c && steps > 0; c = c->CardAbove(), --steps) {
        ++lie.cards;
        lie.usableCards += IsUsable(*c) ? 1 : 0;
        lie.positionSum += c->GetTransform().Position().XY();
        lie.top = c;
    }
    return lie;
}

void StackSeparation::WakeRoots(bool all) {
    const std::vector<CardDraggable*>& roots = StaticStackRoots;
    rootLies.resize(roots.size());
    rootBounds.resize(roots.size());
    awake.assign(roots.size(), 1);
    for (size_t i = 0; i < roots.size(); ++i) {
        StackRest& rest = roots[i]->Rest();
        rootLies[i] = LieOf(*roots[i]);
        if (!all && rest.asleep && rest.lie == rootLies[i]) {
            awake[i] = 0;
            rootBounds[i] = rest.bounds;
        } else {
            rest.asleep = false;
            StackBounds(*roots[i], rootBounds[i]);
        }
    }
}

void StackSeparation::LetStillRootsSleep() {
    const std::vector<CardDraggable*>& roots = StaticStackRoots;
    for (size_t i = 0; i < roots.size(); ++i) {
        if (!visited[i]) {
            continue;
        }
        StackRest& rest = roots[i]->Rest();
        rest.visitedInFrame = separationResolvedFrame;
        rest.asleep = LieOf(*roots[i]) == rootLies[i];
        rest.lie = rootLies[i];
        rest.bounds = rootBounds[i];
    }
}

bool StackSeparation::SeparateStackPairs(float step) {
    // The same pairs in the same order as testing every pair (i ascending, then j > i ascending), but
    // only pairs whose stack bounds meet at the moment they are reached. The grid follows every push.
    // Root i asks the grid once for the stacks within `QueryReach` of it; while its pushes leave it
    // within that reach of where it asked, no other stack can come to meet it (only i and the partners
    // it pushes move meanwhile), so the list holds every partner the all-pairs loop would find. A root
    // pushed beyond the reach asks again from where it is, with twice the reach.
    // Sleeping stacks are visited only near an awake one; pairs of two sleeping stacks would not push.
    const std::vector<CardDraggable*>& roots = StaticStackRoots;
    size_t awakeCount = static_cast<size_t>(std::count(awake.begin(), awake.end(), 1));
    visited.assign(roots.size(), awakeCount == roots.size() ? 1 : 0);
    if (awakeCount == 0) {
        return false;
    }
    grid.Build(rootBounds);
    for (int i = 0; i < static_cast<int>(roots.size()) && awakeCount < roots.size(); ++i) {
        if (awake[static_cast<size_t>(i)]) {
            grid.Query(grid.Box(i).Expanded(QueryReach), partners);
            for (int j : partners) {
                visited[static_cast<size_t>(j)] = 1;
            }
        }
    }
    auto push = [&](int index, Vec2 movement) {
        TranslateStack(*roots[static_cast<size_t>(index)], movement);
        Bounds moved = grid.Box(index);
        moved.center += Vec3{movement, 0.0f};
        grid.Update(index, moved);
    };
    bool moved = false;
    for (int i = 0; i < static_cast<int>(roots.size()); ++i) {
        if (!visited[static_cast<size_t>(i)]) {
            continue;
        }
        int last = i;
        Vec3 askedFrom = grid.Box(i).center;
        float reach = QueryReach;
        grid.Query(grid.Box(i).Expanded(reach), partners);
        for (size_t next = 0; next < partners.size(); ++next) {
            int j = partners[next];
            if (j <= last || !visited[static_cast<size_t>(j)]) {
                continue;
            }
            last = j;
            Vec2 s;
            CardDraggable& a = *roots[static_cast<size_t>(i)];
            CardDraggable& b = *roots[static_cast<size_t>(j)];
            if (!BoxesMeet(grid.Box(i).Expanded(0.0001f), grid.Box(j)) || !IsStaticRoot(a) ||
                !IsStaticRoot(b) || !SeparationVector(a, b, s)) {
                continue;
            }
            push(i, s * step);
            push(j, s * -step);
            moved = true;
            Vec3 away = grid.Box(i).center - askedFrom;
            if (std::fabs(away.x) >= reach || std::fabs(away.y) >= reach) {
                // A stack pushed that far is in a crowd: ask wider, so that it asks again seldom.
                reach *= 2.0f;
                askedFrom = grid.Box(i).center;
                grid.Query(grid.Box(i).Expanded(reach), partners);
                next = static_cast<size_t>(-1);  // the scan goes on after `last`
            }
        }
    }
    return moved;
}

bool StackSeparation::BoxesMeet(const Bounds& a, const Bounds& b) {
    return a.Min().x <= b.Max().x && a.Max().x >= b.Min().x && a.Min().y <= b.Max().y &&
           a.Max().y >= b.Min().y;
}

bool StackSeparation::IsUsable(CardDraggable& card) {
    engine::BoxCollider2D* collider = card.Collider();
    return card.IsActiveAndEnabled() && collider && collider->IsActiveAndEnabled();
}

bool StackSeparation::IsStaticRoot(CardDraggable& card) {
    return IsUsable(card) && !card.IsStacked() && !card.IsStackBeingCarried();
}

void StackSeparation::CollectStaticRoots() {
    StaticStackRoots.clear();
    ++rootCollection;
    CardDraggable::CopyLiveCards(listedCards);
    for (CardDraggable* card : std::views::reverse(listedCards)) {
        // Only a static root sleeps: a card that is not one now wakes when it becomes one again.
        card->Rest().asleep = card->Rest().asleep && !card->IsStacked();
        if (!IsUsable(*card)) {
            card->Rest().asleep = false;
            continue;
        }
        CardDraggable* root = card->BottomCard();
        if (root->Rest().listedInCollection == rootCollection) {
            continue;
        }
        if (IsStaticRoot(*root)) {
            root->Rest().listedInCollection = rootCollection;
            StaticStackRoots.push_back(root);
        } else {
            root->Rest().asleep = false;
        }
    }
}

bool StackSeparation::SplitOversizedRoots() {
    bool split = false;
    for (size_t i = 0; i < StaticStackRoots.size(); ++i) {
        split = (awake[i] && SplitStackOverflow(StaticStackRoots[i])) || split;
    }
    return split;
}

const std::vector<CardDraggable*>& StackSeparation::StackFrom(CardDraggable& root,
                                                              std::vector<CardDraggable*>& cards) {
    cards.clear();
    int steps = CardDraggable::StepCap();
    for (CardDraggable* c = &root; c && steps > 0; c = c->CardAbove(), --steps) {
        cards.push_back(c);
    }
    return cards;
}

void StackSeparation::DeepestOverlap::Offer(const engine::BoxCollider2D& a, const engine::BoxCollider2D& b,
                                            std::int64_t aId, std::int64_t bId) {
    engine::ColliderDistance2D d = engine::Physics2D::Distance(a, b);
    if (!d.isValid || !d.isOverlapped) {
        return;
    }
    float overlap = std::max(-d.distance, 0.0f);
    if (!first || overlap >= depth) {
        first = &a;
        second = &b;
        firstId = aId;
        secondId = bId;
        depth = overlap;
        normal = d.normal;
    }
}

bool StackSeparation::DeepestOverlap::Vector(Vec2& vector) const {
    if (!first) {
        return false;
    }
    Vec2 direction = DirectionAway(*first, *second, firstId, secondId, normal);
    if (direction.SqrMagnitude() < 0.5f) {
        return false;
    }
    vector = direction * (depth + CardDraggable::NonStackableSeparationPadding);
    return true;
}

bool StackSeparation::SeparationVector(CardDraggable& first, CardDraggable& second, Vec2& vector) {
    DeepestOverlap deepest;
    const std::vector<CardDraggable*>& others = StackFrom(second, secondStack);
    for (CardDraggable* a : StackFrom(first, firstStack)) {
        if (!IsUsable(*a)) {
            continue;
        }
        for (CardDraggable* b : others) {
            if (IsUsable(*b)) {
                deepest.Offer(*a->Collider(), *b->Collider(), a->Owner().InstanceId(),
                              b->Owner().InstanceId());
            }
        }
    }
    return deepest.Vector(vector);
}

Vec2 StackSeparation::DirectionAway(const engine::BoxCollider2D& first, const engine::BoxCollider2D& second,
                                    std::int64_t firstId, std::int64_t secondId, Vec2 normal) {
    Vec2 delta = first.GetBounds().center.XY() - second.GetBounds().center.XY();
    if (delta.SqrMagnitude() < 0.000001f) {
        // Coincident boxes have no direction of their own (the physics reports +x for both): the
        // smaller identifier goes left.
        return firstId < secondId ? Vec2{-1.0f, 0.0f} : Vec2{1.0f, 0.0f};
    }
    Vec2 candidate = normal.SqrMagnitude() < 0.000001f ? delta : normal;
    float length = candidate.Magnitude();
    Vec2 direction = length > 0.00001f ? candidate / length : Vec2{};
    if (delta.Dot(direction) < 0.0f) {
        direction = -direction;
    }
    return direction;
}

void StackSeparation::TranslateStack(CardDraggable& root, Vec2 movement) {
    int steps = CardDraggable::StepCap();
    for (CardDraggable* c = root.BottomCard(); c && steps > 0; c = c->CardAbove(), --steps) {
        c->GetTransform().Translate({movement, 0.0f});
    }
}

bool StackSeparation::StackBounds(CardDraggable& root, Bounds& bounds) {
    bool any = false;
    int steps = CardDraggable::StepCap();
    for (CardDraggable* card = root.BottomCard(); card && steps > 0; card = card->CardAbove(), --steps) {
        engine::BoxCollider2D* collider = card->Collider();
        if (!collider || !collider->IsActiveAndEnabled()) {
            continue;
        }
        if (any) {
            bounds.Encapsulate(collider->GetBounds());
        } else {
            bounds = collider->GetBounds();
            any = true;
        }
    }
    return any;
}

bool StackSeparation::StackOverlapsAnotherStack(CardDraggable* root) {
    if (!root) {
        return false;
    }
    std::vector<CardDraggable*> own;
    StackFrom(*root->BottomCard(), own);
    for (CardPackInteraction* pack : CardPackInteraction::RegisteredPacks()) {
        if (!IsUsable(*pack)) {
            continue;
        }
        for (CardDraggable* card : own) {
            if (IsUsable(*card) &&
                engine::Physics2D::Distance(*card->Collider(), *pack->CollisionBox()).isOverlapped) {
                return true;
            }
        }
    }
    std::unordered_set<CardDraggable*> ownSet(own.begin(), own.end());
    for (CardDraggable* other : CardDraggable::LiveCards()) {
        if (ownSet.count(other) || !IsUsable(*other)) {
            continue;
        }
        for (CardDraggable* card : own) {
            if (!IsUsable(*card)) {
                continue;
            }
            engine::ColliderDistance2D d = engine::Physics2D::Distance(*card->Collider(), *other->Collider());
            if (d.isValid && d.isOverlapped) {
                return true;
            }
        }
    }
    return false;
}

bool StackSeparation::SplitStackOverflow(CardDraggable* cardInStack) {
    if (!cardInStack) {
        return false;
    }
    int steps = CardDraggable::StepCap();
    bool split = false;
    CardDraggable* chunkBottom = cardInStack->BottomCard();
    while (chunkBottom && steps > 0) {
        CardDraggable* last = chunkBottom;
        int count = 1;
        while (count < CardDraggable::MaximumCardsPerStack && last->CardAbove() && steps > 0) {
            last = last->CardAbove();
            ++count;
            --steps;
        }
        CardDraggable* next = last->CardAbove();
        if (count < CardDraggable::MaximumCardsPerStack || !next || next->CardBelow() != last ||
            !next->TrySplitFromBelow()) {
            break;
        }
        PositionSplitStack(*chunkBottom, *next);
        split = true;
        chunkBottom = next;
        --steps;
    }
    if (split) {
        engine::Physics2D::SyncTransforms();
        CardDraggable::InvalidatePointerTargetCache();
    }
    return split;
}

void StackSeparation::PositionSplitStack(CardDraggable& referenceRoot, CardDraggable& splitRoot) {
    engine::Physics2D::SyncTransforms();
    float dy = referenceRoot.GetTransform().Position().y - splitRoot.GetTransform().Position().y;
    Vec2 shift{0.0f, dy};
    Bounds reference, split;
    if (StackBounds(referenceRoot, reference) && StackBounds(splitRoot, split)) {
        float gap = CardDraggable::SplitStackGap;
        float right = (reference.Max().x + gap) - split.Min().x;
        float left = (reference.Min().x - gap) - split.Max().x;
        shift.x = right;
        Bounds area;
        if (PlayAreaConstraint::TryGetAreaBounds(area)) {
            auto fits = [&](float dx) {
                return split.Min().x + dx >= area.Min().x && split.Max().x + dx <= area.Max().x;
            };
            shift.x = fits(right) ? right : (fits(left) ? left : right);
            Bounds moved = split;
            moved.center += Vec3{shift.x, dy, 0.0f};
            shift += PlayAreaConstraint::GetBoundsCorrection(moved, area);
        }
    } else if (engine::BoxCollider2D* collider = referenceRoot.Collider()) {
        shift.x = std::max(2.0f * collider->GetBounds().extents.x, 1.0f) + CardDraggable::SplitStackGap;
    } else {
        shift.x = 1.0f + CardDraggable::SplitStackGap;
    }
    TranslateStack(splitRoot, shift);
    Vec3 bottom = splitRoot.GetTransform().Position();
    splitRoot.GetTransform().SetPosition({bottom.x, bottom.y, referenceRoot.GetTransform().Position().z});
    splitRoot.RebuildStackAbove();
}

bool StackSeparation::MoveStaticStacksBelowLine() {
    CardDropBoundary* boundary = CardDropBoundary::Instance();
    if (!boundary || !boundary->IsActiveAndEnabled()) {
        return false;
    }
    engine::Physics2D::SyncTransforms();
    bool moved = false;
    for (size_t i = 0; i < StaticStackRoots.size(); ++i) {
        moved = (visited[i] && MoveStackBelowLine(*StaticStackRoots[i])) || moved;
    }
    if (moved) {
        engine::Physics2D::SyncTransforms();
    }
    return moved;
}

bool StackSeparation::MoveStackBelowLine(CardDraggable& root) {
    CardDraggable* bottom = root.BottomCard();
    return !bottom->IsStackBeingCarried() &&
           CardDropBoundary::Instance()->MoveCardsBelowLine(StackFrom(*bottom, firstStack));
}

// ---- Packs ----

bool StackSeparation::IsUsable(CardPackInteraction& pack) {
    engine::BoxCollider2D* collider = pack.CollisionBox();
    return pack.IsActiveAndEnabled() && collider && collider->IsActiveAndEnabled();
}

bool StackSeparation::IsStatic(CardPackInteraction& pack) {
    return IsUsable(pack) && !pack.IsHeldForSeparation();
}

bool StackSeparation::SeparatePacks(float step) {
    const std::vector<CardPackInteraction*>& packs = CardPackInteraction::RegisteredPacks();
    bool moved = false;
    for (CardDraggable* root : StaticStackRoots) {
        for (CardPackInteraction* pack : packs) {
            Vec2 s;
            if (IsStaticRoot(*root) && IsStatic(*pack) && StackPackVector(*root, *pack, s)) {
                TranslateStack(*root, s * step);
                pack->TranslateForSeparation(s * -step);
                moved = true;
            }
        }
    }
    for (std::size_t i = 0; i < packs.size(); ++i) {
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

bool StackSeparation::StackPackVector(CardDraggable& root, CardPackInteraction& pack, Vec2& vector) {
    DeepestOverlap deepest;
    for (CardDraggable* card : StackFrom(root, firstStack)) {
        if (IsUsable(*card)) {
            deepest.Offer(*card->Collider(), *pack.CollisionBox(), card->Owner().InstanceId(),
                          pack.Owner().InstanceId());
        }
    }
    return deepest.Vector(vector);
}

bool StackSeparation::PackPairVector(CardPackInteraction& first, CardPackInteraction& second, Vec2& vector) {
    if (!IsUsable(first) || !IsUsable(second)) {
        return false;
    }
    engine::ColliderDistance2D d = engine::Physics2D::Distance(*first.CollisionBox(), *second.CollisionBox());
    if (!d.isValid || !d.isOverlapped) {
        return false;
    }
    vector = DirectionAway(*first.CollisionBox(), *second.CollisionBox(), first.Owner().InstanceId(),
                           second.Owner().InstanceId(), d.normal) *
             (std::max(-d.distance, 0.0f) + CardDraggable::NonStackableSeparationPadding);
    return true;
}

bool StackSeparation::PackOverlapsAnything(CardPackInteraction* pack) {
    if (!pack || !IsUsable(*pack)) {
        return false;
    }
    engine::BoxCollider2D& box = *pack->CollisionBox();
    for (CardDraggable* card : CardDraggable::LiveCards()) {
        if (IsUsable(*card) && engine::Physics2D::Distance(*card->Collider(), box).isOverlapped) {
            return true;
        }
    }
    for (CardPackInteraction* other : CardPackInteraction::RegisteredPacks()) {
        if (other != pack && IsUsable(*other) &&
            engine::Physics2D::Distance(*other->CollisionBox(), box).isOverlapped) {
            return true;
        }
    }
    return false;
}

}  // namespace game
