#include "game/cards/StackSeparation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ranges>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/physics/BoundsGrid.h"
#include "engine/physics/Physics2D.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardDropBoundary.h"
#include "game/cards/PackSeparation.h"
#include "game/cards/StackLimits.h"
#include "game/cards/StackSleep.h"
#include "game/packs/CardPackInteraction.h"

namespace game {

using engine::Bounds;
using engine::Vec2;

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
    bool keptRoots = CollectStaticRoots(scene);
    if (keptRoots && !wakeAll && StackSleep::FollowsRestingPass(scene)) {
        StackSleep::WakeMovedRoots(scene);
    } else {
        StackSleep::WakeRoots(wakeAll);
    }
    bool split = StackLimits::SplitOversizedRoots();
    if (split) {
        CollectStaticRoots(scene);
        StackSleep::WakeRoots(wakeAll);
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
    moved = PackSeparation::Separate(k / 2.0f) || moved;
    moved = StackLimits::MoveStaticStacksBelowLine() || moved;
    StackSleep::LetStillRootsSleep(scene, separationResolvedFrame);
    if (moved || split) {
        CardDraggable::InvalidatePointerTargetCache();
    }
}

// Goes by the visit mark of the last pass rather than the stored sleep flag, so a sleeping stack
// that an awake one met counts as awake. The mark is kept on the bottom card, so any card of the
// stack may be asked. A pass that stopped early, with no time passed, marks no stack.
bool StackSeparation::IsAsleep(CardDraggable& card) {
    return card.BottomCard()->Rest().visitedInFrame != separationResolvedFrame;
}

bool StackSeparation::SeparateStackPairs(float step) {
    // Every pair of stacks that overlap when the pass begins is pushed apart, each push worked out from
    // where the stacks lay then, and all of them are applied at the end: the pairs are found once, from
    // one grid build. The pushes are summed in fixed point, so the sum, and so the result, does not hang
    // on the order the pairs are found in. A stack pushed by many partners at once moves no further than
    // its largest single push, so a stack deep in a crowd does not jump by the sum of all of them.
    // Sleeping stacks are visited only where they meet an awake one; two sleeping stacks would not push
    // each other.
    const std::vector<CardDraggable*>& roots = StaticStackRoots;
    size_t awakeCount =
        static_cast<size_t>(std::count(StackSleep::awake.begin(), StackSleep::awake.end(), 1));
    visited = StackSleep::awake;
    if (awakeCount == 0) {
        return false;
    }
    meetingBounds.resize(roots.size());
    for (size_t i = 0; i < roots.size(); ++i) {
        meetingBounds[i] = StackSleep::rootBounds[i].Expanded(MeetingReach / 2.0f);
    }
    grid.Build(meetingBounds);
    pushes.assign(roots.size(), FixedPush{});
    largestPushes.assign(roots.size(), 0.0f);
    if (awakeCount * 4 >= roots.size()) {
        // Much of the table is awake: one search of the grid meets every pair, and each pair with an awake
        // side pushes as it is met.
        GatherBoxes(true);
        grid.ForEachPair([&](int i, int j) {
            if (StackSleep::awake[static_cast<size_t>(i)] || StackSleep::awake[static_cast<size_t>(j)]) {
                visited[static_cast<size_t>(i)] = 1;
                visited[static_cast<size_t>(j)] = 1;
                PushPair(i, j, step);
            }
        });
    } else {
        FindAwakePartners();
        GatherBoxes(false);
        for (auto [i, j] : meetingPairs) {
            PushPair(i, j, step);
        }
    }
    bool moved = false;
    for (size_t i = 0; i < roots.size(); ++i) {
        if (largestPushes[i] <= 0.0f) {
            continue;
        }
        Vec2 push = pushes[i].ToVec2();
        float limit = std::sqrt(largestPushes[i]);
        float length = push.Magnitude();
        TranslateStack(*roots[i], length > limit ? push * (limit / length) : push);
        moved = true;
    }
    return moved;
}

[[gnu::always_inline]] inline std::int64_t StackSeparation::FixedPush::Units(float v) {
    double limited = std::clamp(static_cast<double>(v), -Limit, Limit);
    return std::isfinite(limited) ? static_cast<std::int64_t>(limited * Scale) : std::int64_t{0};
}

[[gnu::always_inline]] inline StackSeparation::FixedPush StackSeparation::FixedPush::From(Vec2 push) {
    return {Units(push.x), Units(push.y)};
}

// Divides as a double, because a float could not hold a large sum exactly before it is scaled
// down.
Vec2 StackSeparation::FixedPush::ToVec2() const {
    return {static_cast<float>(static_cast<double>(x) / Scale), static_cast<float>(static_cast<double>(y) / Scale)};
}

StackSeparation::FixedPush& StackSeparation::FixedPush::operator+=(const FixedPush& o) {
    x += o.x;
    y += o.y;
    return *this;
}

StackSeparation::FixedPush& StackSeparation::FixedPush::operator-=(const FixedPush& o) {
    x -= o.x;
    y -= o.y;
    return *this;
}

void StackSeparation::FindAwakePartners() {
    // A pair of two awake roots is kept once.
    meetingPairs.clear();
    for (int i = 0; i < static_cast<int>(StaticStackRoots.size()); ++i) {
        if (!StackSleep::awake[static_cast<size_t>(i)]) {
            continue;
        }
        grid.Query(meetingBounds[static_cast<size_t>(i)], partners);
        for (int j : partners) {
            if (j != i && (!StackSleep::awake[static_cast<size_t>(j)] || i < j)) {
                meetingPairs.emplace_back(std::min(i, j), std::max(i, j));
            }
        }
    }
    for (auto [i, j] : meetingPairs) {
        visited[static_cast<size_t>(i)] = 1;
        visited[static_cast<size_t>(j)] = 1;
    }
}

[[gnu::always_inline]] inline void StackSeparation::PushPair(int i, int j, float step) {
    int x = flatBoxes[static_cast<size_t>(i)];
    int y = flatBoxes[static_cast<size_t>(j)];
    if ((x | y) >= 0) {
        AxisPush push;
        FlatOutcome outcome =
            FlatPush(cardBoxes[static_cast<size_t>(x)], cardBoxes[static_cast<size_t>(y)], step, push);
        if (outcome == FlatOutcome::Apart) {
            return;
        }
        if (outcome == FlatOutcome::Pushed) {
            std::int64_t units = FixedPush::Units(push.amount);
            FixedPush fixed = push.alongY ? FixedPush{0, units} : FixedPush{units, 0};
            AddPush(i, j, fixed, push.amount * push.amount);
            return;
        }
    }
    PushMeasuredPair(i, j, step);
}

// Kept out of the pair loop, which in a crowd of loose cards seldom comes here: the loop then has fewer
// registers to save on each pair.
[[gnu::noinline]] void StackSeparation::PushMeasuredPair(int i, int j, float step) {
    Vec2 s;
    if (!SeparationVector(i, j, s)) {
        return;
    }
    Vec2 push = s * step;
    AddPush(i, j, FixedPush::From(push), push.SqrMagnitude());
}

[[gnu::always_inline]] inline void StackSeparation::AddPush(int i, int j, FixedPush fixed, float sqrLength) {
    pushes[static_cast<size_t>(i)] += fixed;
    pushes[static_cast<size_t>(j)] -= fixed;
    for (int side : {i, j}) {
        float& largest = largestPushes[static_cast<size_t>(side)];
        largest = std::max(largest, sqrLength);
    }
}

// The general measure, worked out for two unturned boxes: the overlap along x and along y; the axis of
// least overlap, x on a tie, as the face normal; the push along it away from the other card, or along
// +x where the centres lie level on that axis; and the other coordinate left at nothing, which a push's
// whole units and its squared length do not tell from a signed zero. Centres that nearly meet, and
// overlaps that are not finite, go to the general measure.
[[gnu::always_inline]] inline StackSeparation::FlatOutcome StackSeparation::FlatPush(const CardBox& a,
                                                                                   const CardBox& b,
                                                                                   float step,
                                                                                   AxisPush& push) {
    Vec2 between = b.center - a.center;
    float overlapX = a.halfSize.x + b.halfSize.x - std::abs(between.x);
    float overlapY = a.halfSize.y + b.halfSize.y - std::abs(between.y);
    if (!(overlapX < std::numeric_limits<float>::infinity())) {
        return FlatOutcome::Unsettled;
    }
    push.alongY = overlapY < overlapX;
    float overlap = push.alongY ? overlapY : overlapX;
    if (!(overlap > std::max(a.tolerance, b.tolerance))) {
        return FlatOutcome::Apart;
    }
    if (between.SqrMagnitude() < 0.000001f) {
        return FlatOutcome::Unsettled;
    }
    float sign = (push.alongY ? between.y : between.x) > 0.0f ? -1.0f : 1.0f;
    push.amount = (sign * (overlap + CardDraggable::NonStackableSeparationPadding)) * step;
    return FlatOutcome::Pushed;
}

void StackSeparation::GatherBoxes(bool all) {
    cardBoxes.clear();
    cardShapes.clear();
    boxRanges.assign(StaticStackRoots.size(), BoxRange{});
    flatBoxes.assign(StaticStackRoots.size(), -1);
    for (size_t root = 0; root < StaticStackRoots.size(); ++root) {
        if (!all && !visited[root]) {
            continue;
        }
        BoxRange& range = boxRanges[root];
        range.begin = static_cast<int>(cardBoxes.size());
        int steps = CardDraggable::StepCap();
        for (CardDraggable* c = StaticStackRoots[root]; c && steps > 0; c = c->CardAbove(), --steps) {
            if (engine::BoxCollider2D* collider = UsableCollider(*c)) {
                engine::OrientedBox2D box = collider->WorldBox();
                cardBoxes.push_back({box.center, {box.halfSizes[0], box.halfSizes[1]}, box.Tolerance(),
                                     box.IsUnturned(), c->Owner().InstanceId()});
                cardShapes.push_back({box, collider->GetBounds()});
            }
        }
        range.end = static_cast<int>(cardBoxes.size());
        if (measureFlatPairsAlongAxes && range.end - range.begin == 1 && cardBoxes.back().unturned) {
            flatBoxes[root] = range.begin;
        }
    }
}

// A stack counts as static by its bottom card: it must be usable, lie on no other card and not be
// carried.
bool StackSeparation::IsStaticRoot(CardDraggable& card) {
    return IsUsable(card) && !card.IsStacked() && !card.IsStackBeingCarried();
}

// Returns true when the key is unchanged and the list, with its indices, still stands; false when
// it was rebuilt. A rebuild takes a new collection number, which makes the root indices given out
// before it invalid at once.
bool StackSeparation::CollectStaticRoots(engine::Scene& scene) {
    RootsKey key{scene.SceneId(), CardDraggable::LiveCardsVersion(),
                 scene.Service<engine::PhysicsWorld>().colliders.Version(), CardDraggable::StackVersion()};
    if (key == rootsKey) {
        return true;
    }
    rootsKey = key;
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
        // Each usable card leads to its stack's bottom card, and the collection number on that
        // card keeps a stack with several usable cards from being listed more than once.
        CardDraggable* root = card->BottomCard();
        if (root->Rest().listedInCollection == rootCollection) {
            continue;
        }
        if (IsStaticRoot(*root)) {
            root->Rest().listedInCollection = rootCollection;
            root->Rest().rootIndex = static_cast<int>(StaticStackRoots.size());
            StaticStackRoots.push_back(root);
        } else {
            root->Rest().asleep = false;
        }
    }
    return false;
}

