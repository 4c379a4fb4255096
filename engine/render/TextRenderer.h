#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Text drawn in the world on its object's position (a card's name, a price), sorted like a sprite.
class TextRenderer : public Component {
public:
    std::string text;
    float fontSize = 0.3f;  // line height in world units
    bool bold = false;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    TextAlignment alignment = TextAlignment::Center;
    float maxWidth = 0.0f;  // wrap width in world units; 0 never wraps
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int SortingLayerRank() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
