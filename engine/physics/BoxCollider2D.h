#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/physics/OrientedBox2D.h"

namespace engine {

// A 2D box on the object's transform (rotated and scaled with it), for queries only.
class BoxCollider2D : public Component {
public:
    Vec2 size{1.0f, 1.0f};
    Vec2 offset;

    // World-space axis-aligned bounds; z centre is the object's z, z extent 0.
    Bounds GetBounds() const;
    // Corners in world space, counter-clockwise in the collider's own frame.
    std::array<Vec2, 4> WorldCorners() const;
    // Edges and corners count as inside.
    bool OverlapPoint(Vec2 worldPoint) const;
    // The box in world space, as the queries see it.
    OrientedBox2D WorldBox() const;
    // Call after changing the size or offset at run time: the object counts among this frame's moved
    // transforms, so the passes that follow only what moves look at its box again.
    void ShapeChanged();

    static void DeclareFields(FieldList<BoxCollider2D>& fields) {
        fields.Add("size", &BoxCollider2D::size).AtLeast(0).Add("offset", &BoxCollider2D::offset);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Works the box and bounds out afresh when the transform, a parent's, the size or the offset changed.
    void RefreshWorldCache() const;
    OrientedBox2D ComputeWorldBox() const;

    int physicsWorldSlot = -1;  // place in the scene's list of colliders
    mutable bool worldCacheValid = false;
    mutable std::uint64_t worldCacheStamp = 0;
    mutable Vec2 worldCacheSize;
    mutable Vec2 worldCacheOffset;
    mutable OrientedBox2D worldBox;
    mutable Bounds worldBounds;
};

}  // namespace engine
