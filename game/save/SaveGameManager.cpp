#include "game/save/SaveGameManager.h"

#include <chrono>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/data/LoadedAssets.h"
#include "game/cards/CameraController.h"
#include "game/common/SingleInstance.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/day/SceneCardCounter.h"
#include "game/flow/GameSceneManager.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/save/SaveJson.h"
#include "game/save/SavedCardTable.h"
#include "game/technology/TechnologyManager.h"

namespace game {

namespace {

// 100-nanosecond intervals from 1 January of year 1 to the Unix epoch.
constexpr std::int64_t UnixEpochTicks = 621355968000000000LL;

std::string SceneNameOf(engine::Scene& scene) {
    return scene.Service<engine::LoadedAssets>().sceneName;
}

// The state text of a record: compact, without its time of writing.
std::string StateText(GameSaveData data) {
    data.savedAtUtcTicks = 0;
    return SaveJson::Write(data, false);
}

}  // namespace

void SaveGameManager::DeclareFields(engine::FieldList<SaveGameManager>& fields) {
    fields.Add("autoSaveInterval", &SaveGameManager::autoSaveInterval)
        .Add("loadSaveOnSceneStart", &SaveGameManager::loadSaveOnSceneStart)
        .Add("saveFileName", &SaveGameManager::saveFileName)
        .Add("restoredCardRoot", &SaveGameManager::restoredCardRoot)
        .Add("additionalCardDefinitions", &SaveGameManager::additionalCardDefinitions)
        .Add("unreadableSaveNotice", &SaveGameManager::unreadableSaveNotice);
}

SaveFileStore SaveGameManager::Store() const {
    return SaveFileStore(GetScene().Service<engine::Application>().persistentDataPath,
                         SaveFileStore::SafeFileName(saveFileName, DefaultSaveFileName));
}

bool SaveGameManager::HasSaveFile() const {
    SaveFileStore store = Store();
    return !store.Folder().empty() && store.HasMainFile();
}

std::string SaveGameManager::SavePath() const {
    return Store().MainPath();
}

std::vector<std::string> SaveGameManager::SaveFolderFiles() const {
    SaveFileStore store = Store();
    return store.Folder().empty() ? std::vector<std::string>{} : store.Files();
}

void SaveGameManager::Awake() {
    if (!ClaimSingleInstance(instance, *this, "SaveGameManager")) {
        return;
    }
    BuildDefinitionRegistry();
    if (!loadSaveOnSceneStart) {
        return;
    }
    std::optional<GameSaveData> data = TryReadSaveFile(true);
    if (IsUsable(data, true)) {
        pendingLoadData = std::move(data);
        if (auto* orders = GetScene().FindObjectOfType<CustomerOrderPanelManager>()) {
            orders->UseExternalOrderControl();
        }
    }
}

void SaveGameManager::Start() {
    if (pendingLoadData) {
        RestoreGame(*pendingLoadData);
        pendingLoadData.reset();
    }
    nextAutoSaveTime = GetScene().GetTime().UnscaledTime() + std::max(autoSaveInterval, 0.1f);
}

void SaveGameManager::Update() {
    if (pendingForcedSave && SaveNow(true)) {
        pendingForcedSave = false;
    }
    double now = GetScene().GetTime().UnscaledTime();
    if (isRestoring || now < nextAutoSaveTime) {
        return;
    }
    nextAutoSaveTime = now + std::max(autoSaveInterval, 0.1f);
    auto* flow = GetScene().FindObjectOfType<GameSceneManager>();
    if (!flow || flow->HasGameStarted()) {
        SaveNow(false);
    }
}

void SaveGameManager::OnEnable() {
    engine::Application& application = GetScene().Service<engine::Application>();
    pauseSubscription = application.pauseChanged.Subscribe([this](bool paused) {
        if (paused && CanWriteCurrentGame()) {
            SaveNow(true);
        }
    });
    quitSubscription = application.quitting.Subscribe([this] {
        if (CanWriteCurrentGame()) {
            SaveNow(true);
        }
    });
}

void SaveGameManager::OnDisable() {
    engine::Application& application = GetScene().Service<engine::Application>();
    application.pauseChanged.Unsubscribe(pauseSubscription);
    application.quitting.Unsubscribe(quitSubscription);
}

void SaveGameManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

bool SaveGameManager::CanWriteCurrentGame() const {
    if (!IsActiveAndEnabled() || isRestoring || writesStopped || Store().Folder().empty()) {
        return false;
    }
    auto* flow = GetScene().FindObjectOfType<GameSceneManager>();
    return !flow || flow->HasGameStarted();
}

bool SaveGameManager::CanContinueGame() {
    if (hasLoadedSave || pendingLoadData) {
        return true;
    }
    BuildDefinitionRegistry();
    return IsUsable(TryReadSaveFile(false), false);
}

bool SaveGameManager::SaveNow(bool forceWrite) {
    if (isRestoring || !CanWriteCurrentGame()) {
        lastSaveRefusal = writesStopped ? "the save was deleted for a new game" : "the game has not started";
        return false;
    }
    BuildDefinitionRegistry();
    GameSaveData data;
    if (!CaptureGame(forceWrite, data)) {
        return false;
    }
    std::string state = StateText(data);
    if (!forceWrite && state == lastCapturedStateJson) {
        lastSaveRefusal.clear();
        return true;
    }
    data.savedAtUtcTicks = UtcTicksNow();
    std::string indented = SaveJson::Write(data, true);
    std::string error;
    if (!Store().Write(indented, error)) {
        engine::Log::Error("[SaveGameManager] 写入存档失败：" + error, this);
        lastSaveRefusal = error;
        return false;
    }
    lastWrittenJson = std::move(indented);
    lastCapturedStateJson = std::move(state);
    lastSaveRefusal.clear();
    lastWriteTime =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return true;
}

bool SaveGameManager::LoadNow() {
    BuildDefinitionRegistry();
    std::optional<GameSaveData> data = TryReadSaveFile(true);
    return IsUsable(data, true) && RestoreGame(*data);
}

void SaveGameManager::DeleteSaveFile() {
    Store().DeleteAll();
    lastWrittenJson.clear();
    lastCapturedStateJson.clear();
    hasLoadedSave = false;
    pendingForcedSave = false;
    writesStopped = true;
}

void SaveGameManager::BuildDefinitionRegistry() {
    definitionsById.clear();
    auto add = [this](const CardDefinition* definition) {
        if (!definition || engine::IsBlank(definition->SaveId())) {
            return;
        }
        auto [at, inserted] = definitionsById.emplace(definition->SaveId(), definition);
        if (!inserted && at->second != definition) {
            engine::Log::Error("[SaveGameManager] CardDefinition Save Id 重复：" + definition->SaveId(),
                               this);
        }
    };
    if (const engine::AssetRegistry* assets = GetScene().Service<engine::LoadedAssets>().registry) {
        for (const CardDefinition* definition : assets->All<CardDefinition>()) {
            add(definition);
        }
    }
    for (const CardDefinition* definition : additionalCardDefinitions) {
        add(definition);
    }
}

const CardDefinition* SaveGameManager::ResolveDefinition(const std::string& saveId) const {
    auto found = definitionsById.find(saveId);
    return found == definitionsById.end() ? nullptr : found->second;
}

std::optional<GameSaveData> SaveGameManager::TryReadSaveFile(bool quarantineUnreadable) {
    SaveFileStore store = Store();
    if (store.Folder().empty()) {
        return std::nullopt;
    }
    bool anyFile = false;
    for (bool backup : {false, true}) {
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(backup ? store.BackupPath() : store.MainPath(), ignored)) {
            continue;
        }
        anyFile = true;
        std::string text;
        std::string error;
        GameSaveData data;
        if (store.Read(backup, text, error) && SaveJson::Read(text, data, error) && data.saveVersion > 0) {
            unusableSaveNotice.clear();
            lastWrittenJson = text;
            lastCapturedStateJson = StateText(data);
            return data;
        }
        if (error.empty()) {
            error = "saveVersion " + std::to_string(data.saveVersion);
        }
        engine::Log::Warning("[SaveGameManager] 读取存档失败，尝试备用文件：" + error, this);
        if (quarantineUnreadable) {
            store.SetAside(backup);
        }
    }
    if (anyFile) {
        unusableSaveNotice = unreadableSaveNotice;
    }
    return std::nullopt;
}

