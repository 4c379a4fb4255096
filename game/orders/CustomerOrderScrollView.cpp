/*
 * Passes this component's references and settings on to a scroll rectangle and returns the list to
 * its top. Awake does the first setup, and enabling the component requests a refresh. The refresh
 * waits for the end of the frame, sets the rectangle up again, lays out the list and only then
 * moves it.
 */
#include "game/orders/CustomerOrderScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiWorld.h"

namespace game {

void CustomerOrderScrollView::DeclareFields(engine::FieldList<CustomerOrderScrollView>& fields) {
    fields.Add("scrollRect", &CustomerOrderScrollView::scrollRect)
        .Add("viewport", &CustomerOrderScrollView::viewport)
        .Add("content", &CustomerOrderScrollView::content)
        .Add("verticalScrollbar", &CustomerOrderScrollView::verticalScrollbar)
        .Add("scrollSensitivity", &CustomerOrderScrollView::scrollSensitivity).AtLeast(0)
        .Add("alwaysShowScrollbar", &CustomerOrderScrollView::alwaysShowScrollbar);
}

void CustomerOrderScrollView::Awake() {
    if (!scrollRect) {
        scrollRect = Owner().GetComponent<engine::ScrollRect>();
    }
    ConfigureScrollRect();
}

void CustomerOrderScrollView::OnEnable() {
    RefreshAndMoveToTop();
}

void CustomerOrderScrollView::RefreshAndMoveToTop() {
    // An inactive view schedules nothing; OnEnable makes the request once it is active.
    if (!IsActiveAndEnabled()) {
        return;
    }
    engine::Routines& routines = GetScene().GetRoutines();
    // Dropping the earlier request means that several calls in one frame lead to a single refresh.
    routines.Cancel(refreshRoutine);
    refreshRoutine = routines.EndOfFrame(*this, [this] {
        // The handle is spent once the routine runs, so it is cleared before a later call could
        // cancel it.
        refreshRoutine = 0;
        ConfigureScrollRect();
        engine::UiWorld& ui = GetScene().Service<engine::UiWorld>();
        ui.RebuildLayouts();
        if (engine::RectTransform* list = scrollRect ? scrollRect->content.Get() : content.Get()) {
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
        }
        ui.RebuildLayouts();
        if (engine::ScrollRect* scroll = scrollRect.Get()) {
            scroll->StopMovement();
            // Comes last because a normalized position depends on the content's height, which the
            // layout passes above settle. 1 is the top.
            scroll->SetVerticalNormalizedPosition(1.0f);
        }
    });
}

void CustomerOrderScrollView::ConfigureScrollRect() {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) {
        return;
    }
    scroll->inertia = true;
    // The field may be authored as low as 0, but a value of 0.25, for example, is applied as 1.
    scroll->scrollSensitivity = std::max(1.0f, scrollSensitivity);
    // Each reference left unset keeps whatever the scroll rectangle already has.
    if (viewport) {
        scroll->viewport = viewport.Get();
    }
    if (content) {
        scroll->content = content.Get();
    }
    if (verticalScrollbar) {
        scroll->verticalScrollbar = verticalScrollbar.Get();
    }
    scroll->verticalScrollbarVisibility = alwaysShowScrollbar
                                              ? engine::ScrollRect::ScrollbarVisibility::Permanent
                                              : engine::ScrollRect::ScrollbarVisibility::AutoHide;
}

}  // namespace game
