#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace platform {

// One big texture that pictures composed at run time share, so that everything drawn from it goes to
// the screen in one batch. Its colour is premultiplied by alpha, as composing with ordinary blending
// onto a transparent slot leaves it. Slots are packed in shelves; when a picture no longer fits, every
// slot is given up at once (the generation moves on) and pictures are composed again as they are asked for.
class FaceAtlas {
public:
    explicit FaceAtlas(SDL_Renderer* renderer);
    ~FaceAtlas();
    FaceAtlas(const FaceAtlas&) = delete;
    FaceAtlas& operator=(const FaceAtlas&) = delete;

    // Whether the renderer draws into textures and blends premultiplied colour; without that nothing is
    // composed.
    bool Usable() const { return texture != nullptr; }
    SDL_Texture* Texture() const { return texture; }
    int Size() const { return Side; }
    // Counts the times every slot was given up.
    std::uint64_t Generation() const { return generation; }

    // The slot of a picture composed before, none when there is none.
    std::optional<SDL_Rect> Find(const std::string& key) const;
    // A new empty slot for a picture, `width` by `height` pixels; none when it cannot fit even in an
    // empty atlas, or when `mayGiveUp` is false and it fits only after giving up every slot.
    std::optional<SDL_Rect> Reserve(const std::string& key, int width, int height, bool mayGiveUp);
    // Gives up every slot (the generation moves on): when the atlas was full, or its pixels were lost.
    void GiveUpAll();

    static constexpr int Side = 2048;

private:
    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    std::unordered_map<std::string, SDL_Rect> slots;
    int shelfY = 0;       // top of the shelf being filled
    int shelfHeight = 0;  // height of its tallest slot
    int shelfX = 0;       // where its next slot goes
    std::uint64_t generation = 0;
};

}  // namespace platform
