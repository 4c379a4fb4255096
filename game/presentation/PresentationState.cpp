#include "game/presentation/PresentationState.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/cards/DashedOutline.h"

namespace game {

void PresentationState::Write(engine::Scene& scene, nlohmann::json& state) {
    nlohmann::json outlines = nlohmann::json::array();
    for (const DashedOutline* outline : scene.FindObjectsOfType<DashedOutline>()) {
        if (outline->IsVisible()) {
            outlines.push_back({{"outline", outline->OutlineObjectName()},
                                {"target", outline->Owner().InstanceId()},
                                {"name", outline->Owner().Name()},
                                {"dashes", outline->Placements().size()}});
        }
    }
    state["outlines"] = std::move(outlines);
}

}  // namespace game
