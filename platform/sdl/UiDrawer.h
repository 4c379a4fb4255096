#pragma once

#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawItem.h"
#include "platform/sdl/SpriteDrawer.h"
#include "platform/sdl/TextDrawer.h"

namespace platform {

class GeometryBatch;

// Draws the UI's draw list in screen pixels, later items on top. Images are drawn with the world's
// sprite pictures, tinted, fitted to their picture's shape when asked and filled; texts line by line
// from the top of the lines' block, placed by their alignment, with an outline when asked. A clipped
// item shows only inside its clip rectangle.
class UiDrawer {
public:
    UiDrawer(SpriteDrawer& sprites, TextDrawer& texts);

    // Queues the items on a screen `screenHeight` pixels tall and lifts the clip afterwards.
    void Draw(const std::vector<engine::UiDrawItem>& items, float screenHeight, GeometryBatch& batch,
              double now);

    // The clip rectangle of an item, in SDL pixels (origin top-left), on a screen `screenHeight` tall.
    static SDL_Rect ClipInPixels(const engine::Rect& clip, float screenHeight);

private:
    void DrawImage(const engine::UiDrawItem& item, float screenHeight, GeometryBatch& batch, double now);
    void DrawText(const engine::UiDrawItem& item, float screenHeight, GeometryBatch& batch, double now);
    // The part of the rectangle the image covers: all of it, or the middle with the picture's shape.
    engine::Rect ImageRect(const engine::UiDrawItem& item);

    SpriteDrawer& sprites;
    TextDrawer& texts;
};

}  // namespace platform