// Fills the caller's list and returns that same list, so the result holds until the list is used
// again. Callers that share `firstStack` must be done with it before the next call.
const std::vector<CardDraggable*>& StackSeparation::StackFrom(CardDraggable& root,
                                                              std::vector<CardDraggable*>& cards) {
    cards.clear();
    int steps = CardDraggable::StepCap();
    for (CardDraggable* c = &root; c && steps > 0; c = c->CardAbove(), --steps) {
        cards.push_back(c);
    }
    return cards;
}

// The measured distance is negative for boxes that overlap, so its opposite is the depth.
void StackSeparation::DeepestOverlap::Offer(const engine::OrientedBox2D& a, const engine::OrientedBox2D& b,
                                            std::int64_t aId, std::int64_t bId) {
    engine::ColliderDistance2D d = engine::Physics2D::Penetration(a, b);
    if (d.isOverlapped) {
        Consider(-d.distance, d.normal, a.center, b.center, aId, bId);
    }
}

void StackSeparation::DeepestOverlap::Consider(float overlap, Vec2 overlapNormal, Vec2 aCenter, Vec2 bCenter,
                                               std::int64_t aId, std::int64_t bId) {
    overlap = std::max(overlap, 0.0f);
    // Of equal depths the later one wins: offered 0.2, 0.5 and 0.5, the third is kept. The centres
    // and identifiers are kept with it, since the direction is worked out from that same pair of
    // cards.
    if (!found || overlap >= depth) {
        found = true;
        firstCenter = aCenter;
        secondCenter = bCenter;
        firstId = aId;
        secondId = bId;
        depth = overlap;
        normal = overlapNormal;
    }
}

