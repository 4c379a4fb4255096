/*
 * Lists the sprite in its scene's RenderWorld while enabled, and computes the world-space box
 * around its rotated quad.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

Bounds SpriteRenderer::GetBounds() const {
    const Transform& transform = GetTransform();
    Vec3 scale = transform.LossyScale();
    Quat rotation = transform.Rotation();
    // The rotated half-axes of the quad; the box must hold both of them at once.
    Vec3 halfWidth = rotation.Rotate({size.x * scale.x * 0.5f, 0.0f, 0.0f});
    Vec3 halfHeight = rotation.Rotate({0.0f, size.y * scale.y * 0.5f, 0.0f});
    // A 2 by 1 quad turned 90 degrees about z has half-axes (0, 1) and (-0.5, 0), giving extents
    // of 0.5 by 1. The absolute values keep extents positive under a negative scale.
    Vec3 extents{std::abs(halfWidth.x) + std::abs(halfHeight.x),
                 std::abs(halfWidth.y) + std::abs(halfHeight.y), 0.0f};
    return {transform.Position(), extents};
}

void SpriteRenderer::OnEnable() {
    GetScene().Service<RenderWorld>().sprites.Add(this, renderWorldSlot);
}

void SpriteRenderer::OnDisable() {
    GetScene().Service<RenderWorld>().sprites.Remove(renderWorldSlot);
}

}  // namespace engine
