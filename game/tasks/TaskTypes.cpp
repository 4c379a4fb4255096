/*
 * Ties the task types to the names content uses for them. The config is registered as an asset
 * type, the others as component types. The strings are separate from the class names, so renaming
 * a class leaves content working, while changing a string breaks content that uses it.
 */
#include "game/tasks/TaskTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/tasks/BeginnerTutorialManager.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskPanel.h"
#include "game/tasks/TaskPanelButton.h"
#include "game/tasks/TaskPanelConfig.h"
#include "game/tasks/TaskPanelItemUI.h"
#include "game/tasks/TaskPanelSecondLevelItemUI.h"

namespace game {

void TaskTypes::Register() {
    engine::AssetTypes::Register<TaskPanelConfig>("TaskPanelConfig");
    engine::ComponentTypes::Register<TaskManager>("TaskManager");
    engine::ComponentTypes::Register<TaskPanel>("TaskPanel");
    engine::ComponentTypes::Register<TaskPanelItemUI>("TaskPanelItemUI");
    engine::ComponentTypes::Register<TaskPanelSecondLevelItemUI>("TaskPanelSecondLevelItemUI");
    engine::ComponentTypes::Register<TaskPanelButton>("TaskPanelButton");
    engine::ComponentTypes::Register<BeginnerTutorialManager>("BeginnerTutorialManager");
}

}  // namespace game
