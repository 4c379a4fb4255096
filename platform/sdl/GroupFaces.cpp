/*
 * Saves drawing by replacing runs of grouped items with pictures kept in an atlas. Prepare runs
 * first each frame: it splits every group into pieces, and Take looks each piece up by the key of
 * its look or has Compose paint it into a new slot. The drawing pass then offers each index to
 * DrawPiece, which uses up the recorded pieces in list order and queues their visible parts. A
 * piece without a picture is simply not recorded, so its items are left to be drawn one by one
 * with DrawItem.
 */
#include "platform/sdl/GroupFaces.h"

#include <cmath>
#include <cstring>
#include <algorithm>

#include "platform/sdl/ScreenSpace.h"
#include "platform/sdl/SpriteDrawer.h"
#include "platform/sdl/TextDrawer.h"

namespace platform {

namespace {
// Whether an item lies in a sorting group: a group's place carries the group's creation order, an item's
// own place its renderer's.
bool Grouped(const engine::DrawItem& item) {
    return item.group.sequence != item.sequence;
}

// Whether `inner` lies within `outer`.
bool Holds(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.XMax() <= outer.XMax() && inner.YMax() <= outer.YMax();
}

// The fixed width of eight bytes keeps neighbouring numbers from running together in the key.
void Append(std::string& key, std::int64_t value) {
    char bytes[sizeof(value)];
    std::memcpy(bytes, &value, sizeof(value));
    key.append(bytes, sizeof(value));
}

// Rounds as GeometryBatch does for its grid vertices, so that the edges worked out here are the
// ones drawn.
engine::Vec2 Rounded(engine::Vec2 pixel) {
    return {std::round(pixel.x), std::round(pixel.y)};
}

// A length in eighths of a pixel, so that the same look far apart on the table has the same key.
std::int64_t Eighths(float pixels) {
    // For example, 3.02 and 3.05 pixels both become 24.
    return std::llround(pixels * 8.0f);
}

// The length goes first so that the texts "ab" and "c" in a row cannot give the same key as "a"
// and "bc".
void Append(std::string& key, const std::string& text) {
    Append(key, static_cast<std::int64_t>(text.size()));
    key += text;
}
}  // namespace

GroupFaces::GroupFaces(SDL_Renderer* renderer, SpriteDrawer& sprites, TextDrawer& texts)
    : renderer(renderer), sprites(sprites), texts(texts), atlas(renderer), composing(renderer) {}

// Positions are taken from the piece's own corner, which makes the key independent of where the
// piece lies. A field that changes how an item looks has to be appended here, or pieces that
// differ only in that field share one picture.
void GroupFaces::KeyOf(std::span<const engine::DrawItem> items, engine::Vec2 topLeft, float pixelsPerUnit,
                       std::string& key) {
    key.clear();
    Append(key, Eighths(pixelsPerUnit));
    for (const engine::DrawItem& item : items) {
        const SDL_Color color = GeometryBatch::ToSdl(item.color);
        Append(key, static_cast<std::int64_t>(item.kind));
        Append(key, Eighths((item.center.x - topLeft.x) * pixelsPerUnit));
        Append(key, Eighths((topLeft.y - item.center.y) * pixelsPerUnit));
        Append(key, Eighths(item.size.x * pixelsPerUnit));
        Append(key, Eighths(item.size.y * pixelsPerUnit));
        Append(key, std::llround(item.rotationDegrees * 100.0f));
        Append(key, (color.r << 24) | (color.g << 16) | (color.b << 8) | color.a);
        Append(key, item.sprite);
        // Each flag has its own bit: an item that is flipped in x and bold gives 17.
        Append(key, (item.flipX ? 1 : 0) | (item.flipY ? 2 : 0) | (item.radialFill ? 4 : 0) |
                        (item.fillClockwise ? 8 : 0) | (item.bold ? 16 : 0));
        Append(key, std::llround(item.fillAmount * 10000.0f));
        Append(key, item.text);
        Append(key, Eighths(item.fontSize * pixelsPerUnit));
        Append(key, static_cast<std::int64_t>(item.alignment));
        Append(key, Eighths(item.maxWidth * pixelsPerUnit));
    }
}

void GroupFaces::Prepare(const std::vector<engine::DrawItem>& items,
                         const std::vector<engine::Footprint>& footprints, const std::vector<std::uint8_t>& hidden,
                         const ScreenSpace& space, double now) {
    // Reset before the early return below, so that DrawPiece finds nothing left over from the last
    // frame.
    pieces.clear();
    nextPiece = 0;
    composedThisFrame = 0;
    gaveUpThisFrame = false;
    if (!atlas.Usable() || space.PixelsPerUnit() <= 0.0f) {
        return;
    }
    for (size_t begin = 0; begin < items.size();) {
        size_t end = begin + 1;
        if (!Grouped(items[begin])) {
            begin = end;
            continue;
        }
        // A group is found as a run of neighbours in the list with the same group sequence.
        while (end < items.size() && Grouped(items[end]) && items[end].group.sequence == items[begin].group.sequence) {
            ++end;
        }
        // The group's first opaque item starts its face; what lies before it is drawn on its own picture.
        size_t face = begin;
        // An empty cover rectangle marks an item that is not opaque.
        while (face < end && footprints[face].cover.width * footprints[face].cover.height <= 0.0f) {
            ++face;
        }
        const auto anyShown = [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i) {
                if (!hidden[i]) {
                    return true;
                }
            }
            return false;
        };
        // The face ends before the first item that reaches out of the opaque item (a ring round the
        // card, which changes every frame); that item and those after it are drawn item by item.
        const size_t split = face == end ? begin : face;
        // In a group of items 4 to 9 whose first opaque item is 6, items 4 and 5 form one piece
        // and the face starts at 6. Without an opaque item the split is at the beginning and the
        // loop takes in the whole group.
        size_t faceEnd = split + 1;
        while (faceEnd < end && (face == end || Holds(footprints[face].reach, footprints[faceEnd].reach))) {
            ++faceEnd;
        }
        // One shown item is enough to want the picture, which then holds the hidden items of the
        // range too; a range that is hidden throughout costs no lookup and no composing.
        if (begin < split && anyShown(begin, split)) {
            Take(items, footprints, begin, split, space, now);
        }
        if (split < end && anyShown(split, faceEnd)) {
            Take(items, footprints, split, faceEnd, space, now);
        }
        begin = end;
    }
}

