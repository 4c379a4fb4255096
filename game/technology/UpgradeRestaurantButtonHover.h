/*
 * Ties a hover text to one button: entering with the pointer shows it, leaving or disabling the
 * button hides it.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/PointerHandlers.h"
#include "game/orders/HoverInfoPanel.h"

namespace game {

// The information panel's text for the button that opens the technology screen.
class UpgradeRestaurantButtonHover : public engine::Component,
                                     public engine::IPointerEnterHandler,
                                     public engine::IPointerExitHandler {
public:
    engine::Ref<HoverInfoPanel> hoverInfoPanel;  // empty: the scene's
    std::string hoverTitle = "升级餐厅";
    std::string hoverDescription = "点击进入升级餐厅界面";

    static void DeclareFields(engine::FieldList<UpgradeRestaurantButtonHover>& fields) {
        fields.Add("hoverInfoPanel", &UpgradeRestaurantButtonHover::hoverInfoPanel)
            .Add("hoverTitle", &UpgradeRestaurantButtonHover::hoverTitle)
            .Add("hoverDescription", &UpgradeRestaurantButtonHover::hoverDescription);
    }

    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;

protected:
    // Disabling the button under the pointer takes the text away at once, without waiting for an
    // exit event.
    void OnDisable() override { HidePanel(); }

private:
    // Looked up anew on each call, with the field winning over the scene's panel. The answer can
    // be null, so both callers test it.
    HoverInfoPanel* Panel() const {
        return hoverInfoPanel ? hoverInfoPanel.Get() : HoverInfoPanel::Instance();
    }
    void HidePanel();
};

}  // namespace game
