/*
 * Renders text through SDL_ttf into white textures, caches them by everything that affects their
 * look, and queues them as tinted quads. Drawing and footprints share one placement step, so both
 * agree on where the text lies and reuse the same texture. The single open font carries its
 * current size and style as shared state, which is set before each render or measurement. Without
 * a font every request yields an empty result.
 */
#include "platform/sdl/TextDrawer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/ScreenSpace.h"
#include "platform/sdl/SurfaceTexture.h"

namespace platform {

namespace {
int WrappedAlign(engine::TextAlignment alignment) {
    switch (alignment) {
        case engine::TextAlignment::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case engine::TextAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        // Centre leaves the switch and shares the final return, which also gives the function a
        // result for any other value.
        case engine::TextAlignment::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// Where the text's left edge lies, relative to the item's position, for a text `width` wide.
float LeftEdge(engine::TextAlignment alignment, float width) {
    switch (alignment) {
        case engine::TextAlignment::Left:
            return 0.0f;
        case engine::TextAlignment::Right:
            return -width;
        case engine::TextAlignment::Center:
            break;
    }
    return -width * 0.5f;
}
}  // namespace

TextDrawer::TextDrawer(SDL_Renderer* renderer, const FontChoice& choice) : renderer(renderer) {
    if (!choice.found) {
        engine::Log::Error(FontLocator::NotFoundMessage(choice));
        return;
    }
    // The file is read once: every size and style is made from these bytes, never from the disk again.
    std::ifstream file(choice.path, std::ios::binary);
    fontBytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // A file that did not open also ends up here, as it yields no bytes. The upper limit exists
    // because SDL takes the length as an int.
    if (file.bad() || fontBytes.empty() || fontBytes.size() > static_cast<size_t>(INT_MAX)) {
        fontBytes.clear();
        engine::Log::Error("The font " + choice.path + " could not be read, so text is not drawn");
        return;
    }
    // The size is set for each text before it is rendered or measured.
    fontPixelSize = 16;
    // The 1 passes ownership of the stream to SDL_ttf, which closes it along with the font. The
    // stream does not copy the bytes, so fontBytes must not be changed or resized while the font
    // is open.
    font = TTF_OpenFontIndexRW(SDL_RWFromConstMem(fontBytes.data(), static_cast<int>(fontBytes.size())), 1,
                               fontPixelSize, choice.faceIndex);
    if (!font) {
        engine::Log::Error("The font " + choice.path + " could not be opened (" + TTF_GetError() +
                           "), so text is not drawn");
    }
}

// The font is closed in the body, before the members go, because it may still read from fontBytes.
TextDrawer::~TextDrawer() {
    cache.Clear();
    if (font) {
        TTF_CloseFont(font);
    }
}

TextDrawer::Placed TextDrawer::Place(const engine::DrawItem& item, const ScreenSpace& space, double now) {
    const float pixelsPerUnit = space.PixelsPerUnit();
    const long pixelSize = std::lround(item.fontSize * pixelsPerUnit);
    // The size test also covers a space with zero pixels per unit, so the divisions below never
    // meet a zero.
    if (!font || item.text.empty() || pixelSize < 1) {
        return {};
    }
    // Sizes are whole pixels, so tiny zoom changes reuse a texture: font size 0.5 at 72 pixels per
    // unit gives 36. A positive wrap width is kept at 1 or more, since rounding it down to 0 would
    // turn wrapping off.
    Key key{
        item.text, static_cast<int>(std::min<long>(pixelSize, MaxPixelSize)), item.bold,
        item.maxWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(item.maxWidth * pixelsPerUnit))) : 0,
        item.alignment};
    const Entry& entry = Texture(key, now);
    if (!entry.texture) {
        return {};
    }
    // The rendered size is converted back to world units: 144 pixels at 72 per unit are 2 units,
    // and centred text then starts at -1. Text whose size was capped therefore comes out smaller
    // than asked, not stretched.
    const float width = static_cast<float>(entry.width) / pixelsPerUnit;
    const float height = static_cast<float>(entry.height) / pixelsPerUnit;
    // The pointer refers into the cache and holds until that entry is evicted or replaced, so it
    // is for immediate use.
    return {&entry, {LeftEdge(item.alignment, width), -height * 0.5f, width, height}};
}

void TextDrawer::Draw(const engine::DrawItem& item, const ScreenSpace& space, GeometryBatch& batch,
                      double now) {
    const Placed placed = Place(item, space, now);
    if (!placed.entry) {
        return;
    }
    const engine::Rect& local = placed.local;
    const float xs[] = {local.x, local.XMax()};
    const float ys[] = {local.y, local.YMax()};
    const float us[] = {0.0f, 1.0f};
    // The first row is the bottom of the quad, which takes the last row of the texture.
    const float vs[] = {1.0f, 0.0f};
    batch.Add({placed.entry->texture, item.center, item.rotationDegrees, xs, us, ys, vs, item.color}, space);
}

engine::Footprint TextDrawer::FootprintOf(const engine::DrawItem& item, const ScreenSpace& space, double now) {
    const Placed placed = Place(item, space, now);
    if (!placed.entry) {
        return {};
    }
    // Dividing is sound here because an entry exists only when the scale was above zero.
    return {engine::Footprint::Turned(item.center, item.rotationDegrees, placed.local, 1.0f / space.PixelsPerUnit()),
            {}};
}

TextDrawer::RenderedLine TextDrawer::Line(const std::string& text, int pixelSize, bool bold, double now) {
    if (!font || text.empty() || pixelSize < 1) {
        return {};
    }
    // A wrap width of 0 and a fixed alignment give equal lines equal keys, so they share one
    // texture.
    const Entry& entry =
        Texture({text, std::min(pixelSize, MaxPixelSize), bold, 0, engine::TextAlignment::Left}, now);
    return {entry.texture, entry.width, entry.height};
}

// Measuring renders nothing and bypasses the texture cache, but it does change the font's current
// size and style.
float TextDrawer::LineWidth(std::string_view text, float pixelSize, bool bold) {
    const int wholeSize = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, MaxPixelSize);
    if (!font || text.empty() || pixelSize <= 0.0f) {
        return 0.0f;
    }
    UseStyle(wholeSize, bold);
    int width = 0;
    // The view is copied into a string because SDL_ttf needs a terminating zero, which a view need
    // not have.
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &width, nullptr) != 0) {
        return 0.0f;
    }
    // Size 10.4 is measured at 10, so a width of 50 becomes 52. Sizes above the maximum are
    // measured at 512 and scaled up in the same way.
    return static_cast<float>(width) * pixelSize / static_cast<float>(wholeSize);
}

