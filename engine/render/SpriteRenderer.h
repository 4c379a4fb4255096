#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Draws a sprite centred on its object. `sprite` names a picture the platform knows
// (a built-in shape such as "rounded" or "circle", or a file); empty draws a plain rectangle.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    Vec2 size{1.0f, 1.0f};  // draw size in local units, before the transform's scale
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int SortingLayerRank() const;
    // World-space axis-aligned bounds of the drawn quad.
    Bounds GetBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
