#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <compare>
#include <string>

#include "engine/render/DrawList.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/TextureCache.h"

namespace platform {

class GeometryBatch;
class ScreenSpace;

// Draws text items with SDL_ttf at the pixel size the camera's zoom gives them. The rendered
// lines are kept as textures while the same text is drawn at the same size.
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
    // Destroys the textures of texts not drawn for a few seconds.
    void EvictUnused(double now) { cache.EvictIdle(now, IdleSeconds); }

    size_t CachedTextCount() const { return cache.Size(); }

    static constexpr int MaxPixelSize = 512;
    static constexpr double IdleSeconds = 3.0;

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int wrapPixels = 0;  // 0: lines break only at newlines
        engine::TextAlignment alignment = engine::TextAlignment::Center;
        auto operator<=>(const Key&) const = default;
    };

    SDL_Texture* Render(const Key& key);

    SDL_Renderer* renderer;
    TTF_Font* font = nullptr;
    TextureCache<Key> cache;
};

}  // namespace platform
