#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "game/cards/CardDefinition.h"
#include "game/save/GameSaveData.h"
#include "game/save/SaveFileStore.h"
#include "game/save/SaveWriter.h"
#include "game/save/SceneLookup.h"

namespace game {

class CameraController;
class CustomerOrderPanelManager;
class DayEndManager;
class GameSceneManager;
class TechnologyManager;

// Writes the game to the save file and reads it back. It autosaves about once a second when something
// changed, saves unconditionally when the program pauses or quits and when the game flow asks, writes
// through a flushed temporary file with a backup of the previous save, and on scene start restores a
// usable save, handing every subsystem its record in a fixed order. An autosave captures the game on
// its frame and leaves the text and the file to the writer's thread; every other save, a load, a quit
// and a look at the folder first wait for that write to be complete.
class SaveGameManager : public engine::Component {
public:
    static constexpr const char* DefaultSaveFileName = "quillmoor_save.json";

    float autoSaveInterval = 1.0f;
    bool loadSaveOnSceneStart = true;
    std::string saveFileName = DefaultSaveFileName;
    engine::Ref<engine::GameObject> restoredCardRoot;
    std::vector<const CardDefinition*> additionalCardDefinitions;
    // The pack templates a save may hold, known by their ids; a pack on the table is named after its
    // template's id.
    std::vector<const engine::Prefab*> cardPackPrefabs;

    static void DeclareFields(engine::FieldList<SaveGameManager>& fields);
    static SaveGameManager* Instance() { return instance; }
    int ExecutionPriority() const override { return -1000; }

    bool HasLoadedSave() const { return hasLoadedSave; }
    bool HasSaveFile();
    std::string SavePath() const;
    // Whether a save was restored, is waiting to be, or the file holds a usable one.
    bool CanContinueGame();
    // Captures the game and writes it when it changed (always when `forceWrite`), waiting for the file
    // to be complete; false when nothing could be written, with the reason in LastSaveRefusal. A write
    // still under way (an autosave's) is finished first.
    bool SaveNow(bool forceWrite);
    // Waits for the autosave's write under way, if any, and reports it; whether it was written (true
    // when none was under way).
    bool FinishWrite();
    // Whether an autosave's write was handed to the writer and not reported yet.
    bool IsWriting() const { return writer.IsBusy(); }
    // Reads the save file and restores it into this scene.
    bool LoadNow();
    // Removes the save and its companions; nothing more is written until the scene is built again.
    void DeleteSaveFile();

    // Why the last SaveNow wrote nothing (empty after a write or an unchanged game).
    const std::string& LastSaveRefusal() const { return lastSaveRefusal; }
    // The player-facing line for a save that exists but cannot be continued; empty otherwise.
    const std::string& UnusableSaveNotice() const { return unusableSaveNotice; }
    // Unix time, in seconds, of the last write in this scene; 0 before any.
    double LastWriteTime();
    // The files in the save folder.
    std::vector<std::string> SaveFolderFiles();

    // Shown on the start menu when a save exists but can be read neither from the file nor its backup.
    std::string unreadableSaveNotice = "存档已损坏，无法继续，只能开始新游戏（损坏的文件已保留）。";

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    SaveFileStore Store() const;
    bool CanWriteCurrentGame();
    // The game as it is now, ready to write, or nothing: when it cannot be saved (the reason in
    // lastSaveRefusal) or, unless `forceWrite`, when it is as last written (lastSaveRefusal empty).
    bool TakeSnapshot(bool forceWrite, GameSaveData& data);
    // Takes a finished write's outcome in: logs a failure, remembers what the file now holds.
    bool Report(SaveWriter::Outcome outcome);
    void BuildDefinitionRegistry();
    const CardDefinition* ResolveDefinition(const std::string& saveId) const;
    const engine::Prefab* ResolvePackTemplate(const std::string& prefabId) const;
    void CapturePacksAndShops(GameSaveData& data);
    void RestorePacks(const std::vector<CardPackSaveData>& packs);
    void RestoreShops(const std::vector<ShopSaveData>& shops);
    std::optional<GameSaveData> TryReadSaveFile(bool quarantineUnreadable);
    bool IsUsable(const std::optional<GameSaveData>& data, bool log) const;
    bool CaptureGame(bool includeMovingCards, GameSaveData& data);
    bool RestoreGame(const GameSaveData& data);
    static void RefreshCardCounter();
    static std::int64_t UtcTicksNow();

    static inline SaveGameManager* instance = nullptr;
    std::map<std::string, const CardDefinition*> definitionsById;
    std::optional<GameSaveData> pendingLoadData;
    // The state last written or read, without its time of writing: the autosave's change test compares
    // records rather than their text, which is the same test without writing the text every second.
    std::optional<GameSaveData> lastCapturedState;
    std::string lastSaveRefusal;
    std::string unusableSaveNotice;
    double nextAutoSaveTime = 0.0;
    double lastWriteTime = 0.0;
    bool isRestoring = false;
    bool hasLoadedSave = false;
    bool writesStopped = false;
    SceneLookup<GameSceneManager> gameScene;
    SceneLookup<CustomerOrderPanelManager> orderPanel;
    SceneLookup<TechnologyManager> technologyTree;
    SceneLookup<DayEndManager> dayEnd;
    SceneLookup<CameraController> tableCamera;
    SaveWriter writer;
    engine::Event<bool>::Handle pauseSubscription = 0;
    engine::Event<>::Handle quitSubscription = 0;
};

}  // namespace game
