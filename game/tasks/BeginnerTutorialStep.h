/*
 * Holds the data of a single tutorial step: its text, the condition that ends it and the optional
 * targets that condition may look at. The members are public so that DeclareFields can register
 * them, while other code can read them through the accessors.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "game/cards/CardDefinition.h"
#include "game/tasks/TutorialCompletionCondition.h"

namespace game {

// One step of the beginner tutorial: the text it shows and what ends it.
struct BeginnerTutorialStep {
    std::string title;
    std::string description;
    TutorialCompletionCondition condition = TutorialCompletionCondition::Manual;
    engine::Ref<engine::GameObject> targetObject;
    // Not owned. The three-argument constructor leaves both targets empty, so a condition that
    // needs one must have it assigned afterwards.
    const CardDefinition* targetCardDefinition = nullptr;

    BeginnerTutorialStep() = default;
    BeginnerTutorialStep(std::string stepTitle, std::string stepDescription, TutorialCompletionCondition stepCondition)
        : title(std::move(stepTitle)), description(std::move(stepDescription)), condition(stepCondition) {}

    const std::string& Title() const { return title; }
    const std::string& Description() const { return description; }
    TutorialCompletionCondition Condition() const { return condition; }
    engine::GameObject* TargetObject() const { return targetObject.Get(); }
    const CardDefinition* TargetCardDefinition() const { return targetCardDefinition; }

    static void DeclareFields(engine::FieldList<BeginnerTutorialStep>& fields);
};

}  // namespace game
