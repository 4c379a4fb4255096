/*
 * Ties the button on its own object to the task panel for as long as this component is enabled.
 */
#include "game/tasks/TaskPanelButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/tasks/TaskPanel.h"

namespace game {

void TaskPanelButton::DeclareFields(engine::FieldList<TaskPanelButton>& fields) {
    fields.Add("taskPanel", &TaskPanelButton::taskPanel);
}

void TaskPanelButton::OnEnable() {
    binding.Bind(Owner().GetComponent<engine::Button>(), [this] {
        // Read at click time; an empty reference makes the click do nothing.
        if (TaskPanel* panel = taskPanel.Get()) {
            panel->TogglePanel();
        }
    });
}

void TaskPanelButton::OnDisable() {
    binding.Unbind();
}

}  // namespace game
