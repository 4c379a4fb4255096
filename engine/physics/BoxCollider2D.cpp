/*
 * Turns a collider's transform, size and offset into an oriented world box and upright bounds,
 * kept together in one mutable cache. The queries go through RefreshWorldCache, which recomputes
 * only when the transform's stamp, the size or the offset differs from what the cache was built
 * from. Enabling and disabling register the collider with the scene's PhysicsWorld and take it out
 * again.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"

namespace engine {

Bounds BoxCollider2D::GetBounds() const {
    RefreshWorldCache();
    return worldBounds;
}

std::array<Vec2, 4> BoxCollider2D::WorldCorners() const {
    return WorldBox().Corners();
}

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
    return WorldBox().Contains(worldPoint);
}

OrientedBox2D BoxCollider2D::WorldBox() const {
    RefreshWorldCache();
    return worldBox;
}

void BoxCollider2D::ShapeChanged() {
    // The cache needs no clearing here, because RefreshWorldCache compares size and offset itself.
    GetScene().Moved().Note(GetTransform());
}

void BoxCollider2D::RefreshWorldCache() const {
    std::uint64_t stamp = GetTransform().WorldChangeStamp();
    // The flag forces the first computation, whatever the stored stamp, size and offset hold.
    if (worldCacheValid && stamp == worldCacheStamp && size == worldCacheSize && offset == worldCacheOffset) {
        return;
    }
    worldBox = ComputeWorldBox();
    Vec3 center{worldBox.center, GetTransform().Position().z};
    // The extents are the box's reach along world x and y: half sizes 1 and 1 turned 45 degrees
    // reach about 1.41 each way.
    worldBounds = {center, {worldBox.Radius({1.0f, 0.0f}), worldBox.Radius({0.0f, 1.0f}), 0.0f}};
    worldCacheValid = true;
    worldCacheStamp = stamp;
    worldCacheSize = size;
    worldCacheOffset = offset;
}

OrientedBox2D BoxCollider2D::ComputeWorldBox() const {
    const Transform& transform = GetTransform();
    Quat rotation = transform.Rotation();
    Vec3 scale = transform.LossyScale();
    // The sign of the scale is kept until the axes are chosen: size 2 at scale -3 gives -6, so the
    // axis flips and the half size is 3.
    Vec2 scaledSize{size.x * scale.x, size.y * scale.y};
    Vec3 scaledOffset{offset.x * scale.x, offset.y * scale.y, 0.0f};
    // A mirrored side flips its axis, so the corners keep their order in the collider's own frame.
    auto axis = [&](Vec3 unit, float side) { return rotation.Rotate(side < 0.0f ? -unit : unit).XY(); };
    OrientedBox2D box;
    box.center = transform.Position().XY() + rotation.Rotate(scaledOffset).XY();
    box.axes = {axis({1.0f, 0.0f, 0.0f}, scaledSize.x), axis({0.0f, 1.0f, 0.0f}, scaledSize.y)};
    box.halfSizes = {std::abs(scaledSize.x) * 0.5f, std::abs(scaledSize.y) * 0.5f};
    return box;
}

void BoxCollider2D::OnEnable() {
    GetScene().Service<PhysicsWorld>().colliders.Add(this, physicsWorldSlot);
}

void BoxCollider2D::OnDisable() {
    // Remove gets only the slot, so physicsWorldSlot must stay untouched between enabling and
    // disabling.
    GetScene().Service<PhysicsWorld>().colliders.Remove(physicsWorldSlot);
}

}  // namespace engine
