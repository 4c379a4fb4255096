/*
 * Settles nested layouts and keeps a row's toggle in step with its state. Callers change their
 * rows first and then schedule a refresh, which runs RebuildFrom on the next frame. The caller
 * keeps the handle of the pending refresh, so repeated changes end in one rebuild.
 */
#include "game/orders/CustomerOrderLayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiWorld.h"

namespace game {

void CustomerOrderLayoutUtility::RebuildFrom(engine::RectTransform* source) {
    if (!source) {
        return;
    }
    engine::UiWorld& ui = source->GetScene().Service<engine::UiWorld>();
    ui.RebuildLayouts();
    engine::RectTransform* level = source;
    // Goes from the inside out, since a parent's size can depend on its children's. The source
    // itself counts as the first level, so at most 11 ancestors follow.
    for (int i = 0; i < MaximumRebuildLevels && level; ++i) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*level);
        level = level->ParentRect();
    }
    ui.RebuildLayouts();
}

void CustomerOrderLayoutUtility::ScheduleLayoutRefresh(engine::Component& owner,
                                                       engine::Routines::Handle& pending) {
    if (!owner.IsActiveAndEnabled()) {
        return;
    }
    engine::Routines& routines = owner.GetScene().GetRoutines();
    // Several changes within one frame thus leave just the last request standing.
    routines.Cancel(pending);
    // The handle is captured by reference, so it must live as long as the routine; keeping it as a
    // member of the owner, as CustomerOrderItemUI does, ties the two together.
    pending = routines.NextFrame(owner, [&owner, &pending] {
        pending = 0;
        RebuildFrom(owner.Owner().GetComponent<engine::RectTransform>());
    });
}

void CustomerOrderLayoutUtility::ApplyToggle(engine::Button* toggleButton, engine::Image* toggleButtonImage,
                                             const std::string& expandedButtonSprite,
                                             const std::string& collapsedButtonSprite, bool hasChildRows,
                                             bool expanded) {
    if (toggleButton) {
        toggleButton->interactable = hasChildRows;
        toggleButton->Owner().SetActive(hasChildRows);
    }
    const std::string& sprite = expanded ? expandedButtonSprite : collapsedButtonSprite;
    // An empty sprite name leaves the image as it was instead of blanking it.
    if (toggleButtonImage && !sprite.empty()) {
        toggleButtonImage->sprite = sprite;
        toggleButtonImage->preserveAspect = true;
    }
}

engine::Image* CustomerOrderLayoutUtility::ResolveToggleImage(engine::Button* toggleButton,
                                                              engine::Image* toggleButtonImage) {
    if (toggleButtonImage || !toggleButton) {
        return toggleButtonImage;
    }
    // The target graphic may be some other kind of graphic, such as a text; the cast then gives
    // null and the button's own object is searched.
    if (auto* target = dynamic_cast<engine::Image*>(toggleButton->targetGraphic.Get())) {
        return target;
    }
    return toggleButton->Owner().GetComponent<engine::Image>();
}

}  // namespace game
