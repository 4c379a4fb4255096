#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/CoverGrid.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/TextureCache.h"

namespace platform {

class GeometryBatch;
class ScreenSpace;

// Draws text items with SDL_ttf at the pixel size the camera's zoom gives them, renders the UI's
// lines and measures them. The rendered lines are kept as textures while the same text is drawn at
// the same size.
//
// Placement: the alignment says which side of the text sits on the item's position (Left: the
// text starts there); wrapped lines are aligned the same way among themselves; the text is
// centred vertically on the position.
class TextDrawer {
public:
    TextDrawer(SDL_Renderer* renderer, const FontChoice& font);
    ~TextDrawer();
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    // True when a font is open; without one, text is skipped.
    bool HasFont() const { return font != nullptr; }
    // Queues one text item; `now` (seconds) keeps its texture alive.
    void Draw(const engine::DrawItem& item, const ScreenSpace& space, GeometryBatch& batch, double now);
    // What a text item paints: the quad of its rendered lines, covering nothing (glyphs let the rest
    // through); `now` keeps its texture alive.
    engine::Footprint FootprintOf(const engine::DrawItem& item, const ScreenSpace& space, double now);
    // Destroys the textures of texts not drawn for a few seconds.
    void EvictUnused(double now) { cache.EvictIdle(now, IdleSeconds); }

    size_t CachedTextCount() const { return cache.Size(); }

    static constexpr int MaxPixelSize = 512;
    static constexpr double IdleSeconds = 3.0;

    // A rendered line of white text, to be tinted; no texture when there is nothing to draw.
    struct RenderedLine {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // One line of text (no line breaks) rendered at a pixel size; `now` keeps its texture alive.
    RenderedLine Line(const std::string& text, int pixelSize, bool bold, double now);
    // The width in pixels of one line of text at a pixel size (fractional sizes scale the nearest whole
    // one); 0 without a font.
    float LineWidth(std::string_view text, float pixelSize, bool bold);

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int wrapPixels = 0;  // 0: lines break only at newlines
        engine::TextAlignment alignment = engine::TextAlignment::Center;
        auto operator<=>(const Key&) const = default;
    };

    using Entry = TextureCache<Key>::Entry;

    // The texture of a text item at the camera's zoom, none when nothing is drawn, and where its quad
    // lies about the item's position (before turning).
    struct Placed {
        const Entry* entry = nullptr;
        engine::Rect local;
    };
    Placed Place(const engine::DrawItem& item, const ScreenSpace& space, double now);
    // The texture for a key, rendered on first use.
    const Entry& Texture(const Key& key, double now);
    SDL_Texture* Render(const Key& key);
    // Sets the font's size and style, only when they change: each change empties SDL_ttf's glyph cache.
    void UseStyle(int pixelSize, bool bold);

    SDL_Renderer* renderer;
    std::vector<char> fontBytes;  // the whole font file; the font reads from it while it is open
    TTF_Font* font = nullptr;
    int fontPixelSize = 0;
    bool fontBold = false;
    TextureCache<Key> cache;
};

}  // namespace platform