bool SaveGameManager::IsUsable(const std::optional<GameSaveData>& data, bool log) const {
    auto refuse = [&](const std::string& message, const engine::Object* context) {
        if (log) {
            engine::Log::Warning(message, context ? context : this);
        }
        return false;
    };
    if (!data || data->saveVersion != GameSaveData::CurrentSaveVersion) {
        return refuse("[SaveGameManager] 存档不存在或版本无效，不能继续游戏。", nullptr);
    }
    std::string scene = SceneNameOf(GetScene());
    if (!engine::IsBlank(data->sceneName) && data->sceneName != scene) {
        return refuse("[SaveGameManager] 存档属于其他场景，不能继续游戏。", nullptr);
    }
    for (const CardSaveData& card : data->cards) {
        const CardDefinition* definition = ResolveDefinition(card.definitionId);
        if (!definition) {
            return refuse("[SaveGameManager] 存档无效：找不到 CardDefinition，Save Id：" + card.definitionId,
                          nullptr);
        }
        if (!definition->CardPrefab()) {
            return refuse("[SaveGameManager] 存档无效：CardDefinition“" + definition->DisplayName() +
                              "”没有配置 Card Prefab，Save Id：" + card.definitionId,
                          nullptr);
        }
    }
    return true;
}

bool SaveGameManager::CaptureGame(bool includeMovingCards, GameSaveData& data) {
    engine::Scene& scene = GetScene();
    data.sceneName = SceneNameOf(scene);
    data.savedAtUtcTicks = UtcTicksNow();
    const CardDraggable* offending = nullptr;
    switch (SavedCardTable::Capture(includeMovingCards, data.cards, offending)) {
        case SavedCardTable::CaptureResult::Captured:
            break;
        case SavedCardTable::CaptureResult::CardsMoving:
            lastSaveRefusal = "cards are moving";
            return false;
        case SavedCardTable::CaptureResult::CardWithoutSaveId:
            engine::Log::Warning("[SaveGameManager] 有卡牌缺少 CardDefinition 或 Save Id，本次不保存。",
                                 offending);
            lastSaveRefusal = "a card has no save id";
            return false;
    }
    if (auto* orders = scene.FindObjectOfType<CustomerOrderPanelManager>()) {
        data.orders = orders->CaptureSaveData();
    }
    if (auto* technologies = scene.FindObjectOfType<TechnologyManager>()) {
        data.technologies = technologies->CaptureSaveData();
    }
    if (MoonYearProgressBar* clock = MoonYearProgressBar::Instance()) {
        data.moonYear = clock->CaptureSaveData();
    }
    if (auto* flow = scene.FindObjectOfType<GameSceneManager>()) {
        data.gameScene = flow->CaptureSaveData();
    }
    if (auto* camera = scene.FindObjectOfType<CameraController>()) {
        data.camera = camera->CaptureSaveData();
    }
    return true;
}

