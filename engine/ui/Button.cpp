/*
 * Turns pointer events into two flags, hover and press, from which LateUpdate picks a tint and
 * puts it on the target graphic. A click raises onClick only while the button is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(Owner());
}

Color Button::CurrentTint() const {
    if (!IsInteractable()) {
        return disabledColor;
    }
    // Pressed needs both flags, so a press dragged off the button shows the normal colour until
    // the pointer comes back.
    if (pointerDown && pointerInside) {
        return pressedColor;
    }
    return pointerInside ? highlightedColor : normalColor;
}

void Button::OnPointerEnter(const PointerEventData&) {
    pointerInside = true;
}

void Button::OnPointerExit(const PointerEventData&) {
    pointerInside = false;
}

void Button::OnPointerDown(const PointerEventData&) {
    pointerDown = true;
}

void Button::OnPointerUp(const PointerEventData&) {
    pointerDown = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::Awake() {
    if (!targetGraphic) {
        targetGraphic = Owner().GetComponent<Graphic>();
    }
}

void Button::LateUpdate() {
    ApplyTint(CurrentTint());
}

void Button::OnDisable() {
    // Left set, the flags would tint the button as hovered or pressed when it is enabled again.
    pointerInside = false;
    pointerDown = false;
    ApplyTint(Color{});
}

void Button::ApplyTint(Color tint) {
    if (Graphic* target = targetGraphic.Get()) {
        target->tint = tint;
    }
}

}  // namespace engine
