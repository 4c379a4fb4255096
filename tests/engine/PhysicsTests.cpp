/*
 * Checks box colliders, the distance and penetration between two of them and the overlap queries
 * of a scene against figures worked out by hand or reached by a second route. BoxShape describes a
 * box through chained calls, and PhysicsFixture turns it into a collider on an object of its own.
 * Measurements between two boxes take the colliders or their world boxes directly, while the point
 * and circle queries search the scene and so depend on which colliders are registered there. The
 * three empty fixture classes just sort the tests into groups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::BoxCollider2D;
using engine::Physics2D;
using engine::Vec2;
using engine::Vec3;

const float Root2 = std::sqrt(2.0f);
const float Cos30 = std::sqrt(3.0f) / 2.0f;

// Where a box sits and how it is shaped; builds one collider on its own object.
struct BoxShape {
    Vec3 position;
    float degrees = 0.0f;
    Vec2 size{1.0f, 1.0f};
    Vec3 scale{1.0f, 1.0f, 1.0f};
    Vec2 offset;

    // The setters return the shape itself so that calls can be chained. On a temporary the
    // reference lasts to the end of the full expression, by which point the tables have copied the
    // shape.
    BoxShape& At(float x, float y, float z = 0.0f) {
        position = {x, y, z};
        return *this;
    }
    BoxShape& Turned(float value) {
        degrees = value;
        return *this;
    }
    BoxShape& Sized(float x, float y) {
        size = {x, y};
        return *this;
    }
    BoxShape& Scaled(float x, float y) {
        scale = {x, y, 1.0f};
        return *this;
    }
    BoxShape& Offset(float x, float y) {
        offset = {x, y};
        return *this;
    }
};

class PhysicsFixture : public testing_support::SceneFixture {
protected:
    // The transform is set before the collider is added, and size and offset in the set-up
    // callback, so the collider has its final shape when it wakes. Size and offset are in the
    // object's own units: scale and rotation act on both.
    BoxCollider2D& MakeBox(const BoxShape& shape, const std::string& name = "box") {
        engine::GameObject& object = harness.MakeObject(name, shape.position);
        object.GetTransform().SetRotation(engine::Quat::FromZDegrees(shape.degrees));
        object.GetTransform().SetLocalScale(shape.scale);
        return object.AddComponent<BoxCollider2D>([&](BoxCollider2D& collider) {
            collider.size = shape.size;
            collider.offset = shape.offset;
        });
    }
};

class PhysicsDistance : public PhysicsFixture {};
class PhysicsCollider : public PhysicsFixture {};
class PhysicsQueries : public PhysicsFixture {};

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// The distance is signed: the gap between the surfaces, zero on touching, and minus the depth on
// overlap. The normal points from a towards b. Touching boxes do not yet count as overlapped.
struct DistanceCase {
    const char* name;
    BoxShape a;
    BoxShape b;
    float distance;
    bool overlapped;
    Vec2 normal;  // zero when any axis is a fair answer
};

TEST_F(PhysicsDistance, SignedDistanceNormalAndSurfacePoints) {
    // 1.5 units to the left along the axis of a box turned 30 degrees: (-1.5 cos 30, -1.5 sin 30).
    // Two boxes 2 wide with centres 1.5 apart overlap by 0.5.
    const Vec2 leftAt30{-1.5f * Cos30, -0.75f};
    // In the corner case the nearest corners are (1, 1) and (3, 4), so the gap is the length of
    // (2, 3). The offset (1, 0) turned by 90 degrees becomes (0, 1), which raises a's top to 2,
    // one below b's bottom at 3. The box of 1 by 0.5 scaled by 2 and turned stands 1 wide and 2
    // tall, its bottom at 1.8 - 1 = 0.8, so it reaches 0.2 into a. Coincident boxes part along
    // their shorter side, 1.
    const DistanceCase cases[] = {
        {"side by side", BoxShape().Sized(2, 2), BoxShape().At(5, 0).Sized(2, 2), 3.0f, false, {1, 0}},
        {"corner to corner", BoxShape().Sized(2, 2), BoxShape().At(4, 5).Sized(2, 2), std::sqrt(13.0f), false,
         Vec2{2, 3} / std::sqrt(13.0f)},
        {"rotated tip to face",
         BoxShape().Turned(45).Sized(2, 2),
         BoxShape().At(4, 0).Sized(2, 2),
         3.0f - Root2,
         false,
         {1, 0}},
        {"rotated tip to tip",
         BoxShape().Turned(45).Sized(2, 2),
         BoxShape().At(5, 0).Turned(45).Sized(2, 2),
         5.0f - 2.0f * Root2,
         false,
         {1, 0}},
        {"scaled, below", BoxShape().Scaled(1, 4), BoxShape().At(0, -5).Scaled(2, 2), 2.0f, false, {0, -1}},
        {"rotated offset",
         BoxShape().Turned(90).Sized(2, 2).Offset(1, 0),
         BoxShape().At(0, 4).Sized(2, 2),
         1.0f,
         false,
         {0, 1}},
        {"touching faces", BoxShape().Sized(2, 2), BoxShape().At(2, 0.5f).Sized(2, 2), 0.0f, false, {1, 0}},
        {"touching rotated tip",
         BoxShape().Turned(45).Sized(2, 2),
         BoxShape().At(Root2 + 1.0f, 0).Sized(2, 2),
         0.0f,
         false,
         {1, 0}},
        {"overlapping faces",
         BoxShape().Sized(2, 2),
         BoxShape().At(1.5f, 0.5f).Sized(2, 2),
         -0.5f,
         true,
         {1, 0}},
        {"overlapping rotated tip",
         BoxShape().Turned(45).Sized(2, 2),
         BoxShape().At(2, 0).Sized(2, 2),
         1.0f - Root2,
         true,
         {1, 0}},
        {"overlapping rotated and scaled",
         BoxShape().Sized(2, 2),
         BoxShape().At(0, 1.8f).Turned(90).Sized(1, 0.5f).Scaled(2, 2),
         -0.2f,
         true,
         {0, 1}},
        {"overlapping both at 30 degrees",
         BoxShape().Turned(30).Sized(2, 2),
         BoxShape().At(leftAt30.x, leftAt30.y).Turned(30).Sized(2, 2),
         -0.5f,
         true,
         {-Cos30, -0.5f}},
        {"coincident", BoxShape().Sized(2, 1), BoxShape().Sized(2, 1), -1.0f, true, {}},
        {"coincident rotated and scaled",
         BoxShape().Turned(30).Scaled(3, 1),
         BoxShape().Turned(30).Scaled(3, 1),
         -1.0f,
         true,
         {}},
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider2D& a = MakeBox(c.a, "a");
        BoxCollider2D& b = MakeBox(c.b, "b");
        engine::ColliderDistance2D d = Physics2D::Distance(a, b);
        EXPECT_TRUE(d.isValid);
        EXPECT_EQ(d.isOverlapped, c.overlapped);
        EXPECT_NEAR(d.distance, c.distance, 1e-4f);
        // The normal has unit length even on touching, where the two surface points coincide and
        // their difference gives no direction.
        EXPECT_NEAR(d.normal.Magnitude(), 1.0f, 1e-5f);
        if (c.normal != Vec2{}) {
            ExpectNear(d.normal, c.normal, "normal");
        }
        // On overlap the distance is negative, so pointB lies behind pointA: for the overlapping
        // faces (0.5 - 1, 0) equals (1, 0) * -0.5.
        ExpectNear(d.pointB - d.pointA, d.normal * d.distance, "pointB - pointA");
        // Each point lies on its own box's surface, and the normal leaves A there and enters B.
        EXPECT_TRUE(a.OverlapPoint(d.pointA));
        EXPECT_FALSE(a.OverlapPoint(d.pointA + d.normal * 1e-3f));
        EXPECT_TRUE(b.OverlapPoint(d.pointB));
        EXPECT_FALSE(b.OverlapPoint(d.pointB - d.normal * 1e-3f));
        // The world boxes' penetration tells the same overlaps, without surface points.
        engine::ColliderDistance2D p = Physics2D::Penetration(a.WorldBox(), b.WorldBox());
        EXPECT_EQ(p.isOverlapped, c.overlapped) << "penetration";
        if (c.overlapped) {
            EXPECT_NEAR(p.distance, c.distance, 1e-4f) << "penetration";
            if (c.normal != Vec2{}) {
                ExpectNear(p.normal, c.normal, "penetration normal");
            }
        }
        engine::ColliderDistance2D swapped = Physics2D::Distance(b, a);
        EXPECT_NEAR(swapped.distance, d.distance, 1e-4f);
        if (c.normal != Vec2{}) {
            ExpectNear(swapped.normal, -c.normal, "swapped normal");
        }
        scene.Destroy(a.Owner());
        scene.Destroy(b.Owner());
        // Destroying waits for the end of the frame, so this step is what takes the pair away
        // before the next one is made.
        harness.Step();
    }
}

// B's left edge runs from y = -0.5 to 1.5 and A's right face from -1 to 1, so the middle of what
// they share is (-0.5 + 1) / 2 = 0.25. Other points along that stretch would pass the checks of
// the test before; this one pins the choice.
TEST_F(PhysicsDistance, ContactPointsSitInTheMiddleOfTheSharedEdge) {
    struct Case {
        const char* name;
        BoxShape a;
        BoxShape b;
        Vec2 pointA;
        Vec2 pointB;
    };
    // B's left edge meets A's right face over y in [-0.5, 1]; a tip meets a face at the tip.
    const Case cases[] = {
        {"overlapping faces",
         BoxShape().Sized(2, 2),
         BoxShape().At(1.5f, 0.5f).Sized(2, 2),
         {1, 0.25f},
         {0.5f, 0.25f}},
        {"touching faces",
         BoxShape().Sized(2, 2),
         BoxShape().At(2, 0.5f).Sized(2, 2),
         {1, 0.25f},
         {1, 0.25f}},
        {"rotated tip into a face",
         BoxShape().Turned(45).Sized(2, 2),
         BoxShape().At(2, 0).Sized(2, 2),
         {Root2, 0},
         {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider2D& a = MakeBox(c.a, "a");
        BoxCollider2D& b = MakeBox(c.b, "b");
        engine::ColliderDistance2D d = Physics2D::Distance(a, b);
        ExpectNear(d.pointA, c.pointA, "pointA");
        ExpectNear(d.pointB, c.pointB, "pointB");
        scene.Destroy(a.Owner());
        scene.Destroy(b.Owner());
        harness.Step();
    }
}

TEST(PhysicsPenetration, UnturnedBoxesMeasureAsTheirProjectionsDo) {
    // The same box described with its axes swapped is no longer read as unturned, so it goes through the
    // projections onto each face axis; away from exact ties both must give bit-identical answers.
    auto swapped = [](engine::OrientedBox2D box) {
        std::swap(box.axes[0], box.axes[1]);
        std::swap(box.halfSizes[0], box.halfSizes[1]);
        return box;
    };
    std::mt19937 random(99);
    auto range = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    int overlapping = 0;
    for (int i = 0; i < 2000; ++i) {
        engine::OrientedBox2D a, b;
        for (engine::OrientedBox2D* box : {&a, &b}) {
            box->center = {range(-30.0f, 30.0f), range(-30.0f, 30.0f)};
            box->halfSizes = {range(0.1f, 2.0f), range(0.1f, 2.0f)};
        }
        // Replaces the centre just drawn for b, which could lie up to 60 units away along an axis.
        // Offsets up to 3 against half sizes that add up to between 0.2 and 4 give many pairs of
        // both kinds.
        b.center = a.center + Vec2{range(-3.0f, 3.0f), range(-3.0f, 3.0f)};
        // Centres level along an axis, or one on the other, which way the normal points is decided there.
        b.center.x = i % 4 == 0 ? a.center.x : b.center.x;
        // The two periods meet when i is a multiple of 20, where the centres coincide.
        b.center.y = i % 5 == 0 ? a.center.y : b.center.y;
        engine::ColliderDistance2D fast = Physics2D::Penetration(a, b);
        // Either both boxes are swapped or just b, so a pair of one unturned and one swapped box
        // is measured too.
        for (auto [first, second] : {std::pair{swapped(a), swapped(b)}, std::pair{a, swapped(b)}}) {
            engine::ColliderDistance2D projected = Physics2D::Penetration(first, second);
            ASSERT_EQ(fast.isOverlapped, projected.isOverlapped) << i;
            ASSERT_EQ(fast.distance, projected.distance) << i;
            ASSERT_EQ(fast.normal, projected.normal) << i;
        }
        overlapping += fast.isOverlapped ? 1 : 0;
    }
    // Guards the test itself: were almost all pairs apart, or almost all overlapping, the loop
    // would hardly compare the other kind of answer.
    EXPECT_GT(overlapping, 200);
    EXPECT_LT(overlapping, 1800);
}

TEST_F(PhysicsDistance, InvalidWhenEitherColliderIsDisabledOrInactive) {
    BoxCollider2D& a = MakeBox({});
    BoxCollider2D& b = MakeBox(BoxShape().At(3, 0));
    EXPECT_TRUE(Physics2D::Distance(a, b).isValid);
    b.SetEnabled(false);
    EXPECT_FALSE(Physics2D::Distance(a, b).isValid);
    // b is switched on again first, so the next answer is down to a's inactive object alone.
    b.SetEnabled(true);
    a.Owner().SetActive(false);
    EXPECT_FALSE(Physics2D::Distance(a, b).isValid);
}

TEST_F(PhysicsCollider, BoundsOfRotatedScaledOffsetBoxes) {
    struct Case {
        const char* name;
        BoxShape box;
        Vec3 center;
        Vec3 extents;
    };
    // Size 1 by 2 scaled by (2, 3) is 2 by 6, and a quarter turn makes it 6 wide and 2 tall, hence
    // extents 3 and 1; the offset 0.5 grows to 1 and turns upwards, from y = 2 to 3. At 30 degrees
    // half sizes 2 and 1 give 2 cos 30 + sin 30 across and 2 sin 30 + cos 30 up. A scale of -1
    // mirrors the offset, 1 - 1 = 0, but the extents stay positive.
    const Case cases[] = {
        {"quarter turn, scaled, offset",
         BoxShape().At(1, 2, 3).Turned(90).Sized(1, 2).Scaled(2, 3).Offset(0.5f, 0),
         {1, 3, 3},
         {3, 1, 0}},
        {"45 degrees", BoxShape().At(0, 0, -2).Turned(45).Sized(2, 2), {0, 0, -2}, {Root2, Root2, 0}},
        {"30 degrees", BoxShape().Turned(30).Sized(4, 2), {0, 0, 0}, {2 * Cos30 + 0.5f, 1 + Cos30, 0}},
        {"mirrored with offset",
         BoxShape().At(1, 0).Sized(2, 1).Scaled(-1, 1).Offset(1, 0),
         {0, 0, 0},
         {1, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Bounds bounds = MakeBox(c.box).GetBounds();
        EXPECT_NEAR(bounds.center.x, c.center.x, 1e-5f);
        EXPECT_NEAR(bounds.center.y, c.center.y, 1e-5f);
        EXPECT_FLOAT_EQ(bounds.center.z, c.center.z);
        EXPECT_NEAR(bounds.extents.x, c.extents.x, 1e-5f);
        EXPECT_NEAR(bounds.extents.y, c.extents.y, 1e-5f);
        EXPECT_EQ(bounds.extents.z, 0.0f);
    }
}

TEST_F(PhysicsCollider, RememberedBoundsFollowEveryChangeOfTheBox) {
    // A box of 2 x 1 at (1, 0) under a parent at (10, 0) under a root at the origin: world (11, 0).
    struct Case {
        const char* name;
        std::function<void(engine::GameObject& root, engine::GameObject& parent, BoxCollider2D& box)> act;
        Vec2 center;
        Vec2 extents;
    };
    auto local = [](BoxCollider2D& box) -> engine::Transform& { return box.GetTransform(); };
    // Expected places follow from the local (1, 0) under the parent at (10, 0). Scaling the parent
    // by 3 gives 10 + 3 * 1 = 13 and triples the extents; turning it swings the box to (10, 0) +
    // (0, 1); hanging the box under (-5, 0) gives -5 + 1 = -4.
    const Case cases[] = {
        {"moved", [&](auto&, auto&, BoxCollider2D& b) { local(b).SetLocalPosition({2, 0, 0}); }, {12, 0}, {1, 0.5f}},
        {"rotated a quarter turn",
         [&](auto&, auto&, BoxCollider2D& b) { local(b).SetLocalRotation(engine::Quat::FromZDegrees(90)); },
         {11, 0},
         {0.5f, 1}},
        {"scaled", [&](auto&, auto&, BoxCollider2D& b) { local(b).SetLocalScale({2, 1, 1}); }, {11, 0}, {2, 0.5f}},
        {"parent moved",
         [](auto&, engine::GameObject& p, auto&) { p.GetTransform().SetLocalPosition({20, 5, 0}); },
         {21, 5},
         {1, 0.5f}},
        {"parent's parent moved",
         [](engine::GameObject& r, auto&, auto&) { r.GetTransform().SetLocalPosition({0, 3, 0}); },
         {11, 3},
         {1, 0.5f}},
        {"parent rotated a quarter turn",
         [](auto&, engine::GameObject& p, auto&) {
             p.GetTransform().SetLocalRotation(engine::Quat::FromZDegrees(90));
         },
         {10, 1},
         {0.5f, 1}},
        {"parent scaled",
         [](auto&, engine::GameObject& p, auto&) { p.GetTransform().SetLocalScale({3, 3, 1}); },
         {13, 0},
         {3, 1.5f}},
        {"re-parented keeping its local place",
         [this](auto&, auto&, BoxCollider2D& b) {
             b.GetTransform().SetParent(&harness.MakeObject("elsewhere", {-5, 0, 0}).GetTransform(), false);
         },
         {-4, 0},
         {1, 0.5f}},
        {"unparented keeping its local place",
         [](auto&, auto&, BoxCollider2D& b) { b.GetTransform().SetParent(nullptr, false); },
         {1, 0},
         {1, 0.5f}},
        {"size changed", [](auto&, auto&, BoxCollider2D& b) { b.size = {4, 2}; }, {11, 0}, {2, 1}},
        {"offset changed", [](auto&, auto&, BoxCollider2D& b) { b.offset = {0, 1}; }, {11, 1}, {1, 0.5f}},
        {"moved while disabled",
         [&](auto&, auto&, BoxCollider2D& b) {
             // The move happens while the collider is off, and has to be seen once it is on again.
             b.SetEnabled(false);
             local(b).SetLocalPosition({-1, 0, 0});
             b.SetEnabled(true);
         },
         {9, 0},
         {1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& root = harness.MakeObject("root");
        engine::GameObject& parent = harness.MakeObject("parent");
        parent.GetTransform().SetParent(&root.GetTransform());
        parent.GetTransform().SetLocalPosition({10, 0, 0});
        BoxCollider2D& box = MakeBox(BoxShape().At(1, 0).Sized(2, 1));
        box.GetTransform().SetParent(&parent.GetTransform(), false);
        // Reading the bounds and the world box before the change gives the collider something to
        // remember; without these reads a stale value could not show up below.
        ExpectNear(box.GetBounds().center.XY(), {11, 0}, "before");
        ExpectNear(box.WorldBox().center, {11, 0}, "box before");
        c.act(root, parent, box);
        engine::Bounds bounds = box.GetBounds();
        ExpectNear(bounds.center.XY(), c.center, "centre");
        ExpectNear(bounds.extents.XY(), c.extents, "extents");
        ExpectNear(box.WorldBox().center, c.center, "box centre");
        // The remembered box answers point tests too: just inside its right edge and just past it.
        EXPECT_TRUE(box.OverlapPoint(c.center + Vec2{c.extents.x - 0.01f, 0}));
        EXPECT_FALSE(box.OverlapPoint(c.center + Vec2{c.extents.x + 0.01f, 0}));
    }
}

TEST_F(PhysicsCollider, WorldCornersFollowTheRotation) {
    BoxCollider2D& box = MakeBox(BoxShape().At(1, 1).Turned(90).Sized(2, 1));
    // The corners go round from the box's own lower left: local (-1, -0.5) turned by 90 degrees is
    // (0.5, -1), and from the centre (1, 1) that is (1.5, 0).
    const Vec2 expected[] = {{1.5f, 0}, {1.5f, 2}, {0.5f, 2}, {0.5f, 0}};
    auto corners = box.WorldCorners();
    for (int i = 0; i < 4; ++i) {
        ExpectNear(corners[i], expected[i], "corner " + std::to_string(i));
    }
}

TEST_F(PhysicsCollider, PointsOnEdgesAndCornersOfARotatedBoxAreInside) {
    // Half sizes 2 by 1 once scaled, turned 30 degrees, away from the origin.
    BoxCollider2D& box = MakeBox(BoxShape().At(10, -5).Turned(30).Sized(2, 2).Scaled(2, 1));
    struct Case {
        Vec2 local;  // in the box's own frame
        bool inside;
    };
    const Case cases[] = {
        {{2, 1}, true},         {{-2, 1}, true},       {{-2, -1}, true},          {{2, -1}, true},
        {{2, 0}, true},         {{0, -1}, true},       {{2, 0.7f}, true},         {{1.999f, 0.999f}, true},
        {{2.001f, 0}, false},   {{0, -1.001f}, false}, {{2.001f, 1.001f}, false}, {{-2, 1.001f}, false},
        {{-2.001f, -1}, false},
    };
    const double angle = 30.0 * 3.14159265358979 / 180.0;
    for (const Case& c : cases) {
        // Worked out in double and rounded to float once at the end. An edge point can so land a
        // hair off the edge, and the box must still count it as inside, while points 0.001 past it
        // must be outside. Local (2, 0) becomes about (11.732, -4).
        Vec2 world{static_cast<float>(10.0 + std::cos(angle) * c.local.x - std::sin(angle) * c.local.y),
                   static_cast<float>(-5.0 + std::sin(angle) * c.local.x + std::cos(angle) * c.local.y)};
        EXPECT_EQ(box.OverlapPoint(world), c.inside) << "local " << c.local.x << ", " << c.local.y;
    }
}

TEST_F(PhysicsQueries, OnlyActiveEnabledCollidersInRegistrationOrder) {
    BoxCollider2D& first = MakeBox(BoxShape().Sized(2, 2), "first");
    BoxCollider2D& disabled = MakeBox(BoxShape().At(0.5f, 0).Sized(2, 2), "disabled");
    BoxCollider2D& inactive = MakeBox(BoxShape().At(0, 0.5f).Sized(2, 2), "inactive");
    BoxCollider2D& last = MakeBox(BoxShape().At(-0.5f, 0).Sized(2, 2), "last");
    MakeBox(BoxShape().At(10, 10), "far");
    disabled.SetEnabled(false);
    inactive.Owner().SetActive(false);
    using Found = std::vector<BoxCollider2D*>;
    // The point (0.2, 0.2) lies in all four boxes near the origin, so the disabled and the
    // inactive one are missing because of their state and not their place.
    EXPECT_EQ(Physics2D::OverlapPointAll(scene, {0.2f, 0.2f}), (Found{&first, &last}));
    EXPECT_EQ(Physics2D::OverlapCircleAll(scene, {0, 0}, 0.5f), (Found{&first, &last}));

    // Enabling again registers at the end; a destroyed collider is gone after its frame.
    disabled.SetEnabled(true);
    first.SetEnabled(false);
    // Off and on again sends `first` to the back, behind `disabled`, although it was made before
    // it.
    first.SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPointAll(scene, {0.2f, 0.2f}), (Found{&last, &disabled, &first}));
    scene.Destroy(last.Owner());
    harness.Step();
    EXPECT_EQ(Physics2D::OverlapCircleAll(scene, {0, 0}, 0.5f), (Found{&disabled, &first}));
}

TEST_F(PhysicsQueries, CircleAgainstARotatedBoxCorner) {
    // A diamond: its right corner is at (sqrt 2, 0); (1, 1) is inside its bounds but outside the box.
    BoxCollider2D& diamond = MakeBox(BoxShape().Turned(45).Sized(2, 2));
    struct Case {
        Vec2 center;
        float radius;
        bool touches;
    };
    // A circle that just reaches the tip touches. From (1, 1) to the side x + y = sqrt 2 it is (2
    // - sqrt 2) / sqrt 2 = 0.414, between the two radii tried. The last circle lies wholly inside
    // the box and meets no side, yet counts.
    const Case cases[] = {
        {{Root2 + 1, 0}, 1.0f, true}, {{Root2 + 1, 0}, 0.999f, false}, {{1, 1}, 0.42f, true},
        {{1, 1}, 0.4f, false},        {{0.1f, 0}, 0.01f, true},
    };
    for (const Case& c : cases) {
        std::vector<BoxCollider2D*> expected;
        if (c.touches) {
            expected.push_back(&diamond);
        }
        EXPECT_EQ(Physics2D::OverlapCircleAll(scene, c.center, c.radius), expected)
            << "circle at " << c.center.x << ", " << c.center.y << " radius " << c.radius;
    }
}

}  // namespace
