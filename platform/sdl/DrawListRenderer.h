#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CoverGrid.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/GroupFaces.h"
#include "platform/sdl/SpriteDrawer.h"
#include "platform/sdl/TextDrawer.h"
#include "platform/sdl/UiDrawer.h"

namespace platform {

// Turns a scene's draw list into pixels on an SDL renderer, seen through the main camera, and draws
// the UI on top of it. World items that would not show (outside the view, or wholly under opaque
// items drawn after them) are left out, and sorting groups are drawn from pictures composed once.
class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, std::string contentFolder, const FontChoice& font);

    // Clears to the main camera's background colour (black without one), draws every item of the
    // world's draw list in order through it, then the UI's draw list on top.
    void Render(engine::Scene& scene);

    // Tells the drawing that the renderer lost what it had drawn into textures (the app came back from
    // the background, the device was reset): composed pictures are composed again.
    void TargetsLost() { faces.ForgetPictures(); }

    SpriteDrawer& Sprites() { return sprites; }
    TextDrawer& Texts() { return texts; }

    // How wide the cells are, in screen pixels, in which hidden world items are looked for.
    static constexpr float CoverCellPixels = 8.0f;

private:
    // Marks the items of the list that would not show, walking it from the top down.
    void FindHidden(const std::vector<engine::DrawItem>& items, const engine::Camera& camera,
                    const ScreenSpace& space, double now);

    SDL_Renderer* renderer;
    GeometryBatch batch;
    SpriteDrawer sprites;
    TextDrawer texts;
    UiDrawer ui;
    GroupFaces faces;
    engine::DrawList drawList;
    engine::CoverGrid cover;
    std::vector<engine::Footprint> footprints;  // by item
    std::vector<std::uint8_t> hidden;            // by item, 1 when it would not show
};

}  // namespace platform
