/*
 * Reports the save manager's status in the state JSON and runs the save command, fetching the
 * manager anew on each call.
 */
#include "game/save/SaveReport.h"

#include <nlohmann/json.hpp>

#include "game/save/SaveGameManager.h"

namespace game {

void SaveReport::Write(engine::Scene&, nlohmann::json& state) {
    SaveGameManager* manager = SaveGameManager::Instance();
    if (!manager) {
        // The member is present even without a manager, as null.
        state["save"] = nullptr;
        return;
    }
    state["save"] = {{"files", manager->SaveFolderFiles()},
                     {"lastWriteTime", manager->LastWriteTime()},
                     {"restored", manager->HasLoadedSave()},
                     {"unusableNotice", manager->UnusableSaveNotice()}};
}

std::string SaveReport::SaveCommand(const std::vector<std::string>& words) {
    if (!words.empty()) {
        return "save takes no arguments";
    }
    SaveGameManager* manager = SaveGameManager::Instance();
    if (!manager) {
        return "not saved: the scene has no save manager";
    }
    // Empty means success, so a refusal is prefixed to stay non-empty whatever the manager's
    // reason holds.
    return manager->SaveNow(true) ? std::string() : "not saved: " + manager->LastSaveRefusal();
}

}  // namespace game
