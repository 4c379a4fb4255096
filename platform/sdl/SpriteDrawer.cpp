/*
 * Turns sprite items into textured geometry for a batch and works out which area they paint and
 * hide. Drawing first picks a texture and a grid for the sprite id, then queues either the whole
 * grid as one quad or, for a radial fill, the pieces cut from it. The footprint is computed from
 * the item alone, without loading a texture. Textures stay owned by the texture store; the batch
 * is handed plain pointers to them.
 */
#include "platform/sdl/SpriteDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/RadialFill.h"
#include "platform/sdl/ScreenSpace.h"

namespace platform {

SpriteDrawer::SpriteDrawer(SDL_Renderer* renderer, std::string contentFolder)
    : textures(renderer, std::move(contentFolder)) {}

void SpriteDrawer::Draw(const engine::DrawItem& item, const ScreenSpace& space, GeometryBatch& batch,
                        double now) {
    const Picture picture =
        PictureFor(item.sprite, item.size, space.PixelsPerUnit(), item.flipX, item.flipY, now);
    if (!item.radialFill) {
        batch.Add(picture.grid.Quad(picture.texture, item.center, item.rotationDegrees, item.color), space);
        return;
    }
    // The batch turns an ordinary quad itself, but radial pieces are queued as world points, so
    // the rotation is done here.
    const float turn = item.rotationDegrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    for (RadialFill::Piece& piece :
         RadialFill::Cut(picture.grid, item.fillAmount, item.fillClockwise, engine::FillOrigin::Top)) {
        // Points are turned about the sprite's centre first and moved to the item's position
        // after; the other order would swing them around the world origin. The texture coordinates
        // stay as they are, so the picture turns with its shape.
        for (engine::Vec2& point : piece.points) {
            point = item.center + engine::Vec2{point.x * c - point.y * s, point.x * s + point.y * c};
        }
        batch.AddFanInWorld({picture.texture, piece.points, piece.uvs, item.color}, space);
    }
}

engine::Footprint SpriteDrawer::FootprintOf(const engine::DrawItem& item, float pixelsPerUnit) {
    const float pixel = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 0.0f;
    const engine::Vec2 half{std::abs(item.size.x) * 0.5f, std::abs(item.size.y) * 0.5f};
    const engine::Rect quad{-half.x, -half.y, 2.0f * half.x, 2.0f * half.y};
    engine::Footprint footprint{engine::Footprint::Turned(item.center, item.rotationDegrees, quad, pixel), {}};
    const float quarterTurns = item.rotationDegrees / 90.0f;
    // The tolerance is a ten-thousandth of a quarter turn, about 0.009 degrees: 180 gives 2 and
    // passes, 91 gives 1.011 and fails.
    const bool upright = std::abs(quarterTurns - std::round(quarterTurns)) < 1e-4f;
    const bool shaped = item.sprite.empty() || item.sprite == "rounded";
    // Whatever may let something show through keeps an empty cover, so nothing behind it is taken
    // as hidden.
    if (!upright || !shaped || item.radialFill || GeometryBatch::ToSdl(item.color).a < 255 || pixel <= 0.0f) {
        return footprint;
    }
    // A rounded corner of radius r holds the square inset by r (1 - 1/sqrt 2) from the quad's corner.
    const float corner = item.sprite.empty() ? 0.0f : CornerShare * std::min(2.0f * half.x, 2.0f * half.y) * 0.2929f;
    // For a 2 by 1 "rounded" sprite at 100 pixels per unit, the corner takes 0.12 * 1 * 0.2929 =
    // 0.035 and the edge 0.015, so the opaque part is about 1.9 by 0.9.
    const float inset = corner + 1.5f * pixel;
    // Without this check a tiny sprite would get an opaque rectangle of zero or negative size.
    if (half.x <= inset || half.y <= inset) {
        return footprint;
    }
    const engine::Rect opaque{-half.x + inset, -half.y + inset, 2.0f * (half.x - inset), 2.0f * (half.y - inset)};
    footprint.cover = engine::Footprint::Turned(item.center, item.rotationDegrees, opaque, 0.0f);
    return footprint;
}

SpriteDrawer::Picture SpriteDrawer::PictureFor(const std::string& sprite, engine::Vec2 size,
                                               float pixelsPerUnit, bool flipX, bool flipY, double now) {
    // Flips are ignored here, since the disc looks the same mirrored. A 2 by 1 sprite at 100
    // pixels per unit has radius 0.12 and asks for a disc 24 pixels across.
    if (sprite == "rounded") {
        const float radius = CornerShare * std::min(std::abs(size.x), std::abs(size.y));
        const int diameter = static_cast<int>(std::ceil(2.0f * radius * pixelsPerUnit));
        return {textures.Disc(diameter, now), SpriteGrid::Rounded(size, radius)};
    }
    SDL_Texture* texture = nullptr;
    if (sprite == "circle") {
        // The longer side sets the disc's size, so an ellipse squeezes the disc along its shorter
        // side instead of stretching it.
        const float diameter = std::max(std::abs(size.x), std::abs(size.y)) * pixelsPerUnit;
        texture = textures.Disc(static_cast<int>(std::ceil(diameter)), now);
    } else if (!sprite.empty()) {
        // A file that fails to load leaves the texture null, which draws the sprite as a plain
        // rectangle.
        texture = textures.File(sprite);
    }
    return {texture, SpriteGrid::Stretched(size, flipX, flipY)};
}

std::optional<float> SpriteDrawer::Aspect(const std::string& sprite) {
    if (sprite == "circle") {
        return 1.0f;
    }
    if (sprite.empty() || sprite == "rounded") {
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    SDL_Texture* texture = textures.File(sprite);
    // The height check also guards the division below.
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 || height <= 0) {
        return std::nullopt;
    }
    return static_cast<float>(width) / static_cast<float>(height);
}

}  // namespace platform
