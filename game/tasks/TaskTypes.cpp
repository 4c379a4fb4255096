#include "game/tasks/TaskTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskPanelConfig.h"

namespace game {

void TaskTypes::Register() {
    engine::AssetTypes::Register<TaskPanelConfig>("TaskPanelConfig");
    engine::ComponentTypes::Register<TaskManager>("TaskManager");
}

}  // namespace game
