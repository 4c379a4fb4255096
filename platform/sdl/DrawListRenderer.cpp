#include "platform/sdl/DrawListRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiScreen.h"
#include "platform/sdl/ScreenSpace.h"

namespace platform {

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, std::string contentFolder, const FontChoice& font)
    : renderer(renderer),
      batch(renderer),
      sprites(renderer, std::move(contentFolder)),
      texts(renderer, font),
      ui(sprites, texts) {}

void DrawListRenderer::Render(engine::Scene& scene) {
    engine::Camera* camera = engine::Camera::Main(scene);
    SDL_Color background = camera ? GeometryBatch::ToSdl(camera->backgroundColor) : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const double now = scene.GetTime().UnscaledTime();
    if (camera) {
        const ScreenSpace space(*camera);
        for (const engine::DrawItem& item :
             engine::DrawList::Build(scene, camera->GetTransform().Position())) {
            if (item.kind == engine::DrawItem::Kind::Sprite) {
                sprites.Draw(item, space, batch, now);
            } else {
                texts.Draw(item, space, batch, now);
            }
        }
    }
    ui.Draw(engine::UiDrawList::Build(scene), static_cast<float>(scene.Service<engine::UiScreen>().height),
            batch, now);
    batch.Flush();
    sprites.EvictUnused(now);
    texts.EvictUnused(now);
}

}  // namespace platform
