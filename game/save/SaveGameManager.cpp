/*
 * Gathers the state of a scene's subsystems into one GameSaveData record and hands such a record
 * back to them. On the way out a record passes through TakeSnapshot, then SaveWriter, then Report;
 * on the way in it passes through TryReadSaveFile, IsUsable and RestoreGame. Awake does the
 * reading and checking and Start the restoring. lastCapturedState ties both directions together as
 * the baseline for the autosave's change test, while isRestoring and writesStopped hold back
 * saves. FinishWrite has to come before anything that looks at the files, because an autosave may
 * still be writing them.
 */
#include "game/save/SaveGameManager.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/data/LoadedAssets.h"
#include "game/cards/CameraController.h"
#include "game/common/SingleInstance.h"
#include "game/day/DayEndManager.h"
#include "game/day/FinalBurgerOrderManager.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/day/SceneCardCounter.h"
#include "game/flow/GameSceneManager.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/packs/CardPackSpawner.h"
#include "game/packs/ShopArea.h"
#include "game/save/SaveJson.h"
#include "game/save/SavedCardTable.h"
#include "game/tasks/TaskManager.h"
#include "game/technology/TechnologyManager.h"
#include "game/tasks/BeginnerTutorialManager.h"

namespace game {

namespace {

// 100-nanosecond intervals from 1 January of year 1 to the Unix epoch.
constexpr std::int64_t UnixEpochTicks = 621355968000000000LL;

std::string SceneNameOf(engine::Scene& scene) {
    return scene.Service<engine::LoadedAssets>().sceneName;
}

// A template's id from an object's name: trimmed, without a trailing "(Clone)".
std::string NormalisedTemplateId(const std::string& name) {
    std::string id = engine::Trimmed(name);
    constexpr std::string_view Clone = "(Clone)";
    // The size test comes first because the subtraction would wrap round for a shorter name. "Pack
    // A (Clone)" has 14 characters, so the first 7 are kept and trimmed to "Pack A". One suffix is
    // removed, not a chain of them.
    if (id.size() >= Clone.size() && id.compare(id.size() - Clone.size(), Clone.size(), Clone) == 0) {
        id = engine::Trimmed(id.substr(0, id.size() - Clone.size()));
    }
    return id;
}

// A record without its time of writing.
GameSaveData StateOf(GameSaveData data) {
    // With the time zeroed here and in TakeSnapshot, two records of the same game compare equal
    // however far apart they were taken.
    data.savedAtUtcTicks = 0;
    return data;
}

}  // namespace

void SaveGameManager::DeclareFields(engine::FieldList<SaveGameManager>& fields) {
    fields.Add("autoSaveInterval", &SaveGameManager::autoSaveInterval).AtLeast(0.1)
        .Add("loadSaveOnSceneStart", &SaveGameManager::loadSaveOnSceneStart)
        .Add("saveFileName", &SaveGameManager::saveFileName)
        .Add("restoredCardRoot", &SaveGameManager::restoredCardRoot)
        .Add("additionalCardDefinitions", &SaveGameManager::additionalCardDefinitions)
        .Add("cardPackPrefabs", &SaveGameManager::cardPackPrefabs)
        .Add("unreadableSaveNotice", &SaveGameManager::unreadableSaveNotice);
}

// Built anew on each call, so it follows the current value of saveFileName. The setting is cut to
// its last path component before it is joined to the data folder.
SaveFileStore SaveGameManager::Store() const {
    return SaveFileStore(GetScene().Service<engine::Application>().persistentDataPath,
                         SaveFileStore::SafeFileName(saveFileName, DefaultSaveFileName));
}

bool SaveGameManager::HasSaveFile() {
    FinishWrite();
    SaveFileStore store = Store();
    // Without the folder test an empty data path would make the main path "/quillmoor_save.json",
    // at the root of the file system.
    return !store.Folder().empty() && store.HasMainFile();
}

std::string SaveGameManager::SavePath() const {
    return Store().MainPath();
}

double SaveGameManager::LastWriteTime() {
    // lastWriteTime changes only in Report, so a pending write has to be collected before the
    // value is read.
    FinishWrite();
    return lastWriteTime;
}

std::vector<std::string> SaveGameManager::SaveFolderFiles() {
    FinishWrite();
    SaveFileStore store = Store();
    return store.Folder().empty() ? std::vector<std::string>{} : store.Files();
}

void SaveGameManager::Awake() {
    // An instance that fails to claim the slot stops here, before it reads or moves any file.
    if (!ClaimSingleInstance(instance, *this, "SaveGameManager")) {
        return;
    }
    // IsUsable looks up card ids in this registry, so it must be filled before the record is
    // checked.
    BuildDefinitionRegistry();
    if (!loadSaveOnSceneStart) {
        return;
    }
    std::optional<GameSaveData> data = TryReadSaveFile(true);
    if (data && IsUsable(data, true)) {
        // The record is only kept here and applied in Start. The order panel is switched to
        // external control just when there is a record to restore, so a new game leaves it as it
        // was.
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
    // The floor of 0.1 seconds is applied again here and in Update, so an interval set below it
    // from code cannot make the autosave run on every frame.
    nextAutoSaveTime = GetScene().GetTime().UnscaledTime() + std::max(autoSaveInterval, 0.1f);
}

void SaveGameManager::Update() {
    // Collecting comes before the busy test below, so a write that has ended does not hold up an
    // autosave that is due on this frame.
    if (writer.IsFinished()) {
        FinishWrite();
    }
    double now = GetScene().GetTime().UnscaledTime();
    // While a write is under way the autosave waits for it, then captures the game as it is by then.
    if (isRestoring || writer.IsBusy() || now < nextAutoSaveTime) {
        return;
    }
    // The timer moves on before the attempt. A snapshot refused because cards are moving is
    // therefore tried again one interval later, not on the next frame: with an interval of 1.0 and
    // now at 12.3, at 13.3.
    nextAutoSaveTime = now + std::max(autoSaveInterval, 0.1f);
    GameSceneManager* flow = gameScene.Find(GetScene());
    GameSaveData data;
    // A scene without a GameSceneManager counts as started. Passing false makes an unchanged game,
    // or one with cards in motion, skip this autosave.
    if ((!flow || flow->HasGameStarted()) && TakeSnapshot(false, data)) {
        writer.Start(Store(), std::move(data));
    }
}

void SaveGameManager::OnEnable() {
    engine::Application& application = GetScene().Service<engine::Application>();
    pauseSubscription = application.pauseChanged.Subscribe([this](bool paused) {
        // Testing here first keeps a pause before the game has started from overwriting
        // lastSaveRefusal. The forced save skips the change test and asks for moving cards to be
        // included, since there may be no later chance to save.
        if (paused && CanWriteCurrentGame()) {
            SaveNow(true);
        }
    });
    quitSubscription = application.quitting.Subscribe([this] {
        // Stands outside the condition so that an autosave under way is completed even when the
        // current game may not be written.
        FinishWrite();
        if (CanWriteCurrentGame()) {
            SaveNow(true);
        }
    });
}

// Both handlers capture this, so they must be removed before the component goes away. The pending
// write is collected first, while its outcome can still be reported.
void SaveGameManager::OnDisable() {
    FinishWrite();
    engine::Application& application = GetScene().Service<engine::Application>();
    application.pauseChanged.Unsubscribe(pauseSubscription);
    application.quitting.Unsubscribe(quitSubscription);
}

void SaveGameManager::OnDestroy() {
    // A duplicate that never held the slot must not clear the pointer to the instance that does.
    if (instance == this) {
        instance = nullptr;
    }
}

// The common gate for autosaves, pause, quit and explicit saves. An empty data path is refused
// because the store would otherwise build paths at the root.
bool SaveGameManager::CanWriteCurrentGame() {
    if (!IsActiveAndEnabled() || isRestoring || writesStopped ||
        GetScene().Service<engine::Application>().persistentDataPath.empty()) {
        return false;
    }
    GameSceneManager* flow = gameScene.Find(GetScene());
    return !flow || flow->HasGameStarted();
}

bool SaveGameManager::CanContinueGame() {
    if (hasLoadedSave || pendingLoadData) {
        return true;
    }
    BuildDefinitionRegistry();
    // Merely asking must not change the save folder, so unreadable files stay where they are and
    // IsUsable logs no refusal. The read still updates lastCapturedState and the notice for an
    // unusable save.
    return IsUsable(TryReadSaveFile(false), false);
}

bool SaveGameManager::SaveNow(bool forceWrite) {
    // Report has to update lastCapturedState first, or the change test would compare with the
    // state before the autosave still under way.
    FinishWrite();
    GameSaveData data;
    if (!TakeSnapshot(forceWrite, data)) {
        // An unchanged game clears the refusal and so counts as success, while the refusals in
        // TakeSnapshot and CaptureGame set a text and give false.
        return lastSaveRefusal.empty();
    }
    return Report(SaveWriter::Write(Store(), std::move(data)));
}

bool SaveGameManager::FinishWrite() {
    // With nothing under way the first operand is true and Collect is not called.
    return !writer.IsBusy() || Report(writer.Collect());
}

bool SaveGameManager::TakeSnapshot(bool forceWrite, GameSaveData& data) {
    if (isRestoring || !CanWriteCurrentGame()) {
        lastSaveRefusal = writesStopped ? "the save was deleted for a new game" : "the game has not started";
        return false;
    }
    BuildDefinitionRegistry();
    if (!CaptureGame(forceWrite, data)) {
        return false;
    }
    // CaptureGame has stamped the current time, which would make every record differ from the
    // baseline. It is zeroed for the comparison and set again once the record is known to be
    // needed.
    data.savedAtUtcTicks = 0;
    if (!forceWrite && lastCapturedState && *lastCapturedState == data) {
        lastSaveRefusal.clear();
        return false;
    }
    data.savedAtUtcTicks = UtcTicksNow();
    return true;
}

bool SaveGameManager::Report(SaveWriter::Outcome outcome) {
    if (!outcome.written) {
        engine::Log::Error("[SaveGameManager] 写入存档失败：" + outcome.error, this);
        lastSaveRefusal = outcome.error;
        // lastCapturedState stays as it was, so the next autosave still sees the game as changed
        // and tries again.
        return false;
    }
    lastCapturedState = StateOf(std::move(outcome.data));
    lastSaveRefusal.clear();
    lastWriteTime = outcome.writtenAt;
    return true;
}

bool SaveGameManager::LoadNow() {
    BuildDefinitionRegistry();
    std::optional<GameSaveData> data = TryReadSaveFile(true);
    // The order matters: IsUsable refuses an empty optional, so the dereference is reached only
    // with a record.
    return IsUsable(data, true) && RestoreGame(*data);
}

void SaveGameManager::DeleteSaveFile() {
    // A write still under way could otherwise put the file back after it was deleted.
    FinishWrite();
    Store().DeleteAll();
    lastCapturedState.reset();
    // Makes CanContinueGame look at the disk again unless a record is still pending. No method
    // here sets writesStopped back to false, so this component refuses saves from now on.
    hasLoadedSave = false;
    writesStopped = true;
}

void SaveGameManager::BuildDefinitionRegistry() {
    definitionsById.clear();
    auto add = [this](const CardDefinition* definition) {
        if (!definition || engine::IsBlank(definition->SaveId())) {
            return;
        }
        // emplace keeps the first definition for an id, so registry assets win over
        // additionalCardDefinitions. The same definition listed twice passes silently; two
        // different ones under one id are logged as an error.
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

const engine::Prefab* SaveGameManager::ResolvePackTemplate(const std::string& prefabId) const {
    // Applies the same normalising as the capture, so an id carrying a "(Clone)" suffix still
    // finds its template. A blank id matches nothing.
    std::string id = NormalisedTemplateId(prefabId);
    for (const engine::Prefab* prefab : cardPackPrefabs) {
        if (prefab && !id.empty() && prefab->Id() == id) {
            return prefab;
        }
    }
    return nullptr;
}

void SaveGameManager::CapturePacksAndShops(GameSaveData& data) {
    const engine::Scene* scene = &GetScene();
    std::vector<CardPackSpawner*> packs = CardPackSpawner::EnabledPacks();
    // The order of records is part of what the change test compares, so packs are put in a fixed
    // order by instance id; otherwise a reshuffled list would look like a changed game. Shops are
    // sorted by shopId for the same reason.
    std::sort(packs.begin(), packs.end(), [](const CardPackSpawner* a, const CardPackSpawner* b) {
        return a->Owner().InstanceId() < b->Owner().InstanceId();
    });
    for (CardPackSpawner* pack : packs) {
        // The list is not tied to one scene, so packs elsewhere are left out. Packs that are also
        // CardDraggable are skipped here and in RestorePacks; the two tests must stay alike, or a
        // restore would remove packs that no record brings back.
        if (&pack->GetScene() == scene && !pack->Owner().GetComponent<CardDraggable>()) {
            CardPackSaveData record = pack->CaptureSaveData();
            // The object's name is the only link to its template. A pack renamed to something else
            // would be saved under an id that IsUsable cannot resolve, and the whole save would be
            // refused.
            record.prefabId = NormalisedTemplateId(pack->Owner().Name());
            data.cardPacks.push_back(std::move(record));
        }
    }
    for (ShopArea* shop : ShopArea::AllShops()) {
        if (&shop->GetScene() == scene && !shop->IsDestroyed()) {
            data.shops.push_back(shop->CaptureSaveData());
        }
    }
    std::sort(data.shops.begin(), data.shops.end(),
              [](const ShopSaveData& a, const ShopSaveData& b) { return a.shopId < b.shopId; });
}

void SaveGameManager::RestorePacks(const std::vector<CardPackSaveData>& packs) {
    engine::Scene& scene = GetScene();
    for (CardPackSpawner* pack : scene.FindObjectsOfType<CardPackSpawner>(true)) {
        if (!pack->Owner().GetComponent<CardDraggable>()) {
            pack->Owner().SetActive(false);
            scene.Destroy(pack->Owner());
        }
    }
    for (const CardPackSaveData& record : packs) {
        const engine::Prefab* prefab = ResolvePackTemplate(record.prefabId);
        if (!prefab) {
            engine::Log::Warning("[SaveGameManager] 找不到卡包预制体：" + record.prefabId, this);
            // One unknown template costs only its own pack here, but Awake and LoadNow have
            // already run IsUsable, which refuses a record with such a pack.
            continue;
        }
        engine::GameObject& object = prefab->Instantiate(scene, record.position, record.rotation);
        // Gives the object the bare template id as its name, which the next capture reads back as
        // prefabId.
        object.SetName(prefab->Id());
        if (auto* spawner = object.GetComponent<CardPackSpawner>()) {
            spawner->RestoreSaveData(record);
        }
    }
}

void SaveGameManager::RestoreShops(const std::vector<ShopSaveData>& shops) {
    for (ShopArea* shop : GetScene().FindObjectsOfType<ShopArea>(true)) {
        // Matching is by id, not position. A shop without a record keeps its present state, and a
        // record without a shop is ignored.
        auto saved = std::find_if(shops.begin(), shops.end(), [&](const ShopSaveData& record) {
            return record.shopId == shop->SaveId();
        });
        if (saved != shops.end()) {
            shop->RestoreSaveData(*saved);
        }
    }
}

std::optional<GameSaveData> SaveGameManager::TryReadSaveFile(bool quarantineUnreadable) {
    FinishWrite();
    SaveFileStore store = Store();
    if (store.Folder().empty()) {
        return std::nullopt;
    }
    bool anyFile = false;
    // The main file is tried first and the backup only when the main one is missing or fails.
    for (bool backup : {false, true}) {
        if (!store.HasFile(backup)) {
            continue;
        }
        anyFile = true;
        // Declared inside the loop so that a main file parsed halfway leaves no fields behind in
        // the record read from the backup.
        std::string text;
        std::string error;
        GameSaveData data;
        if (store.Read(backup, text, error) && SaveJson::Read(text, data, error) && data.saveVersion > 0) {
            unusableSaveNotice.clear();
            // What was read becomes the baseline, so the first autosave after a load writes only
            // if the game differs from it. Any positive version is returned; the exact version is
            // judged in IsUsable.
            lastCapturedState = StateOf(data);
            return data;
        }
        // Covers a file that was read and parsed but failed the version test: a version of 0 is
        // logged as "saveVersion 0".
        if (error.empty()) {
            error = "saveVersion " + std::to_string(data.saveVersion);
        }
        engine::Log::Warning("[SaveGameManager] 读取存档失败，尝试备用文件：" + error, this);
        if (quarantineUnreadable) {
            // Once a bad main file has been moved away, the next Write finds no main file and
            // skips its backup step, so the damaged text does not replace the backup.
            store.SetAside(backup);
        }
    }
    // With neither file present there is simply no save, and the notice is not set.
    if (anyFile) {
        unusableSaveNotice = unreadableSaveNotice;
    }
    return std::nullopt;
}

// Checks the whole record before anything in the scene is touched: a single card or pack that
// cannot be resolved refuses it all, rather than leaving a table with pieces missing. Callers must
// have built the definition registry first.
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
    // A blank scene name is accepted as belonging to this scene, here and in RestoreGame.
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
    for (const CardPackSaveData& pack : data->cardPacks) {
        if (!ResolvePackTemplate(pack.prefabId)) {
            return refuse("[SaveGameManager] 存档无效：找不到卡包预制体：" + pack.prefabId, nullptr);
        }
    }
    return true;
}

bool SaveGameManager::CaptureGame(bool includeMovingCards, GameSaveData& data) {
    engine::Scene& scene = GetScene();
    data.sceneName = SceneNameOf(scene);
    data.savedAtUtcTicks = UtcTicksNow();
    const CardDraggable* offending = nullptr;
    // Cards come first because this is the step that can refuse the capture. Both refusals set
    // lastSaveRefusal, which SaveNow relies on for its result, and the partly filled record is
    // dropped by the callers.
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
    CapturePacksAndShops(data);
    // Each subsystem is optional: when one is absent from the scene, its part of the record keeps
    // its default value.
    if (CustomerOrderPanelManager* orders = orderPanel.Find(scene)) {
        data.orders = orders->CaptureSaveData();
    }
    if (TechnologyManager* technologies = technologyTree.Find(scene)) {
        data.technologies = technologies->CaptureSaveData();
    }
    if (MoonYearProgressBar* clock = MoonYearProgressBar::Instance()) {
        data.moonYear = clock->CaptureSaveData();
    }
    if (DayEndManager* ending = dayEnd.Find(scene)) {
        data.dayEnd = ending->CaptureSaveData();
    }
    if (TaskManager* tasks = TaskManager::Instance()) {
        data.tasks = tasks->CaptureSaveData();
    }
    if (FinalBurgerOrderManager* goal = FinalBurgerOrderManager::Instance()) {
        data.finalBurgerOrder = goal->CaptureSaveData();
    }
    if (GameSceneManager* flow = gameScene.Find(scene)) {
        data.gameScene = flow->CaptureSaveData();
    }
    if (CameraController* camera = tableCamera.Find(scene)) {
        data.camera = camera->CaptureSaveData();
    }
    if (BeginnerTutorialManager* tutorial = BeginnerTutorialManager::Instance()) {
        data.beginnerTutorial = tutorial->CaptureSaveData();
    }
    return true;
}

bool SaveGameManager::RestoreGame(const GameSaveData& data) {
    // Versions from 2 upwards are refused, and so is a record from another scene, before
    // isRestoring is set or any object changes.
    if (data.saveVersion >= 2) {
        engine::Log::Error("[SaveGameManager] 存档版本高于当前游戏版本。", this);
        return false;
    }
    engine::Scene& scene = GetScene();
    if (!engine::IsBlank(data.sceneName) && data.sceneName != SceneNameOf(scene)) {
        engine::Log::Warning("[SaveGameManager] 存档不属于当前场景，已跳过加载。", this);
        return false;
    }
    // While this is set, Update and CanWriteCurrentGame hold back saves, so a half-restored scene
    // cannot overwrite the file. Both early returns lie above it, so they cannot leave it set.
    isRestoring = true;
    BuildDefinitionRegistry();
    // The resolver reads definitionsById through this, which is why the registry is rebuilt just
    // before it is used for the cards and orders.
    CardDefinitionResolver resolve = [this](const std::string& id) { return ResolveDefinition(id); };
    if (MoonYearProgressBar* clock = MoonYearProgressBar::Instance()) {
        clock->RestoreSaveData(data.moonYear);
    }
    if (auto* technologies = scene.FindObjectOfType<TechnologyManager>()) {
        technologies->RestoreSaveData(&data.technologies);
    }
    SavedCardTable::Restore(scene, data.cards, resolve, restoredCardRoot.Get(), this);
    RestorePacks(data.cardPacks);
    RestoreShops(data.shops);
    if (auto* orders = scene.FindObjectOfType<CustomerOrderPanelManager>()) {
        orders->RestoreSaveData(data.orders, resolve);
    }
    if (BeginnerTutorialManager* tutorial = BeginnerTutorialManager::Instance()) {
        tutorial->RestoreSaveData(data.beginnerTutorial);
    }
    // The cards and packs have just been replaced, so the counts are refreshed before the next
    // subsystems take their records. They are refreshed once more after the last one.
    RefreshCardCounter();
    if (FinalBurgerOrderManager* goal = FinalBurgerOrderManager::Instance()) {
        goal->RestoreSaveData(data.finalBurgerOrder);
    }
    if (auto* flow = scene.FindObjectOfType<GameSceneManager>()) {
        flow->RestoreSaveData(data.gameScene);
    }
    if (auto* camera = scene.FindObjectOfType<CameraController>()) {
        camera->RestoreSaveData(data.camera);
    }
    if (auto* dayEnd = scene.FindObjectOfType<DayEndManager>()) {
        dayEnd->RestoreSaveData(data.dayEnd);
    }
    if (TaskManager* tasks = TaskManager::Instance()) {
        tasks->RestoreSaveData(&data.tasks);
    }
    RefreshCardCounter();
    hasLoadedSave = true;
    // The restored record becomes the baseline, so an untouched game is not written straight back.
    lastCapturedState = StateOf(data);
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
    // Nanoseconds divided by 100 give ticks. One second after the Unix epoch is 1000000000 ns, or
    // 10000000 ticks, which makes 621355968010000000 in all.
    return UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

}  // namespace game
