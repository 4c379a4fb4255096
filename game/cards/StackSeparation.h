#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoundsGrid.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/OrientedBox2D.h"
#include "game/cards/CardDraggable.h"

namespace game {

// Keeps resting stacks from overlapping: once per frame every overlapping pair of resting stacks is
// pushed apart by a smoothed share of the overlap. The pass runs from here: StackSleep tells which
// stacks it visits, PackSeparation parts stacks and packs, and StackLimits keeps resting stacks below
// the drop line and splits stacks longer than the limit into stacks placed side by side.
class StackSeparation {
public:
    // The separation pass; runs at most once per frame, and only once no drop is pending.
    static void ResolveNonStackableOverlapsOncePerFrame(engine::Scene& scene);
    // Whether the stack of `root` overlaps any other stack.
    static bool StackOverlapsAnotherStack(CardDraggable* root);

    // Whether the last pass left the stack of `card` alone: it lay as it did when it fell asleep and
    // nothing awake came near it.
    static bool IsAsleep(CardDraggable& card);

    // Resting stacks that lie exactly as they did when the pass last found them still are asleep: the
    // pass only visits stacks that moved or changed and their neighbours. Off, every pair is visited, and
    // every stack is measured against every pack.
    static inline bool letStacksSleep = true;

    // Stacks whose bounds lie closer than this meet: the pass looks whether their cards overlap.
    static constexpr float MeetingReach = 0.0001f;
    // Two roots of one flat card each are measured along the world axes alone, which gives the push the
    // general measure would give, bit for bit. Off, every pair takes the general measure.
    static inline bool measureFlatPairsAlongAxes = true;

    // What the sleep, the pack pass and the stack limits work on: the static roots of this pass, and which
    // of them the pair pass visited.
    static inline std::vector<CardDraggable*> StaticStackRoots;
    // Each collection of the roots has its own number; a root listed in it carries that number.
    static inline int rootCollection = 0;
    // Held in words, as StackSleep::awake is.
    static inline std::vector<int> visited;  // awake, or meeting an awake root

    // The deepest overlap among the box pairs offered (a later pair wins a tie). The pack pass measures
    // by it and by DirectionAway too.
    struct DeepestOverlap {
        bool found = false;
        engine::Vec2 firstCenter;
        engine::Vec2 secondCenter;
        std::int64_t firstId = 0;
        std::int64_t secondId = 0;
        float depth = 0.0f;
        engine::Vec2 normal;

        void Offer(const engine::OrientedBox2D& a, const engine::OrientedBox2D& b, std::int64_t aId,
                   std::int64_t bId);
        // An overlap already measured, `overlap` deep along `overlapNormal` (from a towards b).
        void Consider(float overlap, engine::Vec2 overlapNormal, engine::Vec2 aCenter, engine::Vec2 bCenter,
                      std::int64_t aId, std::int64_t bId);
        // The push for the first side (see PushAway); false when nothing overlapped.
        bool Vector(engine::Vec2& vector) const;
    };
    // The direction the first box is pushed in away from the second: along `normal`, or along the line
    // between their centres where there is none; coincident boxes part by their identifiers.
    static engine::Vec2 DirectionAway(engine::Vec2 firstCenter, engine::Vec2 secondCenter,
                                      std::int64_t firstId, std::int64_t secondId, engine::Vec2 normal);

    // The card's collider when both are enabled on active objects; null otherwise. Defined below, so that
    // the sleep's walk over every card of a stack takes it inline, as the pair pass does.
    static engine::BoxCollider2D* UsableCollider(CardDraggable& card);
    static bool IsUsable(CardDraggable& card);
    static bool IsStaticRoot(CardDraggable& card);
    // The cards of the stack from `root` up, into `cards`.
    static const std::vector<CardDraggable*>& StackFrom(CardDraggable& root,
                                                        std::vector<CardDraggable*>& cards);
    static void TranslateStack(CardDraggable& root, engine::Vec2 movement);
    static bool StackBounds(CardDraggable& root, engine::Bounds& bounds);

private:
    static inline int separationResolvedFrame = -1;  // the frame of the last pass
    // Working sets of the pass, kept between frames to avoid reallocation.
    static inline std::vector<CardDraggable*> listedCards;
    static inline std::vector<engine::Bounds> meetingBounds;  // each root's bounds grown by half the reach
    static inline float lastLineTop = 0.0f;
    static inline bool hadLine = false;
    static inline engine::BoundsGrid grid;
    static inline std::vector<int> partners;
    static inline std::vector<std::pair<int, int>> meetingPairs;  // (i, j), i < j, in no set order
    // A sum of pushes in whole units of 2^-32 (each push cut toward zero), exact whatever order they are
    // added in. A push is taken as at most a million units each way, so that no sum can overflow.
    struct FixedPush {
        static constexpr double Scale = 4294967296.0;
        static constexpr double Limit = 1.0e6;
        std::int64_t x = 0;
        std::int64_t y = 0;

        static FixedPush From(engine::Vec2 push);
        // One coordinate of a push in whole units.
        static std::int64_t Units(float v);
        engine::Vec2 ToVec2() const;
        FixedPush& operator+=(const FixedPush& o);
        FixedPush& operator-=(const FixedPush& o);
    };
    static inline std::vector<FixedPush> pushes;
    static inline std::vector<float> largestPushes;

