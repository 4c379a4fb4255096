/*
 * Collects the visible outlines, then the playing bursts and the floating texts, into two JSON
 * arrays and stores them in the given state. Bursts and texts share the effects array, where only
 * the texts carry a text entry.
 */
#include "game/presentation/PresentationState.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextRenderer.h"
#include "game/cards/DashedOutline.h"
#include "game/presentation/FloatingText.h"

namespace game {

void PresentationState::Write(engine::Scene& scene, nlohmann::json& state) {
    // Created as an explicit array so that a table without outlines yields [] and not null.
    nlohmann::json outlines = nlohmann::json::array();
    for (const DashedOutline* outline : scene.FindObjectsOfType<DashedOutline>()) {
        if (outline->IsVisible()) {
            outlines.push_back({{"outline", outline->OutlineObjectName()},
                                {"target", outline->Owner().InstanceId()},
                                {"name", outline->Owner().Name()},
                                {"dashes", outline->Placements().size()}});
        }
    }
    // Replaces an earlier value under this key. The state must be a JSON object or null, as
    // indexing another kind by name throws.
    state["outlines"] = std::move(outlines);
    nlohmann::json effects = nlohmann::json::array();
    for (const engine::ParticleBurst* burst : scene.FindObjectsOfType<engine::ParticleBurst>()) {
        if (burst->IsPlaying()) {
            engine::Vec3 p = burst->GetTransform().Position();
            effects.push_back({{"effect", burst->Owner().Name()}, {"position", {p.x, p.y}}});
        }
    }
    // No visibility test is needed here, since a floating text destroys its object when its time
    // is up. One without a renderer is still listed, with an empty text.
    for (const FloatingText* notice : scene.FindObjectsOfType<FloatingText>()) {
        const auto* label = notice->Owner().GetComponent<engine::TextRenderer>();
        engine::Vec3 p = notice->GetTransform().Position();
        effects.push_back({{"effect", notice->Owner().Name()},
                           {"position", {p.x, p.y}},
                           {"text", label ? label->text : ""}});
    }
    state["effects"] = std::move(effects);
}

}  // namespace game
