#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// A clickable control: tints its target graphic by state (normal, highlighted under the pointer,
// pressed, disabled) and raises onClick when clicked while interactable. The target defaults to the
// graphic on the same object.
class Button : public Component,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.86f, 0.86f, 0.86f, 1.0f};
    Color pressedColor{0.68f, 0.68f, 0.68f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Event<> onClick;

    // Interactable itself and allowed by every canvas group above.
    bool IsInteractable() const;
    // The tint for the current state.
    Color CurrentTint() const;

    // Pointer events: they track hover and press for the tint; a click raises onClick.
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    static void DeclareFields(FieldList<Button>& fields) {
        fields.Add("interactable", &Button::interactable)
            .Add("targetGraphic", &Button::targetGraphic)
            .Add("normalColor", &Button::normalColor)
            .Add("highlightedColor", &Button::highlightedColor)
            .Add("pressedColor", &Button::pressedColor)
            .Add("disabledColor", &Button::disabledColor);
    }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Puts the current state's tint on the target.
    void ApplyTint(Color tint);

    bool pointerInside = false;
    bool pointerDown = false;
};

}  // namespace engine
