#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace platform {

class ScreenSpace;

// A grid of textured quads laid over an item in its own frame: local offsets (before rotation) along
// x and y, and the texture coordinate at each offset. Offsets and the centre are world units for the
// world's items and screen pixels for the UI's.
struct GridQuad {
    SDL_Texture* texture = nullptr;  // none: plain colour
    engine::Vec2 center;
    float rotationDegrees = 0.0f;  // counter-clockwise
    std::span<const float> xs, us;
    std::span<const float> ys, vs;
    engine::Color color;
};

// A convex polygon with the texture coordinate at each corner, in engine screen pixels (origin
// bottom-left) or in world units, as it is added.
struct ScreenPolygon {
    SDL_Texture* texture = nullptr;  // none: plain colour
    std::span<const engine::Vec2> points;
    std::span<const engine::Vec2> uvs;
    engine::Color color;
};

// Collects quads into one SDL_RenderGeometry call for as long as they share a texture and a clip.
class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer(renderer) {}

    // Queues a grid placed in the world; a change of texture draws what was queued before it first.
    void Add(const GridQuad& quad, const ScreenSpace& space);
    // Queues an upright grid whose offsets are SDL pixels (origin top-left, y down) and whose centre is unused.
    void AddInPixels(const GridQuad& quad);
    // Queues a grid placed in engine screen pixels (origin bottom-left) on a screen `screenHeight` tall.
    void AddOnScreen(const GridQuad& quad, float screenHeight);
    // Queues a polygon as a fan of triangles around its first corner, on a screen `screenHeight` tall.
    void AddFan(const ScreenPolygon& polygon, float screenHeight);
    // The same for a polygon whose points are world points.
    void AddFanInWorld(const ScreenPolygon& polygon, const ScreenSpace& space);
    // Limits what is queued next to a rectangle of SDL pixels, or lifts the limit (none); what was queued
    // under another clip is drawn first.
    void SetClip(std::optional<SDL_Rect> clip);
    // Draws everything queued.
    void Flush();

    // A colour as SDL's bytes, each channel clamped to [0, 1] first.
    static SDL_Color ToSdl(engine::Color color);

private:
    // Draws what was queued first when the texture changes.
    void UseTexture(SDL_Texture* next);
    // Queues a grid whose points `toPixel` turns into SDL pixels.
    template <typename ToPixel>
    void AddGrid(const GridQuad& quad, ToPixel toPixel);
    template <typename ToPixel>
    void AddPolygon(const ScreenPolygon& polygon, ToPixel toPixel);
    // Adds the triangles of one grid cell, by its corners' vertex numbers.
    void AddCell(int bottomLeft, int bottomRight, int topLeft, int topRight);

    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    std::optional<SDL_Rect> clipRect;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace platform
