/*
 * Shows a card name in a label and switches its colour between the authored and a completed one.
 * Bind and SetCompleted both capture the authored colour before anything else, so either may be
 * called first. A missing label or separator just leaves that part undone.
 */
#include "game/orders/CustomerOrderContentItemUI.h"

#include "engine/core/GameObject.h"

namespace game {

void CustomerOrderContentItemUI::DeclareFields(engine::FieldList<CustomerOrderContentItemUI>& fields) {
    fields.Add("contentText", &CustomerOrderContentItemUI::contentText)
        .Add("dottedSeparator", &CustomerOrderContentItemUI::dottedSeparator);
}

void CustomerOrderContentItemUI::Bind(const CustomerOrderContentDefinition* content) {
    CacheNormalColor();
    if (engine::Text* label = contentText.Get()) {
        label->SetWrapping(true);
        label->overflow = engine::Text::OverflowMode::Overflow;
        label->SetText(content ? content->DisplayName() : "");
    }
}

void CustomerOrderContentItemUI::SetSeparatorVisible(bool visible) {
    if (engine::GameObject* separator = dottedSeparator.Get()) {
        separator->SetActive(visible);
    }
}

void CustomerOrderContentItemUI::SetCompleted(bool completed, engine::Color completedColor) {
    CacheNormalColor();
    if (engine::Text* label = contentText.Get()) {
        label->color = completed ? completedColor : normalTextColor;
    }
}

void CustomerOrderContentItemUI::CacheNormalColor() {
    // Without a label the flag stays false, so a later call can still capture the colour. Once
    // captured it is not read again, or the completed colour could be taken for the authored one.
    if (hasCachedNormalColor || !contentText) {
        return;
    }
    normalTextColor = contentText->color;
    hasCachedNormalColor = true;
}

}  // namespace game
