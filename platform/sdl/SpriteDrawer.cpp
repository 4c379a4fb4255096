#include "platform/sdl/SpriteDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/ScreenSpace.h"

namespace platform {

SpriteDrawer::SpriteDrawer(SDL_Renderer* renderer, std::string contentFolder)
    : textures(renderer, std::move(contentFolder)) {}

void SpriteDrawer::Draw(const engine::DrawItem& item, const ScreenSpace& space, GeometryBatch& batch,
                        double now) {
    if (item.sprite.empty()) {
        DrawStretched(item, nullptr, space, batch);
    } else if (item.sprite == "rounded") {
        DrawRounded(item, space, batch, now);
    } else if (item.sprite == "circle") {
        float diameter = std::max(std::abs(item.size.x), std::abs(item.size.y)) * space.PixelsPerUnit();
        DrawStretched(item, textures.Disc(static_cast<int>(std::ceil(diameter)), now), space, batch);
    } else {
        DrawStretched(item, textures.File(item.sprite), space, batch);
    }
}

void SpriteDrawer::DrawStretched(const engine::DrawItem& item, SDL_Texture* texture, const ScreenSpace& space,
                                 GeometryBatch& batch) {
    const float halfWidth = item.size.x * 0.5f;
    const float halfHeight = item.size.y * 0.5f;
    const float xs[] = {-halfWidth, halfWidth};
    const float ys[] = {-halfHeight, halfHeight};
    // Texture rows run top-down while world y runs up.
    const float us[] = {item.flipX ? 1.0f : 0.0f, item.flipX ? 0.0f : 1.0f};
    const float vs[] = {item.flipY ? 0.0f : 1.0f, item.flipY ? 1.0f : 0.0f};
    batch.Add({texture, item.center, item.rotationDegrees, xs, us, ys, vs, item.color}, space);
}

void SpriteDrawer::DrawRounded(const engine::DrawItem& item, const ScreenSpace& space, GeometryBatch& batch,
                               double now) {
    // Nine slices: the corners are the quarters of a disc, the edges and the middle its solid centre.
    const float radius = CornerShare * std::min(std::abs(item.size.x), std::abs(item.size.y));
    const int diameter = static_cast<int>(std::ceil(2.0f * radius * space.PixelsPerUnit()));
    const float halfWidth = std::abs(item.size.x) * 0.5f;
    const float halfHeight = std::abs(item.size.y) * 0.5f;
    const float xs[] = {-halfWidth, -halfWidth + radius, halfWidth - radius, halfWidth};
    const float ys[] = {-halfHeight, -halfHeight + radius, halfHeight - radius, halfHeight};
    const float us[] = {0.0f, 0.5f, 0.5f, 1.0f};
    const float vs[] = {1.0f, 0.5f, 0.5f, 0.0f};
    batch.Add({textures.Disc(diameter, now), item.center, item.rotationDegrees, xs, us, ys, vs, item.color},
              space);
}

}  // namespace platform
