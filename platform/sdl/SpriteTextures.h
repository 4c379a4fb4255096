#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "platform/sdl/TextureCache.h"

namespace platform {

// The pictures sprites are drawn with: antialiased white discs made at run time (the "circle"
// sprite and the corners of "rounded"), and pictures from the content folder (PNG or SVG).
class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* renderer, std::string contentFolder);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // A white disc `diameter` pixels across (kept within a sane range), made on first use.
    SDL_Texture* Disc(int diameter, double now);
    // The picture <content>/<id> when the id has an extension, else <content>/sprites/<id>.png, loaded
    // once; none, with one warning, when it cannot be read.
    SDL_Texture* File(const std::string& id);
    // Destroys discs that have not been drawn for a few seconds.
    void EvictUnused(double now);

    size_t DiscCount() const { return discs.Size(); }

    static constexpr int MaxDiscDiameter = 1024;
    static constexpr double IdleSeconds = 3.0;

private:
    SDL_Texture* MakeDisc(int diameter) const;

    SDL_Renderer* renderer;
    std::string contentFolder;
    TextureCache<int> discs;
    std::unordered_map<std::string, SDL_Texture*> files;  // none: could not be loaded
};

}  // namespace platform
