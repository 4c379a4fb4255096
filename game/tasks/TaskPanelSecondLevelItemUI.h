#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/Event.h"
#include "game/day/FinalBurgerOrderManager.h"
#include "game/tasks/TaskPanelSecondLevelElement.h"

namespace game {

// One task's line in the task panel: its title, greyed and struck through by a drawn line once the task
// is completed, and its texts in the hover panel while the pointer is over it.
class TaskPanelSecondLevelItemUI : public engine::Component,
                                   public engine::IPointerEnterHandler,
                                   public engine::IPointerExitHandler {
public:
    engine::Ref<engine::Text> secondLevelTitleText;
    engine::Color completedTextColor{145.0f / 255.0f, 145.0f / 255.0f, 145.0f / 255.0f, 1.0f};
    engine::Vec2 strikeLineOffset;
    float strikeLineThickness = 2.0f;
    float strikeLineHorizontalPadding = 0.0f;

    static constexpr const char* StrikeLineName = "CompletionStrikeLine";
    static constexpr const char* LockedTitle = "？？？？";
    static constexpr const char* LockedHoverDescription = "仓库容量达到40以解锁最终目标";

    static void DeclareFields(engine::FieldList<TaskPanelSecondLevelItemUI>& fields);

    // Shows the task, not completed.
    void Bind(const TaskPanelSecondLevelElement* element);
    // Greys and strikes the line through, or shows it as open.
    void SetCompleted(bool completed);
    const TaskPanelSecondLevelElement* Element() const { return element; }
    bool IsCompleted() const { return isCompleted; }
    // The task's longer text; empty without a task.
    std::string Content() const { return element ? element->Content() : std::string(); }
    // The drawn line; none until the label exists.
    engine::RectTransform* StrikeLine() const { return strikeLineRect.Get(); }

    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void CaptureIncompleteVisual();
    void EnsureStrikeLine();
    void RefreshTitle();
    void ShowHover();
    void HideHover();
    void LayOutStrikeLine();
    bool IsFinalGoal() const;
    // Follows the final goal's unlock while the task is the final goal's.
    void SubscribeFinalGoal();
    void UnsubscribeFinalGoal();

    engine::Color incompleteTextColor;
    bool incompleteBold = false;
    bool hasCapturedIncompleteVisual = false;
    engine::Ref<engine::RectTransform> strikeLineRect;
    engine::Ref<engine::Image> strikeLineImage;
    bool strikeLineLayoutDirty = false;
    bool isPointerInside = false;
    const TaskPanelSecondLevelElement* element = nullptr;
    bool isCompleted = false;
    engine::Ref<FinalBurgerOrderManager> subscribedFinalOrderManager;
    engine::Event<>::Handle unlockedHandle = 0;
};

}  // namespace game
