/*
 * Draws one frame: the background, the world items seen through the main camera, then the UI.
 * Before drawing, FindHidden fills the footprints, the hidden flags and the cover grid, which the
 * group drawing then uses. These are members indexed like the current draw list, so they hold good
 * only for the frame they were made in.
 */
#include "platform/sdl/DrawListRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiScreen.h"
#include "platform/sdl/ScreenSpace.h"

namespace platform {

// Members are built in the order the class declares them, and ui and faces take references to
// sprites and texts, so those two must stay declared first.
DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, std::string contentFolder, const FontChoice& font)
    : renderer(renderer),
      batch(renderer),
      sprites(renderer, std::move(contentFolder)),
      texts(renderer, font),
      ui(sprites, texts),
      faces(renderer, sprites, texts) {}

void DrawListRenderer::FindHidden(const std::vector<engine::DrawItem>& items, const engine::Camera& camera,
                                  const ScreenSpace& space, double now) {
    const float pixelsPerUnit = space.PixelsPerUnit();
    hidden.assign(items.size(), 1);
    footprints.assign(items.size(), {});
    // Without a positive scale nothing can be measured, so the flags stay at 1 and the footprints
    // empty.
    if (pixelsPerUnit <= 0.0f) {
        return;
    }
    const engine::Vec3 low = camera.ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const engine::Vec3 high = camera.ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    // The cell size is turned from pixels into world units: at 100 pixels per unit, 8 pixels make
    // cells of 0.08 units.
    cover.Begin({low.x, low.y, high.x - low.x, high.y - low.y}, CoverCellPixels / pixelsPerUnit);
    // Later items lie on top, so the walk goes from last to first and each item is tested against
    // those above it before it covers those below. Testing before decrementing also keeps the
    // unsigned index from wrapping on an empty list.
    for (size_t i = items.size(); i-- > 0;) {
        const engine::DrawItem& item = items[i];
        footprints[i] = item.kind == engine::DrawItem::Kind::Sprite ? SpriteDrawer::FootprintOf(item, pixelsPerUnit)
                                                                    : texts.FootprintOf(item, space, now);
        hidden[i] = cover.HiddenThenCover(footprints[i]) ? 1 : 0;
    }
}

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
        const std::vector<engine::DrawItem>& items = drawList.Build(scene, camera->GetTransform().Position());
        FindHidden(items, *camera, space, now);
        faces.Prepare(items, footprints, hidden, space, now);
        for (size_t i = 0; i < items.size();) {
            // DrawPiece may take several items at once and returns the index to go on from;
            // getting i back means this item is still to be handled singly.
            if (const size_t after = faces.DrawPiece(i, items.size(), cover, space, batch); after != i) {
                i = after;
                continue;
            }
            if (!hidden[i]) {
                faces.DrawItem(items[i], space, batch, now);
            }
            ++i;
        }
    }
    ui.Draw(engine::UiDrawList::Build(scene), static_cast<float>(scene.Service<engine::UiScreen>().height),
            batch, now);
    // What is still batched goes out before the drawers evict, so that no waiting geometry depends
    // on a texture dropped below.
    batch.Flush();
    sprites.EvictUnused(now);
    texts.EvictUnused(now);
}

}  // namespace platform
