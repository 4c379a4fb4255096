#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/BoxCollider2D.h"

namespace engine {

namespace {

// A face axis of one of the two boxes and how far the boxes overlap along it (negative: a gap).
struct FaceAxis {
    Vec2 normal;  // oriented from A towards B
    float overlap = std::numeric_limits<float>::infinity();
    bool ofA = true;
    int axis = 0;
};

// A point on each of the two surfaces.
struct PointPair {
    Vec2 onFirst;
    Vec2 onSecond;
};

// The face axis of least overlap: the minimum translation when it is positive, a separating axis when not.
FaceAxis LeastOverlapAxis(const OrientedBox2D& a, const OrientedBox2D& b) {
    Vec2 between = b.center - a.center;
    FaceAxis best;
    if (a.IsUnturned() && b.IsUnturned()) {
        AxisOverlap least = Physics2D::UnturnedOverlap(a.center, {a.halfSizes[0], a.halfSizes[1]}, b.center,
                                                       {b.halfSizes[0], b.halfSizes[1]});
        if (least.overlap < best.overlap) {
            best = {least.normal, least.overlap, true, least.axis};
        }
        return best;
    }
    // Boxes turned alike share their axes: the second box's would only repeat the first's overlaps,
    // which never replace them.
    bool sameAxes = a.axes == b.axes;
    for (const OrientedBox2D* box : {&a, &b}) {
        if (box == &b && sameAxes) {
            break;
        }
        for (int axis = 0; axis < 2; ++axis) {
            Vec2 normal = box->axes[axis];
            float along = between.Dot(normal);
            float overlap = a.Radius(normal) + b.Radius(normal) - std::abs(along);
            if (overlap < best.overlap) {
                best = {along < 0.0f ? -normal : normal, overlap, box == &a, axis};
            }
        }
    }
    return best;
}

// Where `incident` meets the face of `reference` with outward normal `faceNormal`: first the point on
// that face, then the middle of the incident box's nearest corner or edge, on the incident surface.
PointPair FaceContact(const OrientedBox2D& reference, int axis, Vec2 faceNormal,
                      const OrientedBox2D& incident, float tolerance) {
    Vec2 tangent = reference.axes[1 - axis];
    float halfLength = reference.halfSizes[1 - axis];
    Vec2 faceCenter = reference.center + faceNormal * reference.halfSizes[axis];
    std::array<Vec2, 4> corners = incident.Corners();
    float nearest = std::numeric_limits<float>::infinity();
    for (Vec2 corner : corners) {
        nearest = std::min(nearest, corner.Dot(faceNormal));
    }
    float low = std::numeric_limits<float>::infinity();
    float high = -low;
    Vec2 lowCorner, highCorner;
    for (Vec2 corner : corners) {
        if (corner.Dot(faceNormal) > nearest + tolerance) {
            continue;
        }
        float along = (corner - faceCenter).Dot(tangent);
        if (along < low) {
            low = along;
            lowCorner = corner;
        }
        if (along > high) {
            high = along;
            highCorner = corner;
        }
    }
    float from = std::max(low, -halfLength);
    float to = std::min(high, halfLength);
    float middle = from <= to ? (from + to) * 0.5f : (low + high) * 0.5f;
    float fraction = high > low ? (middle - low) / (high - low) : 0.0f;
    Vec2 onIncident = lowCorner + (highCorner - lowCorner) * fraction;
    Vec2 onReference = onIncident + faceNormal * (faceCenter - onIncident).Dot(faceNormal);
    return {onReference, onIncident};
}

// The nearest pair of points of two disjoint boxes: for convex polygons one of them is a corner.
PointPair ClosestPoints(const OrientedBox2D& a, const OrientedBox2D& b) {
    PointPair best;
    float bestSqr = std::numeric_limits<float>::infinity();
    auto consider = [&](const OrientedBox2D& from, const OrientedBox2D& to, bool fromIsA) {
        for (Vec2 corner : from.Corners()) {
            Vec2 target = to.ClosestPoint(corner);
            float sqr = (target - corner).SqrMagnitude();
            if (sqr < bestSqr) {
                bestSqr = sqr;
                best = fromIsA ? PointPair{corner, target} : PointPair{target, corner};
            }
        }
    };
    consider(a, b, true);
    consider(b, a, false);
    return best;
}

// The enabled colliders of a scene that pass a test, in registration order.
template <typename Test>
std::vector<BoxCollider2D*> CollidersWhere(Scene& scene, Test test) {
    std::vector<BoxCollider2D*> found;
    for (BoxCollider2D* collider : scene.Service<PhysicsWorld>().colliders.Items()) {
        if (test(collider->WorldBox())) {
            found.push_back(collider);
        }
    }
    return found;
}

}  // namespace

ColliderDistance2D Physics2D::Distance(const BoxCollider2D& a, const BoxCollider2D& b) {
    ColliderDistance2D result;
    if (!a.IsActiveAndEnabled() || !b.IsActiveAndEnabled()) {
        return result;
    }
    result.isValid = true;
    OrientedBox2D boxA = a.WorldBox();
    OrientedBox2D boxB = b.WorldBox();
    float tolerance = std::max(boxA.Tolerance(), boxB.Tolerance());
    FaceAxis axis = LeastOverlapAxis(boxA, boxB);
    if (axis.overlap < -tolerance) {
        PointPair closest = ClosestPoints(boxA, boxB);
        Vec2 gap = closest.onSecond - closest.onFirst;
        result.distance = gap.Magnitude();
        result.normal = gap / result.distance;
        result.pointA = closest.onFirst;
        result.pointB = closest.onSecond;
        return result;
    }
    const OrientedBox2D& reference = axis.ofA ? boxA : boxB;
    const OrientedBox2D& incident = axis.ofA ? boxB : boxA;
    PointPair contact =
        FaceContact(reference, axis.axis, axis.ofA ? axis.normal : -axis.normal, incident, tolerance);
    result.isOverlapped = axis.overlap > tolerance;
    result.distance = result.isOverlapped ? -axis.overlap : 0.0f;
    result.normal = axis.normal;
    result.pointA = axis.ofA ? contact.onFirst : contact.onSecond;
    result.pointB = axis.ofA ? contact.onSecond : contact.onFirst;
    return result;
}

ColliderDistance2D Physics2D::Penetration(const OrientedBox2D& a, const OrientedBox2D& b) {
    ColliderDistance2D result;
    result.isValid = true;
    FaceAxis axis = LeastOverlapAxis(a, b);
    if (axis.overlap > std::max(a.Tolerance(), b.Tolerance())) {
        result.isOverlapped = true;
        result.distance = -axis.overlap;
        result.normal = axis.normal;
    }
    return result;
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Scene& scene, Vec2 point) {
    return CollidersWhere(scene, [&](const OrientedBox2D& box) { return box.Contains(point); });
}

std::vector<BoxCollider2D*> Physics2D::OverlapCircleAll(Scene& scene, Vec2 center, float radius) {
    return CollidersWhere(scene, [&](const OrientedBox2D& box) {
        return (box.ClosestPoint(center) - center).Magnitude() <= radius + box.Tolerance();
    });
}

}  // namespace engine
