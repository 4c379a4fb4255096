#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Text drawn in the world on its object's position (a card's name, a price), sorted like a sprite.
class TextRenderer : public Renderer {
public:
    std::string text;
    float fontSize = 0.3f;  // line height in world units
    bool bold = false;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    TextAlignment alignment = TextAlignment::Center;
    float maxWidth = 0.0f;  // wrap width in world units; 0 never wraps

    static void DeclareFields(FieldList<TextRenderer>& fields) {
        fields.Add("text", &TextRenderer::text)
            .Add("fontSize", &TextRenderer::fontSize).Above(0)
            .Add("bold", &TextRenderer::bold)
            .Add("color", &TextRenderer::color)
            .AddEnum("alignment", &TextRenderer::alignment, {"Left", "Center", "Right"})
            .Add("maxWidth", &TextRenderer::maxWidth).AtLeast(0)
            .Add("sortingLayerName", &TextRenderer::sortingLayerName)
            .Add("sortingOrder", &TextRenderer::sortingOrder);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int renderWorldSlot = -1;  // place in the scene's list of texts
};

}  // namespace engine
