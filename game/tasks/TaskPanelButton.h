#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "game/common/ButtonBinding.h"

namespace game {

class TaskPanel;

// A task button: its button shows or hides the task panel.
class TaskPanelButton : public engine::Component {
public:
    engine::Ref<TaskPanel> taskPanel;

    static void DeclareFields(engine::FieldList<TaskPanelButton>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonBinding binding;
};

}  // namespace game
