/*
 * Keeps the text listed in its scene's RenderWorld from enable to disable, with renderWorldSlot to
 * remove it by.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

namespace engine {

void TextRenderer::OnEnable() {
    GetScene().Service<RenderWorld>().texts.Add(this, renderWorldSlot);
}

void TextRenderer::OnDisable() {
    GetScene().Service<RenderWorld>().texts.Remove(renderWorldSlot);
}

}  // namespace engine
