#pragma once

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/OrientedBox2D.h"

namespace engine {

class BoxCollider2D;

// Result of a distance query between two colliders.
struct ColliderDistance2D {
    bool isValid = false;
    // Touching (a distance of zero within float rounding) is not overlapping.
    bool isOverlapped = false;
    // Negative when overlapping; its magnitude is then the penetration depth.
    float distance = 0.0f;
    // Unit direction from A towards B along which the distance is measured.
    Vec2 normal;
    // Nearest points of the two surfaces; when overlapping, surface points along the normal.
    Vec2 pointA;
    Vec2 pointB;
};

// How far two boxes overlap along one face axis (negative: a gap) and the unit normal from A towards B.
struct AxisOverlap {
    float overlap = std::numeric_limits<float>::infinity();
    Vec2 normal;
    int axis = 0;
};

// Every enabled collider of a scene; colliders register themselves.
class PhysicsWorld : public SceneService {
public:
    Registry<BoxCollider2D> colliders;
};

// 2D physics queries without simulation. Positions are read live from transforms.
class Physics2D {
public:
    // Signed distance between two colliders; invalid when either is not active and enabled.
    static ColliderDistance2D Distance(const BoxCollider2D& a, const BoxCollider2D& b);
    // How deep two world boxes overlap, as Distance reports it; boxes apart or touching are only reported
    // as not overlapping (no distance, normal or points), which saves finding their nearest points.
    static ColliderDistance2D Penetration(const OrientedBox2D& a, const OrientedBox2D& b);
    // The face axis of least overlap of two unturned boxes, given by their centres and half sizes: along a
    // world axis such a box reaches out its half size, so no projection is needed. Ties go to x.
    static AxisOverlap UnturnedOverlap(Vec2 centerA, Vec2 halfA, Vec2 centerB, Vec2 halfB) {
        Vec2 between = centerB - centerA;
        float overlapX = halfA.x + halfB.x - std::abs(between.x);
        float overlapY = halfA.y + halfB.y - std::abs(between.y);
        // Chosen by selects rather than branches: in a crowd either axis is as likely.
        float signX = Select(between.x < 0.0f, -1.0f, 1.0f);
        float signY = Select(between.y < 0.0f, -1.0f, 1.0f);
        constexpr float none = std::numeric_limits<float>::infinity();
        bool alongX = overlapX < none;
        bool alongY = overlapY < Select(alongX, overlapX, none);
        AxisOverlap best;
        best.overlap = Select(alongY, overlapY, Select(alongX, overlapX, none));
        best.normal = {Select(alongY, signY * 0.0f, Select(alongX, signX, 0.0f)),
                       Select(alongY, signY, Select(alongX, signX * 0.0f, 0.0f))};
        best.axis = static_cast<int>(alongY);
        return best;
    }
    // Enabled colliders on active objects that contain the point, in registration order.
    static std::vector<BoxCollider2D*> OverlapPointAll(Scene& scene, Vec2 point);
    // Enabled colliders on active objects that touch the circle, in registration order.
    static std::vector<BoxCollider2D*> OverlapCircleAll(Scene& scene, Vec2 center, float radius);
    // Brings query positions up to date with the transforms: nothing to do, they are read live.
    static void SyncTransforms() {}
};

}  // namespace engine
