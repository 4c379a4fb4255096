#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/orders/HoverInfoPanel.h"

namespace game {

// The hover text of one UI element: shown in the information panel (its own, else the scene's) while
// the pointer is over the element, and hidden when the pointer leaves.
class HoverInfoTarget {
public:
    HoverInfoTarget(const engine::Object& owner, const engine::Ref<HoverInfoPanel>& panel)
        : owner(owner), panel(panel) {}

    bool IsHovering() const { return isPointerHovering; }
    void Enter() { isPointerHovering = true; }
    // Leaves the element and hides its text.
    void Exit() {
        isPointerHovering = false;
        Hide();
    }
    // Shows the text while the pointer is over the element.
    void Show(const std::string& title, const std::string& description) const {
        if (HoverInfoPanel* shown = Panel(); isPointerHovering && shown) {
            shown->Show(&owner, title, description);
        }
    }
    // Hides the text, if it is this element's.
    void Hide() const {
        if (HoverInfoPanel* shown = Panel()) {
            shown->Hide(&owner);
        }
    }

private:
    HoverInfoPanel* Panel() const { return panel ? panel.Get() : HoverInfoPanel::Instance(); }

    const engine::Object& owner;
    const engine::Ref<HoverInfoPanel>& panel;
    bool isPointerHovering = false;
};

}  // namespace game