bool StackSeparation::DeepestOverlap::Vector(Vec2& vector) const {
    return found && PushAway(firstCenter, secondCenter, firstId, secondId, depth, normal, vector);
}

[[gnu::always_inline]] inline bool StackSeparation::PushAway(Vec2 firstCenter, Vec2 secondCenter, std::int64_t firstId, std::int64_t secondId,
                               float depth, Vec2 normal, Vec2& vector) {
    Vec2 direction = DirectionAway(firstCenter, secondCenter, firstId, secondId, normal);
    // A direction has length 1 or is zero, so any threshold in between tells them apart; zero
    // means there is no way to push.
    if (direction.SqrMagnitude() < 0.5f) {
        return false;
    }
    // The padding is added to the depth, so the full vector would leave a small gap and not boxes
    // that just touch.
    vector = direction * (depth + CardDraggable::NonStackableSeparationPadding);
    return true;
}

[[gnu::always_inline]] inline bool StackSeparation::BoxOverlap(size_t x, size_t y, float& depth, Vec2& normal) {
    const CardBox& a = cardBoxes[x];
    const CardBox& b = cardBoxes[y];
    if (a.unturned && b.unturned) {
        // Most cards lie flat: their overlap needs no projections, as Penetration would find, and where
        // they do not meet it comes out below nothing.
        engine::AxisOverlap least = engine::Physics2D::UnturnedOverlap(a.center, a.halfSize, b.center, b.halfSize);
        // Written as a negated comparison so that an overlap that is not a number is turned down
        // too. On this return depth and normal are left unset, so callers must check the result
        // before reading them.
        if (!(least.overlap > std::max(a.tolerance, b.tolerance))) {
            return false;
        }
        depth = least.overlap;
        normal = least.normal;
        return true;
    }
    const CardShape& first = cardShapes[x];
    const CardShape& second = cardShapes[y];
    // Boxes whose bounds do not even meet cannot overlap.
    if (!first.bounds.Intersects2D(second.bounds)) {
        return false;
    }
    engine::ColliderDistance2D d = engine::Physics2D::Penetration(first.box, second.box);
    depth = std::max(-d.distance, 0.0f);
    normal = d.normal;
    return d.isOverlapped;
}