const TextDrawer::Entry& TextDrawer::Texture(const Key& key, double now) {
    if (const Entry* entry = cache.Find(key, now)) {
        return *entry;
    }
    // A failed render is inserted as well, so it is neither retried nor logged again while its
    // entry lives.
    return cache.Insert(key, Render(key), now);
}

// The two remembered fields must match the font's real state; a size or style set elsewhere
// without updating them would make this skip a needed change.
void TextDrawer::UseStyle(int pixelSize, bool bold) {
    if (pixelSize != fontPixelSize) {
        TTF_SetFontSize(font, pixelSize);
        fontPixelSize = pixelSize;
    }
    if (bold != fontBold) {
        TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        fontBold = bold;
    }
}

SDL_Texture* TextDrawer::Render(const Key& key) {
    UseStyle(key.pixelSize, key.bold);
    // The alignment is not tracked by UseStyle, so it is set for each render; otherwise the
    // previous text's alignment would carry over.
    TTF_SetFontWrappedAlign(font, WrappedAlign(key.alignment));
    // White, so that the item's colour tints it.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, key.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(key.wrapPixels));
    if (!surface) {
        engine::Log::Warning("The text \"" + key.text + "\" could not be drawn (" + TTF_GetError() + ")");
        return nullptr;
    }
    return TextureFromSurface(renderer, surface);
}

}  // namespace platform
