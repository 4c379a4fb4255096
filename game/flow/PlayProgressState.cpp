/*
 * Builds four JSON sections from the live scene objects, with Write as the entry point and one
 * helper behind each key. Nothing is cached between calls, so an answer reflects the objects as
 * they stand at that moment. Absence is reported too: a missing final-goal manager gives null,
 * while no fryers, snaps or countdown give empty arrays. Objects are identified by the instance id
 * of their owning game object, which lets a reader match the same card between the fryer and snap
 * sections.
 */
#include "game/flow/PlayProgressState.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/areas/WaitingAreaProgress.h"
#include "game/cards/CardDraggable.h"
#include "game/day/FinalBurgerOrderManager.h"
#include "game/day/FinalBurgerSellArea.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/production/DoubleFryerCard.h"
#include "game/production/FryerCard.h"

namespace game {

namespace {

// A world rectangle from its lower-left corner.
nlohmann::json Rectangle(const engine::BoxCollider2D* collider) {
    // A disabled or inactive collider counts as no rectangle and gives null, the same as a missing
    // one.
    if (!collider || !collider->IsActiveAndEnabled()) {
        return nullptr;
    }
    engine::Bounds bounds = collider->GetBounds();
    return {{"x", bounds.Min().x},
            {"y", bounds.Min().y},
            {"width", bounds.Size().x},
            {"height", bounds.Size().y}};
}

nlohmann::json IdOf(const engine::Component* component) {
    // Both arms are wrapped in json because an id and nullptr have no common type for the
    // conditional operator.
    return component ? nlohmann::json(component->Owner().InstanceId()) : nlohmann::json(nullptr);
}

nlohmann::json FinalGoalState(engine::Scene& scene) {
    FinalBurgerOrderManager* manager = FinalBurgerOrderManager::Instance();
    if (!manager) {
        return nullptr;
    }
    nlohmann::json lines = nlohmann::json::array();
    for (const FinalBurgerIngredientRequirement& line : manager->requirements) {
        const CardDefinition* kind = line.cardDefinition;
        // Delivery is all or nothing: a line of amount 3 reports 0 delivered until the manager is
        // completed, then 3. A line without a card kind stays in the list with empty strings, so
        // the entries still match the requirements by position.
        lines.push_back({{"kind", kind ? kind->Id() : ""},
                         {"name", kind ? kind->DisplayName() : ""},
                         {"amount", line.Amount()},
                         {"delivered", manager->IsCompleted() ? line.Amount() : 0}});
    }
    const auto* area = scene.FindObjectOfType<FinalBurgerSellArea>();
    return {{"unlocked", manager->IsUnlocked()},
            {"active", manager->IsActive()},
            {"completed", manager->IsCompleted()},
            {"threshold", manager->Threshold()},
            {"title", manager->CurrentHoverTitle()},
            {"lines", std::move(lines)},
            {"area", Rectangle(area ? area->areaCollider.Get() : nullptr)}};
}

nlohmann::json Job(const CardDraggable* raw, const std::string& recipe, float progress) {
    return {{"raw", IdOf(raw)}, {"recipe", recipe}, {"progress", progress}};
}

nlohmann::json FryersState(engine::Scene& scene) {
    nlohmann::json fryers = nlohmann::json::array();
    for (const FryerCard* fryer : scene.FindObjectsOfType<FryerCard>()) {
        nlohmann::json jobs = nlohmann::json::array();
        if (fryer->IsProcessing()) {
            jobs.push_back(Job(fryer->ProcessingRawIngredient(), fryer->ProcessingRecipeName(),
                               fryer->CurrentProgress()));
        }
        // An idle fryer is still listed, with an empty jobs array.
        fryers.push_back({{"id", IdOf(fryer)}, {"double", false}, {"jobs", std::move(jobs)}});
    }
    for (const DoubleFryerCard* fryer : scene.FindObjectsOfType<DoubleFryerCard>()) {
        nlohmann::json jobs = nlohmann::json::array();
        // Only active jobs are added, so when the second job runs alone it becomes entry 0; the
        // position in the array does not tell which job it is.
        for (const DoubleFryerCard::FryingJob* job : {&fryer->FirstJob(), &fryer->SecondJob()}) {
            if (job->IsActive()) {
                jobs.push_back(
                    Job(job->RawIngredient.Get(), job->RecipeName, DoubleFryerCard::JobProgress(*job)));
            }
        }
        fryers.push_back({{"id", IdOf(fryer)}, {"double", true}, {"jobs", std::move(jobs)}});
    }
    return fryers;
}

nlohmann::json SnapsState() {
    nlohmann::json snaps = nlohmann::json::array();
    for (const CardDraggable* card : CardDraggable::LiveCards()) {
        if (const CardSnapArea* area = card->SnappedTransactionArea()) {
            snaps.push_back({{"card", IdOf(card)},
                             {"area", IdOf(area)},
                             {"areaName", area->Owner().Name()},
                             {"releasing", area->IsReleasing()}});
        }
    }
    return snaps;
}

nlohmann::json WaitingAreasState(engine::Scene& scene) {
    nlohmann::json waiting = nlohmann::json::array();
    const auto* manager = scene.FindObjectOfType<CustomerOrderPanelManager>();
    // At most one countdown is reported, so the array has either no entry or one.
    if (!manager || !manager->HasPendingReplacement()) {
        return waiting;
    }
    const WaitingAreaProgress* display = manager->PendingReplacementDisplay();
    nlohmann::json position = nullptr;
    // Without a display the slot and remaining time are still sent, with progress and position as
    // null.
    if (display) {
        engine::Vec3 p = display->GetTransform().Position();
        position = {p.x, p.y};
    }
    waiting.push_back(
        {{"slot", manager->PendingReplacementSlot()},
         {"remaining", manager->PendingReplacementRemainingTime()},
         {"progress", display ? nlohmann::json(display->Progress01()) : nlohmann::json(nullptr)},
         {"position", std::move(position)}});
    return waiting;
}

}  // namespace

void PlayProgressState::Write(engine::Scene& scene, nlohmann::json& state) {
    // Assigning by key leaves other entries of the state alone and replaces an earlier value under
    // the same key. The state must be an object or null, since nlohmann's operator[] throws for a
    // string key on other types.
    state["finalGoal"] = FinalGoalState(scene);
    state["fryers"] = FryersState(scene);
    state["snaps"] = SnapsState();
    state["waitingAreas"] = WaitingAreasState(scene);
}

}  // namespace game
