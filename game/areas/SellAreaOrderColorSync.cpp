/*
 * Keeps a delivery area's tint and mark matched to the palette index registered under its title.
 * Late updates read the title, look up the index and paint from it, while the last title and the
 * applied flag let frames with nothing new stop early.
 */
#include "game/areas/SellAreaOrderColorSync.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "game/orders/CustomerOrderItemUI.h"

namespace game {

void SellAreaOrderColorSync::DeclareFields(engine::FieldList<SellAreaOrderColorSync>& fields) {
    fields.Add("orderTitleText", &SellAreaOrderColorSync::orderTitleText)
        .Add("targetRenderer", &SellAreaOrderColorSync::targetRenderer)
        .Add("markText", &SellAreaOrderColorSync::markText)
        .Add("areaMarks", &SellAreaOrderColorSync::areaMarks);
}

void SellAreaOrderColorSync::OnEnable() {
    // Forgetting the title and the flag makes the next late update look the colour up afresh.
    lastOrderTitle.clear();
    colorApplied = false;
}

void SellAreaOrderColorSync::LateUpdate() {
    ResolveReferences();
    engine::TextRenderer* label = orderTitleText.Get();
    engine::SpriteRenderer* backdrop = targetRenderer.Get();
    if (!label || !backdrop) {
        return;
    }
    std::string title = engine::Trimmed(label->text);
    // A new title reopens the lookup. An unchanged title without a colour falls through and asks
    // again, so an index registered later is still picked up.
    if (title != lastOrderTitle) {
        lastOrderTitle = title;
        colorApplied = false;
    } else if (colorApplied) {
        return;
    }
    int index = -1;
    // With five palette colours, index 4 is painted and index 5 is turned away, which leaves the
    // old tint and repeats the lookup next frame.
    if (!CustomerOrderItemUI::TryGetAssignedColorIndex(title, index) || index < 0 ||
        index >= static_cast<int>(sellAreaColors.size())) {
        return;
    }
    backdrop->color = sellAreaColors[index];
    if (engine::TextRenderer* mark = markText.Get()) {
        // The mark list may be shorter than the palette; an index past its end blanks the mark.
        mark->text = index < static_cast<int>(areaMarks.size()) ? areaMarks[index] : "";
    }
    colorApplied = true;
}

void SellAreaOrderColorSync::ResolveReferences() {
    if (!orderTitleText) {
        orderTitleText = Owner().GetComponentInChildren<engine::TextRenderer>(true);
    }
    if (targetRenderer) {
        return;
    }
    const auto& children = GetTransform().Children();
    auto backdrop = std::ranges::find_if(
        children, [](const engine::Transform* child) { return child->Owner().Name() == BackdropObjectName; });
    if (backdrop != children.end()) {
        targetRenderer = (*backdrop)->Owner().GetComponent<engine::SpriteRenderer>();
    }
    // Without a usable sprite on the named child, the first sprite found on the object or below it
    // serves, inactive ones included.
    if (!targetRenderer) {
        targetRenderer = Owner().GetComponentInChildren<engine::SpriteRenderer>(true);
    }
}

}  // namespace game
