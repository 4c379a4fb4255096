/*
 * Supplies the two answers the base outline asks for each frame: whether there is a bin, and
 * whether it would take the cards.
 */
#pragma once

#include "engine/core/Object.h"
#include "game/areas/AreaSelectionOutline.h"
#include "game/areas/GarbageArea.h"

namespace game {

// Rings the bin while every carried card may be thrown away.
class GarbageAreaSelectionOutline : public AreaSelectionOutline {
public:
    static constexpr const char* ObjectName = "Garbage Area Dashed Outline";

    // Sets the bold look at construction, before Awake runs.
    GarbageAreaSelectionOutline() { UseBoldDashes(); }

    static void DeclareFields(engine::FieldList<GarbageAreaSelectionOutline>& fields) {
        DeclareOutlineFields(fields);
    }

    const char* OutlineObjectName() const override { return ObjectName; }

protected:
    void Awake() override;
    // If Awake found no GarbageArea on this object, the reference stays empty and the ring stays
    // hidden.
    bool HasArea() const override { return static_cast<bool>(area); }
    bool Accepts(const std::vector<CardDraggable*>& carried) override;

private:
    engine::Ref<GarbageArea> area;
};

}  // namespace game
