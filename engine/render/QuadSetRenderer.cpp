/*
 * Lists the quad set in its scene's RenderWorld while enabled, keeping the slot that Remove needs.
 */
#include "engine/render/QuadSetRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

namespace engine {

void QuadSetRenderer::OnEnable() {
    GetScene().Service<RenderWorld>().quadSets.Add(this, renderWorldSlot);
}

void QuadSetRenderer::OnDisable() {
    GetScene().Service<RenderWorld>().quadSets.Remove(renderWorldSlot);
}

}  // namespace engine
