#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace game {

// Tints a delivery area in the colour the order panel gave the same customer and shows the same mark: the
// area's title names the order, and the order line registered its palette index under that title. Index
// i of the area palette is the darker shade of the same hue as index i of the order line palette.
class SellAreaOrderColorSync : public engine::Component {
public:
    engine::Ref<engine::TextRenderer> orderTitleText;
    engine::Ref<engine::SpriteRenderer> targetRenderer;
    // Not authored in content: the engine reads no colour lists.
    std::vector<engine::Color> sellAreaColors{{67.0f / 255.0f, 143.0f / 255.0f, 70.0f / 255.0f, 1.0f},
                                              {194.0f / 255.0f, 151.0f / 255.0f, 27.0f / 255.0f, 1.0f},
                                              {201.0f / 255.0f, 78.0f / 255.0f, 78.0f / 255.0f, 1.0f},
                                              {42.0f / 255.0f, 117.0f / 255.0f, 166.0f / 255.0f, 1.0f},
                                              {111.0f / 255.0f, 65.0f / 255.0f, 156.0f / 255.0f, 1.0f}};
    // The shape shown on the area, one per palette colour, as the order line shows it.
    engine::Ref<engine::TextRenderer> markText;
    std::vector<std::string> areaMarks;

    // Name of the child whose sprite is the area's backdrop.
    static constexpr const char* BackdropObjectName = "sell_area";

    static void DeclareFields(engine::FieldList<SellAreaOrderColorSync>& fields);

    bool ColorApplied() const { return colorApplied; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ResolveReferences();

    std::string lastOrderTitle;
    bool colorApplied = false;
};

}  // namespace game
