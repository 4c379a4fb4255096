#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws plain rectangles of one colour, each placed in the object's space with its own centre, size and
// turn about z, as the sprites of one renderer: many small marks (an outline's dashes) without an
// object each.
class QuadSetRenderer : public Renderer {
public:
    struct Quad {
        Vec2 center;
        Vec2 size;
        float rotationDegrees = 0.0f;
    };

    Color color;
    std::vector<Quad> quads;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int renderWorldSlot = -1;  // place in the scene's list of quad sets
};

}  // namespace engine