// Gives the vector that moves the first stack off the second, or false when no cards overlap. Both
// stacks must have had their boxes gathered. A stack with no usable card has an empty range, takes
// the general path and yields false there.
[[gnu::always_inline]] inline bool StackSeparation::SeparationVector(int first, int second, Vec2& vector) {
    BoxRange a = boxRanges[static_cast<size_t>(first)];
    BoxRange b = boxRanges[static_cast<size_t>(second)];
    float depth = 0.0f;
    Vec2 normal;
    if (a.end - a.begin == 1 && b.end - b.begin == 1) {
        // One card on each side, as loose cards are: their overlap is the deepest.
        size_t x = static_cast<size_t>(a.begin);
        size_t y = static_cast<size_t>(b.begin);
        return BoxOverlap(x, y, depth, normal) && PushAway(cardBoxes[x].center, cardBoxes[y].center,
                                                           cardBoxes[x].id, cardBoxes[y].id, depth, normal, vector);
    }
    return StacksSeparationVector(a, b, vector);
}

// Kept out of the pair loop, which meets it seldom in a crowd of loose cards: that loop then has fewer
// registers to save on each of its calls.
[[gnu::noinline]] bool StackSeparation::StacksSeparationVector(BoxRange a, BoxRange b, Vec2& vector) {
    float depth = 0.0f;
    Vec2 normal;
    // Each card of one stack is tested against each of the other, 12 tests for stacks of 3 and 4,
    // and the deepest overlap alone sets the push for both.
    DeepestOverlap deepest;
    for (int i = a.begin; i < a.end; ++i) {
        for (int j = b.begin; j < b.end; ++j) {
            size_t x = static_cast<size_t>(i);
            size_t y = static_cast<size_t>(j);
            if (BoxOverlap(x, y, depth, normal)) {
                deepest.Consider(depth, normal, cardBoxes[x].center, cardBoxes[y].center, cardBoxes[x].id,
                                 cardBoxes[y].id);
            }
        }
    }
    return deepest.Vector(vector);
}

// Moves each card by itself, from the bottom up, whichever card of the stack is given. Depth is
// left alone, so the layering within the stack stays as it was.
void StackSeparation::TranslateStack(CardDraggable& root, Vec2 movement) {
    int steps = CardDraggable::StepCap();
    for (CardDraggable* c = root.BottomCard(); c && steps > 0; c = c->CardAbove(), --steps) {
        c->GetTransform().Translate({movement, 0.0f});
    }
}

// Unites the enabled colliders of the whole stack. Returns false, with the bounds untouched, when
// there are none. The first box is taken as it is: uniting it with an empty box would stretch the
// result to the origin.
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
        if (!PackSeparation::IsUsable(*pack)) {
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

}  // namespace game
