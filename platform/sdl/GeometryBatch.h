#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace platform {

class ScreenSpace;

// A grid of textured quads laid over an item in its own frame: local offsets (world units, before
// rotation) along x and y, and the texture coordinate at each offset.
struct GridQuad {
    SDL_Texture* texture = nullptr;  // none: plain colour
    engine::Vec2 center;
    float rotationDegrees = 0.0f;  // counter-clockwise in the world
    std::span<const float> xs, us;
    std::span<const float> ys, vs;
    engine::Color color;
};

// Collects quads into one SDL_RenderGeometry call for as long as they share a texture.
class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer(renderer) {}

    // Queues a grid; a change of texture draws what was queued before it first.
    void Add(const GridQuad& quad, const ScreenSpace& space);
    // Draws everything queued.
    void Flush();

    // A colour as SDL's bytes, each channel clamped to [0, 1] first.
    static SDL_Color ToSdl(engine::Color color);

private:
    // Adds the triangles of one grid cell, by its corners' vertex numbers.
    void AddCell(int bottomLeft, int bottomRight, int topLeft, int topRight);

    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace platform