// Returning early is harmless at each point before the piece is recorded: its items are then drawn
// one by one.
void GroupFaces::Take(const std::vector<engine::DrawItem>& items, const std::vector<engine::Footprint>& footprints,
                      size_t begin, size_t end, const ScreenSpace& space, double now) {
    const float pixelsPerUnit = space.PixelsPerUnit();
    engine::Rect bounds = footprints[begin].reach;
    for (size_t i = begin + 1; i < end; ++i) {
        const engine::Rect& reach = footprints[i].reach;
        const float left = std::min(bounds.x, reach.x);
        const float bottom = std::min(bounds.y, reach.y);
        bounds = {left, bottom, std::max(bounds.XMax(), reach.XMax()) - left,
                  std::max(bounds.YMax(), reach.YMax()) - bottom};
    }
    // The two extra pixels are a margin of one on each side: 1.5 units at 100 pixels per unit need
    // a width of 152.
    const int width = static_cast<int>(std::ceil(bounds.width * pixelsPerUnit)) + 2;
    const int height = static_cast<int>(std::ceil(bounds.height * pixelsPerUnit)) + 2;
    if (!(bounds.width > 0.0f && bounds.height > 0.0f) || width > MaxPictureSide || height > MaxPictureSide) {
        return;
    }
    // Moves the corner out by the one pixel of margin, up and to the left.
    const engine::Vec2 topLeft{bounds.x - 1.0f / pixelsPerUnit, bounds.YMax() + 1.0f / pixelsPerUnit};
    KeyOf(std::span(items).subspan(begin, end - begin), topLeft, pixelsPerUnit, key);
    std::optional<SDL_Rect> slot = atlas.Find(key);
    if (!slot) {
        // Checked only after the lookup failed, so pictures that are already in the atlas do not
        // count towards the limit.
        if (composedThisFrame >= MaxComposedPerFrame) {
            return;
        }
        // Read before Reserve, which can give up the atlas's pictures; comparing afterwards shows
        // whether it did. The last argument turns false once that has happened in this frame.
        const std::uint64_t generation = atlas.Generation();
        slot = atlas.Reserve(key, width, height, !gaveUpThisFrame);
        if (!slot) {
            return;
        }
        if (atlas.Generation() != generation) {
            // Every picture found so far this frame was given up with its slot.
            gaveUpThisFrame = true;
            pieces.clear();
        }
        Compose(items, begin, end, topLeft, pixelsPerUnit, *slot, now);
        ++composedThisFrame;
    }
    pieces.push_back({begin, end, topLeft, *slot});
}

