#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/CoverGrid.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/FaceAtlas.h"
#include "platform/sdl/GeometryBatch.h"

namespace platform {

class ScreenSpace;
class SpriteDrawer;
class TextDrawer;

// Draws the pieces of sorting groups from pictures composed once into a shared atlas: a group's items
// from its first opaque item on, as long as they lie within it (a card's face), and the items before
// that (its shadow), are each one picture, shared by every group that looks the same at the same zoom, and drawn as one quad.
// A piece whose look changes is composed again under its new look; the old picture is let go when the
// atlas is full.
class GroupFaces {
public:
    GroupFaces(SDL_Renderer* renderer, SpriteDrawer& sprites, TextDrawer& texts);

    // Finds this frame's pieces in the draw list (with each item's footprint, and whether it is hidden)
    // and composes the pictures they lack.
    void Prepare(const std::vector<engine::DrawItem>& items, const std::vector<engine::Footprint>& footprints,
                 const std::vector<std::uint8_t>& hidden, const ScreenSpace& space, double now);
    // When item `index` begins a piece with a picture, queues the parts of the picture that `cover`
    // (after its walk down the list of `itemCount` items) says show, and returns the index after the
    // piece; else returns `index`. Asked with every index in order.
    size_t DrawPiece(size_t index, size_t itemCount, engine::CoverGrid& cover, const ScreenSpace& space,
                     GeometryBatch& batch);

    // Queues one item as it is, with the sprite or the text drawer.
    void DrawItem(const engine::DrawItem& item, const ScreenSpace& space, GeometryBatch& batch, double now);

    // The look of a piece whose items are placed from the world point `topLeft` at `pixelsPerUnit`, as a
    // key: the same key for the same look wherever it lies.
    static void KeyOf(std::span<const engine::DrawItem> items, engine::Vec2 topLeft, float pixelsPerUnit,
                      std::string& key);

    // At most so many pictures are composed in one frame; the other pieces are drawn item by item.
    static constexpr int MaxComposedPerFrame = 32;
    // A piece wider or taller than this, in pixels, is drawn item by item.
    static constexpr int MaxPictureSide = 512;

    // Forgets every picture, as the renderer lost the pixels of its target textures.
    void ForgetPictures() { atlas.GiveUpAll(); }

private:
    struct Piece {
        size_t begin = 0;
        size_t end = 0;
        engine::Vec2 topLeft;
        SDL_Rect slot{};
    };

    // Looks up or composes the picture of items [begin, end); records the piece when it has one.
    void Take(const std::vector<engine::DrawItem>& items, const std::vector<engine::Footprint>& footprints,
              size_t begin, size_t end, const ScreenSpace& space, double now);
    // Draws items [begin, end) into the atlas slot, their top-left world point on its top-left pixel.
    void Compose(const std::vector<engine::DrawItem>& items, size_t begin, size_t end, engine::Vec2 topLeft,
                 float pixelsPerUnit, const SDL_Rect& slot, double now);

    SDL_Renderer* renderer;
    SpriteDrawer& sprites;
    TextDrawer& texts;
    FaceAtlas atlas;
    GeometryBatch composing;
    std::vector<Piece> pieces;  // this frame's, by first item
    size_t nextPiece = 0;
    int composedThisFrame = 0;
    bool gaveUpThisFrame = false;
    std::string key;
};

}  // namespace platform
