#pragma once

#include "engine/core/Object.h"
#include "game/areas/AreaSelectionOutline.h"
#include "game/packs/ShopArea.h"

namespace game {

// Rings a shop while it would take the carried coins (or coin boxes) towards its price.
class ShopAreaSelectionOutline : public AreaSelectionOutline {
public:
    static constexpr const char* ObjectName = "Shop Area Dashed Outline";

    ShopAreaSelectionOutline() { UseBoldDashes(); }

    static void DeclareFields(engine::FieldList<ShopAreaSelectionOutline>& fields) {
        DeclareOutlineFields(fields);
    }

    const char* OutlineObjectName() const override { return ObjectName; }

protected:
    void Awake() override;
    bool HasArea() const override { return static_cast<bool>(shop); }
    bool Accepts(const std::vector<CardDraggable*>& carried) override;

private:
    engine::Ref<ShopArea> shop;
};

}  // namespace game
