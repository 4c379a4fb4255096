/*
 * Draws one task line and keeps its title, colours, strike line and hover texts in step with the
 * bound task. Binding stores the task, subscribes to the final goal if the task is that goal, and
 * resets the line to open. Completion only marks the strike line's layout as outdated; LateUpdate
 * then measures the label and places the line. The final goal's texts come from its manager until
 * it is unlocked, so the unlock event refreshes the title and an open hover panel.
 */
#include "game/tasks/TaskPanelSecondLevelItemUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextAnchor.h"
#include "game/orders/HoverInfoPanel.h"

namespace game {

void TaskPanelSecondLevelItemUI::DeclareFields(engine::FieldList<TaskPanelSecondLevelItemUI>& fields) {
    fields.Add("secondLevelTitleText", &TaskPanelSecondLevelItemUI::secondLevelTitleText)
        .Add("completedTextColor", &TaskPanelSecondLevelItemUI::completedTextColor)
        .Add("strikeLineOffset", &TaskPanelSecondLevelItemUI::strikeLineOffset)
        .Add("strikeLineThickness", &TaskPanelSecondLevelItemUI::strikeLineThickness)
        .AtLeast(0)
        .Add("strikeLineHorizontalPadding", &TaskPanelSecondLevelItemUI::strikeLineHorizontalPadding);
}

void TaskPanelSecondLevelItemUI::Awake() {
    CaptureIncompleteVisual();
    EnsureStrikeLine();
    if (engine::Text* label = secondLevelTitleText.Get()) {
        // The label has to catch the pointer for the hover texts to appear.
        label->raycastTarget = true;
    }
}

// The title is refreshed as well, since an unlock that happened while the line was disabled raised
// no callback here.
void TaskPanelSecondLevelItemUI::OnEnable() {
    SubscribeFinalGoal();
    RefreshTitle();
}

void TaskPanelSecondLevelItemUI::OnDisable() {
    UnsubscribeFinalGoal();
    HideHover();
}

// Does nothing when the wanted manager is already the followed one, so repeated calls from Bind
// and OnEnable never subscribe twice. A task that isn't the final goal wants none, which drops the
// earlier subscription.
void TaskPanelSecondLevelItemUI::SubscribeFinalGoal() {
    FinalBurgerOrderManager* goal = IsFinalGoal() ? FinalBurgerOrderManager::Instance() : nullptr;
    if (goal == subscribedFinalOrderManager.Get()) {
        return;
    }
    UnsubscribeFinalGoal();
    subscribedFinalOrderManager = goal;
    if (goal) {
        // The callback captures this component, so it must be removed before the component goes
        // away; OnDisable does that.
        unlockedHandle = goal->FinalOrderUnlocked.Subscribe([this] {
            RefreshTitle();
            if (isPointerInside) {
                ShowHover();
            }
        });
    }
}

void TaskPanelSecondLevelItemUI::UnsubscribeFinalGoal() {
    if (FinalBurgerOrderManager* goal = subscribedFinalOrderManager.Get()) {
        goal->FinalOrderUnlocked.Unsubscribe(unlockedHandle);
    }
    subscribedFinalOrderManager = nullptr;
}

// Takes the label's authored colour and boldness once. It has to run before the first recolouring,
// otherwise the completed colour would be remembered as the open one; Bind and SetCompleted
// therefore call it too, in case they run before Awake.
void TaskPanelSecondLevelItemUI::CaptureIncompleteVisual() {
    engine::Text* label = secondLevelTitleText.Get();
    if (hasCapturedIncompleteVisual || !label) {
        return;
    }
    incompleteTextColor = label->color;
    incompleteBold = label->Bold();
    hasCapturedIncompleteVisual = true;
}

void TaskPanelSecondLevelItemUI::EnsureStrikeLine() {
    engine::Text* label = secondLevelTitleText.Get();
    if (strikeLineRect || !label) {
        return;
    }
    engine::GameObject& line = GetScene().CreateObject(StrikeLineName, &label->GetTransform());
    engine::Vec2 pivot = label->Owner().GetComponent<engine::RectTransform>()->Pivot();
    strikeLineRect = &line.AddComponent<engine::RectTransform>([pivot](engine::RectTransform& rect) {
        // Both anchors sit on the label's own pivot, so the line keeps the size set on it instead
        // of stretching with the label.
        rect.SetAnchorMin(pivot);
        rect.SetAnchorMax(pivot);
        rect.SetPivot({0.5f, 0.5f});
    });
    strikeLineImage = &line.AddComponent<engine::Image>([this](engine::Image& image) {
        // Keeps the drawn line from taking the pointer away from the label beneath it.
        image.raycastTarget = false;
        image.color = completedTextColor;
    });
    line.SetActive(false);
}

// Keeps the pointer, not a copy, so the task must outlive this line or be replaced by another
// Bind. The element is set before subscribing because IsFinalGoal() reads it. Passing null empties
// the title.
void TaskPanelSecondLevelItemUI::Bind(const TaskPanelSecondLevelElement* task) {
    CaptureIncompleteVisual();
    element = task;
    SubscribeFinalGoal();
    RefreshTitle();
    SetCompleted(false);
    if (isPointerInside) {
        ShowHover();
    }
}

bool TaskPanelSecondLevelItemUI::IsFinalGoal() const {
    return element && element->CompletionCondition() == TaskPanelCompletionCondition::FinalBurgerOrderCompleted;
}

void TaskPanelSecondLevelItemUI::RefreshTitle() {
    engine::Text* label = secondLevelTitleText.Get();
    if (!label) {
        return;
    }
    const FinalBurgerOrderManager* goal = FinalBurgerOrderManager::Instance();
    if (!element) {
        label->SetText("");
    } else if (IsFinalGoal() && !(goal && goal->IsUnlocked())) {
        label->SetText(goal ? goal->CurrentTaskTitle() : LockedTitle);
    } else {
        label->SetText(element->SecondLevelTitle());
    }
    // A new title can have another width, so a visible strike line must be measured again.
    if (isCompleted) {
        strikeLineLayoutDirty = true;
    }
}

void TaskPanelSecondLevelItemUI::SetCompleted(bool completed) {
    CaptureIncompleteVisual();
    isCompleted = completed;
    if (engine::Text* label = secondLevelTitleText.Get()) {
        label->color = completed ? completedTextColor : incompleteTextColor;
        // Boldness is the captured one in both states; completion changes only the colour and the
        // strike line.
        label->SetBold(incompleteBold);
    }
    if (engine::Image* image = strikeLineImage.Get()) {
        image->color = completedTextColor;
        image->Owner().SetActive(completed);
    }
    if (completed) {
        strikeLineLayoutDirty = true;
    }
    if (isPointerInside) {
        ShowHover();
    }
}

void TaskPanelSecondLevelItemUI::LateUpdate() {
    if (strikeLineLayoutDirty && isCompleted) {
        // Cleared before the layout runs, because the layout may set it again to ask for another
        // pass.
        strikeLineLayoutDirty = false;
        LayOutStrikeLine();
    }
}

void TaskPanelSecondLevelItemUI::LayOutStrikeLine() {
    engine::Text* label = secondLevelTitleText.Get();
    engine::RectTransform* line = strikeLineRect.Get();
    auto* labelRect = label ? label->Owner().GetComponent<engine::RectTransform>() : nullptr;
    if (!line || !labelRect) {
        return;
    }
    // The text block is limited to the label's rectangle, then placed inside it by the alignment
    // fractions. With rect.x 0, a width of 200 and text 80 wide, a fraction of 0.5 gives a centre
    // at 120 * 0.5 + 40 = 100, and a fraction of 0 gives 40.
    engine::Rect rect = labelRect->GetRect();
    float width = std::min(label->PreferredWidth(), rect.width);
    float height = std::min(label->PreferredHeight(), rect.height);
    float across = engine::AnchorFraction(label->alignment, 0);
    float down = engine::AnchorFraction(label->alignment, 1);
    engine::Vec2 centre{rect.x + (rect.width - width) * across + width * 0.5f,
                        rect.YMax() - (rect.height - height) * down - height * 0.5f};
    // Padding counts at both ends: a width of 80 with padding 5 gives 90. A large negative padding
    // stops at 0.
    engine::Vec2 size{std::max(0.0f, width + 2.0f * strikeLineHorizontalPadding), strikeLineThickness};
    // A changed size asks for one more pass in the next LateUpdate; the passes end once two in a
    // row agree on the size.
    if (size.x != line->SizeDelta().x || size.y != line->SizeDelta().y) {
        strikeLineLayoutDirty = true;
    }
    line->SetSizeDelta(size);
    line->SetAnchoredPosition(centre + strikeLineOffset);
}

void TaskPanelSecondLevelItemUI::ShowHover() {
    HoverInfoPanel* hover = HoverInfoPanel::Instance();
    if (!hover || !element) {
        return;
    }
    const FinalBurgerOrderManager* goal = FinalBurgerOrderManager::Instance();
    if (IsFinalGoal() && !goal) {
        hover->Show(this, LockedTitle, LockedHoverDescription);
    } else if (IsFinalGoal()) {
        // Unlocking switches only the title to the task's own; the description comes from the
        // manager in both states.
        hover->Show(this, goal->IsUnlocked() ? element->SecondLevelTitle() : goal->CurrentHoverTitle(),
                    goal->CurrentHoverDescription());
    } else {
        hover->Show(this, element->SecondLevelTitle(), element->Content());
    }
}

void TaskPanelSecondLevelItemUI::HideHover() {
    if (HoverInfoPanel* hover = HoverInfoPanel::Instance()) {
        hover->Hide(this);
    }
}

void TaskPanelSecondLevelItemUI::OnPointerEnter(const engine::PointerEventData&) {
    isPointerInside = true;
    ShowHover();
}

void TaskPanelSecondLevelItemUI::OnPointerExit(const engine::PointerEventData&) {
    isPointerInside = false;
    HideHover();
}

}  // namespace game
