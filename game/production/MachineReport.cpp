#include "game/production/MachineReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/production/CoinBoxCard.h"
#include "game/production/StackerCard.h"

namespace game {

namespace {

nlohmann::json IdOf(const CardDraggable* card) {
    return card ? nlohmann::json(card->Owner().InstanceId()) : nlohmann::json(nullptr);
}

nlohmann::json StackerState(const StackerCard& stacker) {
    CardDraggable* own = stacker.OwnCard();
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

}  // namespace

void MachineReport::Write(engine::Scene& scene, nlohmann::json& state) {
    nlohmann::json machines = nlohmann::json::array();
    for (const StackerCard* stacker : scene.FindObjectsOfType<StackerCard>()) {
        machines.push_back(StackerState(*stacker));
    }
    state["machines"] = std::move(machines);
    nlohmann::json boxes = nlohmann::json::array();
    for (const CoinBoxCard* box : CoinBoxCard::EnabledBoxes()) {
        boxes.push_back({{"id", box->Owner().InstanceId()},
                         {"stored", box->StoredCoins()},
                         {"flying", box->ActiveFlyingCoinCount()}});
    }
    state["coinBoxes"] = std::move(boxes);
}

}  // namespace game
