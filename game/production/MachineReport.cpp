#include "game/production/MachineReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/production/DrinkDispenserCard.h"

namespace game {

namespace {

nlohmann::json IdOf(const engine::Component* component) {
    return component ? nlohmann::json(component->Owner().InstanceId()) : nlohmann::json(nullptr);
}

nlohmann::json Machine(const MachineCard& machine, const char* kind, bool working, float progress) {
    return {{"id", IdOf(&machine)}, {"kind", kind}, {"working", working}, {"progress", progress}};
}

}  // namespace

void MachineReport::Write(engine::Scene& scene, nlohmann::json& state) {
    nlohmann::json machines = nlohmann::json::array();
    for (const DrinkDispenserCard* dispenser : scene.FindObjectsOfType<DrinkDispenserCard>()) {
        nlohmann::json entry =
            Machine(*dispenser, "drinkDispenser", dispenser->IsProcessing(), dispenser->CurrentProgress());
        const engine::Prefab* drink = dispenser->ProcessingResultPrefab();
        entry["source"] = IdOf(dispenser->ProcessingSourceCard());
        entry["product"] = drink ? nlohmann::json(drink->Id()) : nlohmann::json(nullptr);
        machines.push_back(std::move(entry));
    }
    state["machines"] = std::move(machines);
}

}  // namespace game
