#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;
class UiScreen;

// A screen-space overlay canvas: the root of a UI tree, covering the whole screen. Its object carries a
// RectTransform like every UI object. Canvas units are screen pixels divided by the scale factor, which
// matches the screen to the reference resolution in log space: 0 matches the width, 1 the height.
// Canvases draw in ascending sortingOrder, ties in creation order; a canvas inside another one is part
// of the outer canvas.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per canvas unit for the current screen size.
    float ScaleFactor() const;
    // The whole canvas in canvas units, origin at the bottom-left corner.
    Rect CanvasRect() const;
    // No canvas above this one in the hierarchy.
    bool IsRootCanvas() const;
    // The outermost canvas on the object or above it, or none.
    static Canvas* RootOf(const GameObject& object);
    // The scale factor of the object's root canvas; 1 outside any canvas.
    static float ScaleFactorOf(const GameObject& object);

    static void DeclareFields(FieldList<Canvas>& fields) {
        fields.Add("sortingOrder", &Canvas::sortingOrder)
            .Add("referenceResolution", &Canvas::referenceResolution).Above(0)
            .Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight).Between(0, 1);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the scale factor is worked out from; the factor is kept while they stay the same.
    struct ScaleInputs {
        int width = 0;
        int height = 0;
        float playerScale = 0.0f;
        Vec2 referenceResolution;
        float matchWidthOrHeight = 0.0f;
        bool operator==(const ScaleInputs&) const = default;
    };

    // The scene's screen, looked up once.
    const UiScreen& Screen() const;
    static float WorkOutScaleFactor(const ScaleInputs& inputs);

    mutable const UiScreen* screen = nullptr;
    mutable std::optional<ScaleInputs> scaleInputs;
    mutable float scaleFactor = 1.0f;
};

}  // namespace engine
