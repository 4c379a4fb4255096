#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/ButtonBinding.h"
#include "game/tasks/TaskPanelElement.h"

namespace game {

class TaskPanelSecondLevelItemUI;

// One group of the task panel: its title with the progress, a button that folds its task lines away
// and back, and the lines themselves.
class TaskPanelItemUI : public engine::Component {
public:
    engine::Ref<engine::Text> firstLevelTitleText;
    engine::Ref<engine::Button> expandCollapseButton;
    engine::Ref<engine::Image> expandCollapseButtonImage;
    bool expandedByDefault = true;
    std::string expandedButtonSprite;
    std::string collapsedButtonSprite;
    const engine::Prefab* secondLevelItemPrefab = nullptr;
    engine::Ref<engine::RectTransform> secondLevelContentRoot;
    bool clearPlaceholderChildrenOnFirstBind = true;

    static constexpr const char* ProgressFormat = "{0}（{1}/{2}）";
    static constexpr const char* MissingLinePrefabError = "TaskPanelItemUI 尚未指定 Second Level Item Prefab。";
    static constexpr const char* MissingLineRootError = "TaskPanelItemUI 尚未指定 Second Level Content Root。";

    static void DeclareFields(engine::FieldList<TaskPanelItemUI>& fields);

    // Shows the group with its lines and progress, expanded as by default.
    void Bind(const TaskPanelElement* firstLevelElement, int completedCount, int totalCount);
    // Shows the group with none of its tasks completed.
    void Bind(const TaskPanelElement* firstLevelElement);
    // Writes the progress into the title; may apply the default expansion or fold a finished group.
    void SetTaskProgress(int completedCount, int totalCount, bool applyDefaultExpansion, bool collapseWhenCompleted);
    void SetExpanded(bool expanded);
    void ToggleExpanded() { SetExpanded(!isExpanded); }
    // Forgets the group and removes its lines.
    void Clear();
    const TaskPanelElement* FirstLevelElement() const { return firstLevelElement; }
    const std::vector<TaskPanelSecondLevelItemUI*>& SpawnedSecondLevelItems() const { return spawnedSecondLevelItems; }
    bool IsExpanded() const { return isExpanded; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DestroyLines();
    void MakeLines();

    ButtonBinding toggleBinding;
    std::vector<TaskPanelSecondLevelItemUI*> spawnedSecondLevelItems;
    bool hasBoundOnce = false;
    bool isExpanded = false;
    const TaskPanelElement* firstLevelElement = nullptr;
};

}  // namespace game
