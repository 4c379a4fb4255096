/*
 * Turns UI draw items into quads and fans queued on a GeometryBatch. Draw walks the list in order,
 * sets the batch's clip for each item and hands it to DrawImage or DrawText. Both work with y
 * pointing up and pass screenHeight on to the batch along with the shapes, while ClipInPixels
 * flips the y axis itself. Pictures come from the SpriteDrawer and rendered lines from the
 * TextDrawer; grids are laid out around their own centre and then placed by a centre point.
 */
#include "platform/sdl/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/TextAnchor.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/RadialFill.h"

namespace platform {

namespace {

engine::Vec2 Center(const engine::Rect& rect) {
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

// Where an item's centre goes once the item is turned about its pivot.
engine::Vec2 TurnedCenter(const engine::UiDrawItem& item, engine::Vec2 center) {
    // An unturned item keeps its exact centre. The quad turns only about its own centre, so a turn
    // about another pivot also needs this shift: with the pivot at (0, 0), a centre at (10, 0)
    // turned by 90 degrees goes to (0, 10).
    if (item.rotationDegrees == 0.0f) {
        return center;
    }
    const float radians = item.rotationDegrees * 3.14159265358979f / 180.0f;
    const engine::Vec2 offset = center - item.rotationPivot;
    const float c = std::cos(radians), s = std::sin(radians);
    return item.rotationPivot + engine::Vec2{offset.x * c - offset.y * s, offset.x * s + offset.y * c};
}

// Crops a linear fill to fillAmount of the width or height, counted from the origin side.
void CropToFill(SpriteGrid& grid, const engine::UiDrawItem& item, engine::Vec2 size) {
    const bool horizontal = item.fillMethod == engine::FillMethod::Horizontal;
    const int axis = horizontal ? 0 : 1;
    const float half = (horizontal ? size.x : size.y) * 0.5f;
    const float filled = 2.0f * half * item.fillAmount;
    const bool fromFarSide =
        item.fillOrigin == (horizontal ? engine::FillOrigin::Right : engine::FillOrigin::Top);
    if (fromFarSide) {
        grid.Crop(axis, half - filled, half);
    } else {
        grid.Crop(axis, -half, -half + filled);
    }
}

}  // namespace

// Both drawers are held by reference and must outlive this object.
UiDrawer::UiDrawer(SpriteDrawer& sprites, TextDrawer& texts) : sprites(sprites), texts(texts) {}

SDL_Rect UiDrawer::ClipInPixels(const engine::Rect& clip, float screenHeight) {
    // Edges are rounded rather than sizes, so clips that share an edge also share it in pixels. On
    // a screen 600 tall, a clip from y 100 to 150 gets top 450 and bottom 500.
    const int left = static_cast<int>(std::lround(clip.x));
    const int right = static_cast<int>(std::lround(clip.XMax()));
    const int top = static_cast<int>(std::lround(screenHeight - clip.YMax()));
    const int bottom = static_cast<int>(std::lround(screenHeight - clip.y));
    return {left, top, right - left, bottom - top};
}

void UiDrawer::Draw(const std::vector<engine::UiDrawItem>& items, float screenHeight, GeometryBatch& batch,
                    double now) {
    for (const engine::UiDrawItem& item : items) {
        // Set for unclipped items too, or they would inherit the clip of the item before them.
        batch.SetClip(item.clipped ? std::optional(ClipInPixels(item.clipRect, screenHeight)) : std::nullopt);
        if (item.kind == engine::UiDrawItem::Kind::Image) {
            DrawImage(item, screenHeight, batch, now);
        } else {
            DrawText(item, screenHeight, batch, now);
        }
    }
    batch.SetClip(std::nullopt);
}

engine::Rect UiDrawer::ImageRect(const engine::UiDrawItem& item) {
    const engine::Rect& rect = item.screenRect;
    const std::optional<float> aspect = item.preserveAspect ? sprites.Aspect(item.sprite) : std::nullopt;
    // Without a known aspect the whole rectangle is used; the height check also keeps the division
    // below from dividing by zero.
    if (!aspect || rect.height <= 0.0f) {
        return rect;
    }
    engine::Vec2 size = rect.Size();
    // Only the side that is too long shrinks: a square picture in a 200 by 100 rectangle becomes
    // 100 by 100, with 50 left free on either side.
    if (rect.width / rect.height > *aspect) {
        size.x = rect.height * *aspect;
    } else {
        size.y = rect.width / *aspect;
    }
    const engine::Vec2 center = Center(rect);
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

void UiDrawer::DrawImage(const engine::UiDrawItem& item, float screenHeight, GeometryBatch& batch,
                         double now) {
    const engine::Rect rect = ImageRect(item);
    // A Simple image ignores fillAmount, so zero hides only the filled kinds.
    if (rect.width <= 0.0f || rect.height <= 0.0f ||
        (item.fillMethod != engine::FillMethod::Simple && item.fillAmount <= 0.0f)) {
        return;
    }
    SpriteDrawer::Picture picture = sprites.PictureFor(item.sprite, rect.Size(), 1.0f, false, false, now);
    const engine::Vec2 center = Center(rect);
    if (item.fillMethod == engine::FillMethod::Radial360) {
        for (RadialFill::Piece& piece :
             RadialFill::Cut(picture.grid, item.fillAmount, item.fillClockwise, item.fillOrigin)) {
            // The pieces are cut around the picture's centre, so each point is moved to its place
            // on screen.
            for (engine::Vec2& point : piece.points) {
                point += center;
            }
            batch.AddFan({picture.texture, piece.points, piece.uvs, item.color}, screenHeight);
        }
        return;
    }
    if (item.fillMethod != engine::FillMethod::Simple) {
        CropToFill(picture.grid, item, rect.Size());
    }
    batch.AddOnScreen(
        picture.grid.Quad(picture.texture, TurnedCenter(item, center), item.rotationDegrees, item.color),
        screenHeight);
}

void UiDrawer::DrawText(const engine::UiDrawItem& item, float screenHeight, GeometryBatch& batch,
                        double now) {
    // Sizes below half a pixel round to 0 and draw nothing.
    const int pixelSize = static_cast<int>(std::lround(item.fontSize));
    if (!texts.HasFont() || item.lines.empty() || pixelSize < 1) {
        return;
    }
    const engine::Rect& rect = item.screenRect;
    // The vertical fraction counts from the top. For two lines of height 20 in a rectangle from y
    // 0 to 100, a fraction of 0.5 puts the block's top at 70 and the line middles at 60 and 40. A
    // block taller than the rectangle makes the difference negative and spills over by the same
    // fraction.
    const float blockHeight = static_cast<float>(item.lines.size()) * item.lineHeight;
    const float blockTop =
        rect.YMax() - (rect.height - blockHeight) * engine::AnchorFraction(item.alignment, 1);
    const float alongWidth = engine::AnchorFraction(item.alignment, 0);
    // Each line's texture is centred in its share of the block: the outline of every line goes first, so
    // that it never covers a neighbouring line.
    struct Placed {
        TextDrawer::RenderedLine line;
        SpriteGrid grid;
        engine::Vec2 center;
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < item.lines.size(); ++i) {
        const TextDrawer::RenderedLine line = texts.Line(item.lines[i], pixelSize, item.bold, now);
        // A line without a texture is skipped but keeps its row, because the height below is taken
        // from the line's index.
        if (!line.texture) {
            continue;
        }
        const engine::Vec2 size{static_cast<float>(line.width), static_cast<float>(line.height)};
        const float left = rect.x + (rect.width - size.x) * alongWidth;
        const float middle = blockTop - (static_cast<float>(i) + 0.5f) * item.lineHeight;
        placed.push_back({line, SpriteGrid::Stretched(size), {left + size.x * 0.5f, middle}});
    }
    if (item.outlineWidth > 0.0f) {
        engine::Color outline = item.outlineColor;
        // The outline fades together with the text.
        outline.a *= item.color.a;
        // Copies moved by less than a pixel only smear the glyphs, so the thinnest outline is a pixel wide.
        const float width = std::max(1.0f, std::round(item.outlineWidth));
        for (const Placed& p : placed) {
            // Eight copies, one towards each neighbour; the middle is left out because the text
            // itself goes there.
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    if (dx == 0 && dy == 0) {
                        continue;
                    }
                    const engine::Vec2 offset =
                        engine::Vec2{static_cast<float>(dx), static_cast<float>(dy)} * width;
                    batch.AddOnScreen(p.grid.Quad(p.line.texture, p.center + offset, 0.0f, outline),
                                      screenHeight);
                }
            }
        }
    }
    for (const Placed& p : placed) {
        batch.AddOnScreen(p.grid.Quad(p.line.texture, p.center, 0.0f, item.color), screenHeight);
    }
}

}  // namespace platform
