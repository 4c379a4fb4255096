/*
 * Builds a JSON snapshot of the production cards by reading their public getters, without changing
 * a card. Each machine type is searched for in the scene and turned into an object with common
 * keys, to which the type's own keys are added. All of them share one array, told apart by `kind`,
 * while coin boxes go into a second array.
 */
#include "game/production/MachineReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/production/BeefDispenserCard.h"
#include "game/production/CoinBoxCard.h"
#include "game/production/CookedBeefCollectorCard.h"
#include "game/production/DrinkDispenserCard.h"
#include "game/production/StackerCard.h"

namespace game {

namespace {

nlohmann::json IdOf(const engine::Component* component) {
    // A missing component becomes an explicit JSON null, so the key stays in the answer and a
    // reader can tell "nothing" from an id.
    return component ? nlohmann::json(component->Owner().InstanceId()) : nlohmann::json(nullptr);
}

nlohmann::json StackerState(const StackerCard& stacker) {
    CardDraggable* own = stacker.OwnCard();
    // Read from the card directly below rather than from the running job, so `gathers` is filled
    // for an idle stacker too, as long as that card has a definition.
    const CardDraggable* root = own ? own->CardBelow() : nullptr;
    const CardDefinition* kind = root ? root->Definition() : nullptr;
    return {{"id", stacker.Owner().InstanceId()},
            {"kind", "stacker"},
            {"working", stacker.IsProcessing()},
            {"progress", stacker.CurrentProgress()},
            {"gathers", kind ? nlohmann::json(kind->Id()) : nlohmann::json(nullptr)},
            {"source", IdOf(stacker.ProcessingSourceCard())},
            {"stackSize", own ? own->TopCard()->StackCardCount() : 0}};
}

nlohmann::json Machine(const SingleJobMachineCard& machine, const char* kind) {
    return {{"id", IdOf(&machine)},
            {"kind", kind},
            {"working", machine.IsProcessing()},
            {"progress", machine.CurrentProgress()}};
}

}  // namespace

void MachineReport::Write(engine::Scene& scene, nlohmann::json& state) {
    // Created as an array because a default json value is null: with no machines the answer holds
    // [] and not null.
    nlohmann::json machines = nlohmann::json::array();
    for (const StackerCard* stacker : scene.FindObjectsOfType<StackerCard>()) {
        machines.push_back(StackerState(*stacker));
    }
    for (const DrinkDispenserCard* dispenser : scene.FindObjectsOfType<DrinkDispenserCard>()) {
        nlohmann::json entry = Machine(*dispenser, "drinkDispenser");
        // Null while there is no product to name, hence the check before its id is read.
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
    nlohmann::json boxes = nlohmann::json::array();
    // Taken from the class's own list of enabled boxes, unlike the machines above, which are
    // searched for in the scene.
    for (const CoinBoxCard* box : CoinBoxCard::EnabledBoxes()) {
        boxes.push_back({{"id", box->Owner().InstanceId()},
                         {"stored", box->StoredCoins()},
                         {"flying", box->ActiveFlyingCoinCount()}});
    }
    state["coinBoxes"] = std::move(boxes);
}

}  // namespace game
