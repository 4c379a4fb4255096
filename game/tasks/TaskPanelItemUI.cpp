/*
 * Shows one task group: a title with its progress and, beneath it, a set of task lines that can be
 * folded away. Bind replaces the previous lines, makes new ones from the prefab and sets the
 * counts; later count changes come through SetTaskProgress, which also decides when the group
 * opens or folds by itself. It does so through SetExpanded, which hides the lines without
 * destroying them.
 */
#include "game/tasks/TaskPanelItemUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"
#include "game/tasks/TaskPanelSecondLevelItemUI.h"
#include "game/tasks/TaskUiCleanup.h"

namespace game {

void TaskPanelItemUI::DeclareFields(engine::FieldList<TaskPanelItemUI>& fields) {
    fields.Add("firstLevelTitleText", &TaskPanelItemUI::firstLevelTitleText)
        .Add("expandCollapseButton", &TaskPanelItemUI::expandCollapseButton)
        .Add("expandCollapseButtonImage", &TaskPanelItemUI::expandCollapseButtonImage)
        .Add("expandedByDefault", &TaskPanelItemUI::expandedByDefault)
        .Add("expandedButtonSprite", &TaskPanelItemUI::expandedButtonSprite)
        .Add("collapsedButtonSprite", &TaskPanelItemUI::collapsedButtonSprite)
        .Add("secondLevelItemPrefab", &TaskPanelItemUI::secondLevelItemPrefab)
        .Add("secondLevelContentRoot", &TaskPanelItemUI::secondLevelContentRoot)
        .Add("clearPlaceholderChildrenOnFirstBind", &TaskPanelItemUI::clearPlaceholderChildrenOnFirstBind);
}

void TaskPanelItemUI::Awake() {
    toggleBinding.Bind(expandCollapseButton.Get(), [this] { ToggleExpanded(); });
}

void TaskPanelItemUI::OnDestroy() {
    toggleBinding.Unbind();
}

void TaskPanelItemUI::Bind(const TaskPanelElement* element, int completedCount, int totalCount) {
    DestroyLines();
    // Placeholders are cleared on the first bind only, and before MakeLines, whose new lines would
    // otherwise be removed too. Later binds rely on DestroyLines.
    if (!hasBoundOnce) {
        hasBoundOnce = true;
        if (clearPlaceholderChildrenOnFirstBind && secondLevelContentRoot) {
            DeactivateAndDestroyChildren(secondLevelContentRoot->GetTransform());
        }
    }
    firstLevelElement = element;
    if (!element) {
        if (engine::Text* title = firstLevelTitleText.Get()) {
            title->SetText("");
        }
        return;
    }
    MakeLines();
    SetTaskProgress(completedCount, totalCount, true, false);
}

void TaskPanelItemUI::Bind(const TaskPanelElement* element) {
    int total = element ? static_cast<int>(element->SecondLevelElements().size()) : 0;
    Bind(element, 0, total);
}

void TaskPanelItemUI::MakeLines() {
    if (!secondLevelItemPrefab) {
        engine::Log::Error(MissingLinePrefabError, this);
        return;
    }
    if (!secondLevelContentRoot) {
        engine::Log::Error(MissingLineRootError, this);
        return;
    }
    int position = 0;
    for (const TaskPanelSecondLevelElement& task : firstLevelElement->SecondLevelElements()) {
        ++position;
        engine::GameObject& line =
            secondLevelItemPrefab->Instantiate(GetScene(), {}, {}, &secondLevelContentRoot->GetTransform());
        line.SetName("Second Level Item " + std::to_string(position));
        if (auto* item = line.GetComponent<TaskPanelSecondLevelItemUI>()) {
            item->Bind(&task);
            spawnedSecondLevelItems.push_back(item);
        }
    }
}

void TaskPanelItemUI::SetTaskProgress(int completedCount, int totalCount, bool applyDefaultExpansion,
                                      bool collapseWhenCompleted) {
    if (!firstLevelElement) {
        return;
    }
    // std::clamp needs a lower bound no greater than the upper, so a negative total becomes 0
    // first. (5, 3) then gives 3 of 3, and (2, -1) gives 0 of 0.
    int total = std::max(totalCount, 0);
    int completed = std::clamp(completedCount, 0, total);
    if (engine::Text* title = firstLevelTitleText.Get()) {
        title->SetText(
            engine::FormatText(ProgressFormat, {firstLevelElement->FirstLevelTitle(),
                                                static_cast<double>(completed), static_cast<double>(total)}));
    }
    // An empty group has 0 >= 0, so the second test keeps it from counting as finished.
    bool allDone = completed >= total && totalCount > 0;
    // On a bind the default decides, except that a finished group starts folded: with
    // expandedByDefault set, 1 of 3 opens and 3 of 3 doesn't. Without that flag this method can
    // only fold a group, never open it.
    if (applyDefaultExpansion) {
        SetExpanded(expandedByDefault && !allDone);
    } else if (collapseWhenCompleted && allDone && isExpanded) {
        SetExpanded(false);
    }
}

void TaskPanelItemUI::SetExpanded(bool expanded) {
    isExpanded = expanded;
    if (engine::RectTransform* root = secondLevelContentRoot.Get()) {
        // Inactive lines stay in spawnedSecondLevelItems, so folding loses no line and opening
        // needs no rebuild.
        root->Owner().SetActive(expanded);
    }
    if (engine::Image* image = expandCollapseButtonImage.Get()) {
        image->sprite = expanded ? expandedButtonSprite : collapsedButtonSprite;
    }
}

void TaskPanelItemUI::Clear() {
    // With no element SetTaskProgress returns early, so it can't write a title again until the
    // next Bind.
    firstLevelElement = nullptr;
    if (engine::Text* title = firstLevelTitleText.Get()) {
        title->SetText("");
    }
    DestroyLines();
}

void TaskPanelItemUI::DestroyLines() {
    for (TaskPanelSecondLevelItemUI* item : spawnedSecondLevelItems) {
        DeactivateAndDestroy(item->Owner());
    }
    spawnedSecondLevelItems.clear();
}

}  // namespace game
