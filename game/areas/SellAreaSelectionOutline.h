/*
 * Supplies the shared area outline with what is particular to delivery areas: the outline object's
 * name, the area to ask and the question whether it takes the carried stack.
 */
#pragma once

#include "engine/core/Object.h"
#include "game/areas/AreaSelectionOutline.h"
#include "game/areas/SellArea.h"

namespace game {

// Rings a customer's delivery area while the customer would take the carried stack.
class SellAreaSelectionOutline : public AreaSelectionOutline {
public:
    static constexpr const char* ObjectName = "Sell Area Dashed Outline";

    static void DeclareFields(engine::FieldList<SellAreaSelectionOutline>& fields) {
        DeclareOutlineFields(fields);
    }

    const char* OutlineObjectName() const override { return ObjectName; }

protected:
    void Awake() override;
    bool HasArea() const override { return static_cast<bool>(area); }
    // Dereferences the area unchecked, so HasArea must hold before this is called.
    bool Accepts(const std::vector<CardDraggable*>& carried) override {
        return area->CanAcceptCards(carried);
    }

private:
    engine::Ref<SellArea> area;
};

}  // namespace game