void GroupFaces::Compose(const std::vector<engine::DrawItem>& items, size_t begin, size_t end,
                         engine::Vec2 topLeft, float pixelsPerUnit, const SDL_Rect& slot, double now) {
    // The caller's target is put back at the end, as composing happens in the middle of its frame.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, atlas.Texture());
    SDL_RenderSetClipRect(renderer, &slot);
    // Without blending, the transparent fill overwrites what an earlier picture left in the slot;
    // blended, a fill with zero alpha would change nothing.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer, &slot);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const ScreenSpace space(topLeft, pixelsPerUnit, {static_cast<float>(slot.x), static_cast<float>(slot.y)});
    for (size_t i = begin; i < end; ++i) {
        DrawItem(items[i], space, composing, now);
    }
    // The batch has to be drawn while the atlas is still the target and the slot still the clip.
    composing.Flush();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, previous);
}

void GroupFaces::DrawItem(const engine::DrawItem& item, const ScreenSpace& space, GeometryBatch& batch,
                          double now) {
    if (item.kind == engine::DrawItem::Kind::Sprite) {
        sprites.Draw(item, space, batch, now);
    } else {
        texts.Draw(item, space, batch, now);
    }
}

size_t GroupFaces::DrawPiece(size_t index, size_t itemCount, engine::CoverGrid& cover, const ScreenSpace& space,
                             GeometryBatch& batch) {
    // Only the next piece is compared, which works because Prepare records them in ascending
    // order. If the index of a piece's beginning were skipped, the cursor would stay there and no
    // later piece would be drawn.
    if (nextPiece >= pieces.size() || pieces[nextPiece].begin != index) {
        return index;
    }
    const Piece& piece = pieces[nextPiece++];
    const float pixelsPerUnit = space.PixelsPerUnit();
    const float side = static_cast<float>(atlas.Size());
    const SDL_Rect& slot = piece.slot;
    // The picture's corners in whole screen pixels, where a quad over all of it would land.
    const engine::Vec2 low = Rounded(space.WorldToPixel(
        piece.topLeft + engine::Vec2{0.0f, -static_cast<float>(slot.h) / pixelsPerUnit}));
    // Pixel y grows downwards, so low has the larger y and high the smaller one.
    const engine::Vec2 high =
        Rounded(space.WorldToPixel(piece.topLeft + engine::Vec2{static_cast<float>(slot.w) / pixelsPerUnit, 0.0f}));
    const float u0 = static_cast<float>(slot.x) / side;
    const float u1 = static_cast<float>(slot.x + slot.w) / side;
    const float v0 = static_cast<float>(slot.y) / side;
    const float v1 = static_cast<float>(slot.y + slot.h) / side;
    const engine::Rect area{piece.topLeft.x, piece.topLeft.y - static_cast<float>(slot.h) / pixelsPerUnit,
                            static_cast<float>(slot.w) / pixelsPerUnit, static_cast<float>(slot.h) / pixelsPerUnit};
    // With 10 items and a piece that ends before item 7, 3 items lie above it.
    const int itemsAbove = static_cast<int>(itemCount - piece.end);
    cover.ForEachShownPart(area, itemsAbove, [&](const engine::Rect& part) {
        const engine::Vec2 partLow = Rounded(space.WorldToPixel({part.x, part.y}));
        const engine::Vec2 partHigh = Rounded(space.WorldToPixel({part.XMax(), part.YMax()}));
        // Held to the picture's own edges; a part that rounding leaves without width or height is
        // dropped below.
        const float left = std::max(low.x, partLow.x);
        const float right = std::min(high.x, partHigh.x);
        const float top = std::max(high.y, partHigh.y);
        const float bottom = std::min(low.y, partLow.y);
        if (left >= right || top >= bottom) {
            return;
        }
        // Interpolates from the rounded edges, so that all parts sample the picture as one whole
        // quad would: in a picture from pixel 100 to 200, a part starting at 150 gets the
        // coordinate halfway.
        const auto along = [](float from, float to, float at, float a, float b) {
            return a + (b - a) * (at - from) / (to - from);
        };
        const float xs[] = {left, right};
        const float us[] = {along(low.x, high.x, left, u0, u1), along(low.x, high.x, right, u0, u1)};
        const float ys[] = {bottom, top};
        // The slot's first row is the picture's top, so v0 belongs to high.y.
        const float vs[] = {along(high.y, low.y, bottom, v0, v1), along(high.y, low.y, top, v0, v1)};
        // White leaves the picture as composed, since the items' colours are already in it.
        batch.AddInPixels({atlas.Texture(), {}, 0.0f, xs, us, ys, vs, {1.0f, 1.0f, 1.0f, 1.0f}});
    });
    return piece.end;
}

}  // namespace platform
