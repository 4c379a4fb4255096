#include "engine/render/TextRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

namespace engine {

void TextRenderer::OnEnable() {
    GetScene().Service<RenderWorld>().texts.push_back(this);
}

void TextRenderer::OnDisable() {
    std::erase(GetScene().Service<RenderWorld>().texts, this);
}

}  // namespace engine
