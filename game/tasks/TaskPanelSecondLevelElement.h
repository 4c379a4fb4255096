#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldList.h"
#include "game/cards/CardDefinition.h"
#include "game/tasks/TaskPanelCompletionCondition.h"

namespace game {

// One task of the task list: its texts, identifier, completion condition and targets.
struct TaskPanelSecondLevelElement {
    std::string secondLevelTitle;
    std::string content;
    std::string taskId;
    TaskPanelCompletionCondition completionCondition = TaskPanelCompletionCondition::Manual;
    // The single-target form is older content; every read folds it into the list first.
    mutable std::vector<const CardDefinition*> targetCardDefinitions;
    mutable const CardDefinition* targetCardDefinition = nullptr;
    std::string targetBurgerName;
    int requiredAmount = 1;

    const std::string& SecondLevelTitle() const { return secondLevelTitle; }
    const std::string& Content() const { return content; }
    const std::string& TaskId() const { return taskId; }
    TaskPanelCompletionCondition CompletionCondition() const { return completionCondition; }
    // The target kinds, the single-target form included.
    const std::vector<const CardDefinition*>& TargetCardDefinitions() const;
    // The first set target kind, or none.
    const CardDefinition* TargetCardDefinition() const;
    // The burger this task names: the target name, else the title; both trimmed.
    std::string TargetBurgerName() const;
    // How many times the condition must be met, at least once.
    int RequiredAmount() const { return requiredAmount < 1 ? 1 : requiredAmount; }
    // Folds the single target into the list (unless the list already holds one) and clears it.
    void MigrateLegacyTarget() const;

    // A task made in code; the amount is raised to 1.
    static TaskPanelSecondLevelElement CreateRuntime(std::string title, std::string taskContent, std::string id,
                                                     TaskPanelCompletionCondition condition, int amount);

    // The settings content authors for each task.
    static void DeclareFields(engine::FieldList<TaskPanelSecondLevelElement>& fields);
};

}  // namespace game
