#pragma once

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
    // Enabled colliders on active objects that contain the point, in registration order.
    static std::vector<BoxCollider2D*> OverlapPointAll(Scene& scene, Vec2 point);
    // Enabled colliders on active objects that touch the circle, in registration order.
    static std::vector<BoxCollider2D*> OverlapCircleAll(Scene& scene, Vec2 center, float radius);
    // Brings query positions up to date with the transforms: nothing to do, they are read live.
    static void SyncTransforms() {}
};

}  // namespace engine