bool SaveGameManager::RestoreGame(const GameSaveData& data) {
    if (data.saveVersion >= 2) {
        engine::Log::Error("[SaveGameManager] 存档版本高于当前游戏版本。", this);
        return false;
    }
    engine::Scene& scene = GetScene();
    if (!engine::IsBlank(data.sceneName) && data.sceneName != SceneNameOf(scene)) {
        engine::Log::Warning("[SaveGameManager] 存档不属于当前场景，已跳过加载。", this);
        return false;
    }
    isRestoring = true;
    BuildDefinitionRegistry();
    CardDefinitionResolver resolve = [this](const std::string& id) { return ResolveDefinition(id); };
    if (MoonYearProgressBar* clock = MoonYearProgressBar::Instance()) {
        clock->RestoreSaveData(data.moonYear);
    }
    if (auto* technologies = scene.FindObjectOfType<TechnologyManager>()) {
        technologies->RestoreSaveData(&data.technologies);
    }
    SavedCardTable::Restore(scene, data.cards, resolve, restoredCardRoot.Get(), this);
    if (auto* orders = scene.FindObjectOfType<CustomerOrderPanelManager>()) {
        orders->RestoreSaveData(data.orders, resolve);
    }
    RefreshCardCounter();
    if (auto* flow = scene.FindObjectOfType<GameSceneManager>()) {
        flow->RestoreSaveData(data.gameScene);
    }
    if (auto* camera = scene.FindObjectOfType<CameraController>()) {
        camera->RestoreSaveData(data.camera);
    }
    RefreshCardCounter();
    hasLoadedSave = true;
    lastWrittenJson = SaveJson::Write(data, true);
    lastCapturedStateJson = StateText(data);
    isRestoring = false;
    return true;
}

void SaveGameManager::RefreshCardCounter() {
    if (SceneCardCounter* counter = SceneCardCounter::Instance()) {
        counter->RefreshCounts();
    }
}

std::int64_t SaveGameManager::UtcTicksNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

}  // namespace game