    // One usable card of a root as it lay when the pass began: what a flat card's overlap reads, kept
    // small so that a crowd's boxes stay in the nearest cache.
    struct CardBox {
        engine::Vec2 center;
        engine::Vec2 halfSize;
        float tolerance = 0.0f;  // the box's own rounding slack
        bool unturned = false;
        std::int64_t id = 0;
    };
    // And its whole world box, read only for turned cards.
    struct CardShape {
        engine::OrientedBox2D box;
        engine::Bounds bounds;
    };
    // Where each visited root's cards lie in `cardBoxes`.
    struct BoxRange {
        int begin = -1;
        int end = -1;
    };
    static inline std::vector<CardBox> cardBoxes;
    static inline std::vector<CardShape> cardShapes;  // beside cardBoxes
    static inline std::vector<BoxRange> boxRanges;
    // For each root of one flat card, that card's place in `cardBoxes`; -1 for every other root.
    static inline std::vector<int> flatBoxes;
    // What a pair of flat cards comes to: no overlap, a push of the first card `amount` along one world
    // axis (the second is pushed back as far), or a case only the general measure settles.
    enum class FlatOutcome { Apart, Pushed, Unsettled };
    struct AxisPush {
        bool alongY = false;
        float amount = 0.0f;
    };

    // What the list of static roots is collected from: while none of it changed, the list holds.
    struct RootsKey {
        std::int64_t scene = -1;
        std::uint64_t liveCards = 0;
        std::uint64_t colliders = 0;
        std::uint64_t stacks = 0;
        bool operator==(const RootsKey&) const = default;
    };
    static inline RootsKey rootsKey{-1, 0, 0, 0};

    // Lists the static roots again unless nothing they are found from changed; true when it kept the list.
    static bool CollectStaticRoots(engine::Scene& scene);
    // Pushes every overlapping pair of static stacks apart by `step` of their separation; true when any
    // moved.
    static bool SeparateStackPairs(float step);
    // The pairs of roots that meet an awake root, asked of the grid root by root, into `meetingPairs`;
    // marks both of each pair visited.
    static void FindAwakePartners();
    // The boxes of the usable cards of every visited root, or of every root, root by root.
    static void GatherBoxes(bool all);
    // Adds the push of a meeting pair of roots, if their cards overlap, to both sides' sums.
    static void PushPair(int i, int j, float step);
    // The same by the general measure.
    static void PushMeasuredPair(int i, int j, float step);
    // Adds a push of root i away from root j to both sides' sums.
    static void AddPush(int i, int j, FixedPush fixed, float sqrLength);
    // The push of flat card `a` away from flat card `b` by `step` of their separation.
    static FlatOutcome FlatPush(const CardBox& a, const CardBox& b, float step, AxisPush& push);
    // How deep the card boxes at x and y overlap, and the normal from the first towards the second; false
    // when they do not overlap.
    static bool BoxOverlap(size_t x, size_t y, float& depth, engine::Vec2& normal);
    // The push of the first side of an overlap `depth` deep along `normal`: away from the second side, by
    // the depth and the padding; false when there is no direction to push in.
    static bool PushAway(engine::Vec2 firstCenter, engine::Vec2 secondCenter, std::int64_t firstId,
                         std::int64_t secondId, float depth, engine::Vec2 normal, engine::Vec2& vector);
    // The push of root `first` away from root `second`, by their deepest overlap and the padding; false
    // when no card of one overlaps a card of the other.
    static bool SeparationVector(int first, int second, engine::Vec2& vector);
    // The same for roots with more than one card between them: their deepest overlap.
    static bool StacksSeparationVector(BoxRange a, BoxRange b, engine::Vec2& vector);
};

inline engine::BoxCollider2D* StackSeparation::UsableCollider(CardDraggable& card) {
    engine::BoxCollider2D* collider = card.Collider();
    return card.IsActiveAndEnabled() && collider && collider->IsActiveAndEnabled() ? collider : nullptr;
}

inline bool StackSeparation::IsUsable(CardDraggable& card) {
    return UsableCollider(card) != nullptr;
}

[[gnu::always_inline]] inline engine::Vec2 StackSeparation::DirectionAway(engine::Vec2 firstCenter,
                                                                          engine::Vec2 secondCenter,
                                                                          std::int64_t firstId,
                                                                          std::int64_t secondId,
                                                                          engine::Vec2 normal) {
    engine::Vec2 delta = firstCenter - secondCenter;
    if (delta.SqrMagnitude() < 0.000001f) {
        // Coincident boxes have no direction of their own (the physics reports +x for both): the
        // smaller identifier goes left.
        return firstId < secondId ? engine::Vec2{-1.0f, 0.0f} : engine::Vec2{1.0f, 0.0f};
    }
    engine::Vec2 candidate = normal.SqrMagnitude() < 0.000001f ? delta : normal;
    float sqrLength = candidate.SqrMagnitude();
    float length = std::sqrt(sqrLength);
    // A unit normal, as flat cards have, is its own direction: no waiting on the root and the division.
    engine::Vec2 direction =
        sqrLength == 1.0f ? candidate : (length > 0.00001f ? candidate / length : engine::Vec2{});
    // Turned around by a factor rather than a branch: in a crowd either way is as likely.
    return direction * (delta.Dot(direction) < 0.0f ? -1.0f : 1.0f);
}

}  // namespace game
