#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a sprite centred on its object. `sprite` names a picture the platform knows
// (a built-in shape such as "rounded" or "circle", or a picture file of the content such as
// "art/cheese.svg"); empty draws a plain rectangle.
class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    Vec2 size{1.0f, 1.0f};  // draw size in local units, before the transform's scale
    // A pie slice of fillAmount of a full turn, from the top, instead of the whole sprite (a clock).
    bool radialFill = false;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    // World-space axis-aligned bounds of the drawn quad.
    Bounds GetBounds() const;

    static void DeclareFields(FieldList<SpriteRenderer>& fields) {
        fields.Add("sprite", &SpriteRenderer::sprite)
            .Add("color", &SpriteRenderer::color)
            .Add("flipX", &SpriteRenderer::flipX)
            .Add("flipY", &SpriteRenderer::flipY)
            .Add("size", &SpriteRenderer::size)
            .Add("radialFill", &SpriteRenderer::radialFill)
            .Add("fillAmount", &SpriteRenderer::fillAmount)
            .Add("fillClockwise", &SpriteRenderer::fillClockwise)
            .Add("sortingLayerName", &SpriteRenderer::sortingLayerName)
            .Add("sortingOrder", &SpriteRenderer::sortingOrder);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int renderWorldSlot = -1;  // place in the scene's list of sprites
};

}  // namespace engine
