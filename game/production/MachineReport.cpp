#include "game/production/MachineReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/production/BeefDispenserCard.h"
#include "game/production/CookedBeefCollectorCard.h"
#include "game/production/DrinkDispenserCard.h"

namespace game {

namespace {

nlohmann::json IdOf(const engine::Component* component) {
    return component ? nlohmann::json(component->Owner().InstanceId()) : nlohmann::json(nullptr);
}

nlohmann::json Machine(const SingleJobMachineCard& machine, const char* kind) {
    return {{"id", IdOf(&machine)},
            {"kind", kind},
            {"working", machine.IsProcessing()},
            {"progress", machine.CurrentProgress()}};
}

}  // namespace

void MachineReport::Write(engine::Scene& scene, nlohmann::json& state) {
    nlohmann::json machines = nlohmann::json::array();
    for (const DrinkDispenserCard* dispenser : scene.FindObjectsOfType<DrinkDispenserCard>()) {
        nlohmann::json entry = Machine(*dispenser, "drinkDispenser");
        const engine::Prefab* drink = dispenser->ProcessingResultPrefab();
        entry["source"] = IdOf(dispenser->ProcessingSourceCard());
        entry["product"] = drink ? nlohmann::json(drink->Id()) : nlohmann::json(nullptr);
        machines.push_back(std::move(entry));
    }
    for (const BeefDispenserCard* dispenser : scene.FindObjectsOfType<BeefDispenserCard>()) {
        nlohmann::json entry = Machine(*dispenser, "beefDispenser");
        entry["card"] = IdOf(dispenser->ProcessingRawBeef());
        entry["target"] = IdOf(dispenser->TargetFryingPan());
        machines.push_back(std::move(entry));
    }
    for (const CookedBeefCollectorCard* collector : scene.FindObjectsOfType<CookedBeefCollectorCard>()) {
        nlohmann::json entry = Machine(*collector, "cookedBeefCollector");
        entry["source"] = IdOf(collector->SourceFryingPan());
        entry["card"] = IdOf(collector->ProcessingCookedBeef());
        machines.push_back(std::move(entry));
    }
    state["machines"] = std::move(machines);
}

}  // namespace game
