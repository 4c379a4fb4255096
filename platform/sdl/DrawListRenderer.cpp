#include "platform/sdl/DrawListRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/ScreenSpace.h"

namespace platform {

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, std::string contentFolder, const FontChoice& font)
    : renderer(renderer),
      batch(renderer),
      sprites(renderer, std::move(contentFolder)),
      texts(renderer, font) {}

void DrawListRenderer::Render(engine::Scene& scene) {
    engine::Camera* camera = engine::Camera::Main(scene);
    SDL_Color background = camera ? GeometryBatch::ToSdl(camera->backgroundColor) : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer);
    if (!camera) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const ScreenSpace space(*camera);
    const double now = scene.GetTime().UnscaledTime();
    for (const engine::DrawItem& item : engine::DrawList::Build(scene, camera->GetTransform().Position())) {
        if (item.kind == engine::DrawItem::Kind::Sprite) {
            sprites.Draw(item, space, batch, now);
        } else {
            texts.Draw(item, space, batch, now);
        }
    }
    batch.Flush();
    sprites.EvictUnused(now);
    texts.EvictUnused(now);
}

}  // namespace platform
