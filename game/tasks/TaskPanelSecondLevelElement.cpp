/*
 * Holds one task's data and fills in defaults when it is read. Target kinds can be stored as a
 * list or as a single older field, and the accessors fold the second into the first before
 * answering. Tasks come either from authored fields or from a factory used by code.
 */
#include "game/tasks/TaskPanelSecondLevelElement.h"

#include <utility>

#include "engine/core/Text.h"

namespace game {

const std::vector<const CardDefinition*>& TaskPanelSecondLevelElement::TargetCardDefinitions() const {
    MigrateLegacyTarget();
    return targetCardDefinitions;
}

// Empty slots in the list are skipped, so {null, A} gives A.
const CardDefinition* TaskPanelSecondLevelElement::TargetCardDefinition() const {
    for (const CardDefinition* definition : TargetCardDefinitions()) {
        if (definition) {
            return definition;
        }
    }
    return nullptr;
}

std::string TaskPanelSecondLevelElement::TargetBurgerName() const {
    // Trimming comes first, so a target name made only of blanks also falls back to the title.
    std::string name = engine::Trimmed(targetBurgerName);
    return name.empty() ? engine::Trimmed(secondLevelTitle) : name;
}

// Callable on a const task because both target fields are mutable. With single target A, an empty
// list becomes {A}, while a list {B} stays {B} and A is dropped. Clearing the single field makes
// later calls return at once.
void TaskPanelSecondLevelElement::MigrateLegacyTarget() const {
    if (!targetCardDefinition) {
        return;
    }
    if (targetCardDefinitions.empty()) {
        targetCardDefinitions.push_back(targetCardDefinition);
    }
    targetCardDefinition = nullptr;
}

TaskPanelSecondLevelElement TaskPanelSecondLevelElement::CreateRuntime(std::string title, std::string taskContent,
                                                                       std::string id,
                                                                       TaskPanelCompletionCondition condition,
                                                                       int amount) {
    TaskPanelSecondLevelElement task;
    task.secondLevelTitle = std::move(title);
    task.content = std::move(taskContent);
    task.taskId = std::move(id);
    task.completionCondition = condition;
    // An amount of 0 or -3 is stored as 1. Authored amounts don't pass through here, which is why
    // RequiredAmount() applies the same floor on reading.
    task.requiredAmount = amount < 1 ? 1 : amount;
    return task;
}

void TaskPanelSecondLevelElement::DeclareFields(engine::FieldList<TaskPanelSecondLevelElement>& fields) {
    fields.Add("secondLevelTitle", &TaskPanelSecondLevelElement::secondLevelTitle)
        .Add("content", &TaskPanelSecondLevelElement::content)
        .Add("taskId", &TaskPanelSecondLevelElement::taskId)
        .AddEnum("completionCondition", &TaskPanelSecondLevelElement::completionCondition,
                 TaskPanelCompletionConditionNames())
        .Add("targetCardDefinitions", &TaskPanelSecondLevelElement::targetCardDefinitions)
        .Add("targetCardDefinition", &TaskPanelSecondLevelElement::targetCardDefinition)
        .Add("targetBurgerName", &TaskPanelSecondLevelElement::targetBurgerName)
        .Add("requiredAmount", &TaskPanelSecondLevelElement::requiredAmount);
}

}  // namespace game
