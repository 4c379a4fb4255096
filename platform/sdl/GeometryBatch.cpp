/*
 * Gathers vertices and triangle indices from grids and polygons and hands them to SDL in one call.
 * Each public way of adding differs only in the function that turns its points into SDL pixels;
 * the shared templates do the rest. One texture and one clip hold for the whole queue, so a change
 * of either draws the queue first. The owner has to call Flush at the end, and before changing the
 * render target, or queued shapes are drawn late or onto the wrong target.
 */
#include "platform/sdl/GeometryBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/ScreenSpace.h"

namespace platform {

namespace {
// Rounds to the nearest byte: 0.5 becomes 127.5 and then 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

bool SameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}
}  // namespace

SDL_Color GeometryBatch::ToSdl(engine::Color color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

void GeometryBatch::Add(const GridQuad& quad, const ScreenSpace& space) {
    AddGrid(quad, [&space](engine::Vec2 world) { return space.WorldToPixel(world); });
}

void GeometryBatch::AddOnScreen(const GridQuad& quad, float screenHeight) {
    AddGrid(quad, [screenHeight](engine::Vec2 screen) { return ScreenSpace::FlipY(screen, screenHeight); });
}

void GeometryBatch::AddInPixels(const GridQuad& quad) {
    AddGrid(quad, [](engine::Vec2 pixel) { return pixel; });
}

void GeometryBatch::AddFan(const ScreenPolygon& polygon, float screenHeight) {
    AddPolygon(polygon,
               [screenHeight](engine::Vec2 screen) { return ScreenSpace::FlipY(screen, screenHeight); });
}

void GeometryBatch::AddFanInWorld(const ScreenPolygon& polygon, const ScreenSpace& space) {
    AddPolygon(polygon, [&space](engine::Vec2 world) { return space.WorldToPixel(world); });
}

template <typename ToPixel>
void GeometryBatch::AddPolygon(const ScreenPolygon& polygon, ToPixel toPixel) {
    // Fewer than three corners enclose no area, and leaving here also spares the queue a needless
    // texture change.
    if (polygon.points.size() < 3) {
        return;
    }
    UseTexture(polygon.texture);
    const SDL_Color color = ToSdl(polygon.color);
    // Read after UseTexture, which may flush and so restart the vertex numbers at 0.
    const int first = static_cast<int>(vertices.size());
    for (size_t i = 0; i < polygon.points.size(); ++i) {
        engine::Vec2 pixel = toPixel(polygon.points[i]);
        vertices.push_back({{pixel.x, pixel.y}, color, {polygon.uvs[i].x, polygon.uvs[i].y}});
    }
    // Four corners give the triangles 0-1-2 and 0-2-3, which cover the polygon only because it is
    // convex.
    for (int i = 1; i + 1 < static_cast<int>(polygon.points.size()); ++i) {
        indices.insert(indices.end(), {first, first + i, first + i + 1});
    }
}

void GeometryBatch::SetClip(std::optional<SDL_Rect> clip) {
    if (SameClip(clip, clipRect)) {
        return;
    }
    // The queue has to be drawn while the renderer still has the old clip.
    Flush();
    clipRect = clip;
    SDL_RenderSetClipRect(renderer, clipRect ? &*clipRect : nullptr);
}

// An empty queue takes over the new texture without a draw. No texture counts as a texture of its
// own here, so plain and textured shapes never share a call.
void GeometryBatch::UseTexture(SDL_Texture* next) {
    if (!vertices.empty() && next != texture) {
        Flush();
    }
    texture = next;
}

template <typename ToPixel>
void GeometryBatch::AddGrid(const GridQuad& quad, ToPixel toPixel) {
    UseTexture(quad.texture);
    const float radians = quad.rotationDegrees * 3.14159265358979f / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const SDL_Color color = ToSdl(quad.color);
    const int first = static_cast<int>(vertices.size());
    const int columns = static_cast<int>(quad.xs.size());
    for (size_t row = 0; row < quad.ys.size(); ++row) {
        for (size_t column = 0; column < quad.xs.size(); ++column) {
            float x = quad.xs[column];
            float y = quad.ys[row];
            // Turns the offset counter-clockwise where y points up: at 90 degrees the offset (1,
            // 0) becomes (0, 1).
            engine::Vec2 point = quad.center + engine::Vec2{x * cosine - y * sine, x * sine + y * cosine};
            // Whole pixels: SDL's software renderer rounds each upright cell on its own, which
            // would otherwise leave one-pixel seams between the cells of a grid.
            engine::Vec2 pixel = toPixel(point);
            vertices.push_back(
                {{std::round(pixel.x), std::round(pixel.y)}, color, {quad.us[column], quad.vs[row]}});
        }
    }
    for (int row = 0; row + 1 < static_cast<int>(quad.ys.size()); ++row) {
        for (int column = 0; column + 1 < columns; ++column) {
            // Vertices lie row after row: with 3 columns, the cell at row 1, column 0 starts at
            // first + 3 and has first + 6 above it.
            int corner = first + row * columns + column;
            AddCell(corner, corner + 1, corner + columns, corner + columns + 1);
        }
    }
}

void GeometryBatch::AddCell(int bottomLeft, int bottomRight, int topLeft, int topRight) {
    // SDL's software renderer draws two triangles that make an upright rectangle as one texture
    // copy. That copy only maps the texture right, at every quarter turn and flip, when the
    // triangles share the cell's own bottom-right to top-left diagonal in this order.
    indices.insert(indices.end(), {bottomRight, topRight, topLeft, bottomRight, topLeft, bottomLeft});
}

void GeometryBatch::Flush() {
    if (!indices.empty()) {
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
    // Both lists are emptied together, since the indices count from the start of the vertices. The
    // clip stays in force for what is queued next.
    vertices.clear();
    indices.clear();
    texture = nullptr;
}

}  // namespace platform
