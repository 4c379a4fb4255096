/*
 * Releases a pack's cards one by one and destroys the pack after the last. ReleaseCard checks the
 * state and the settings, picks an entry and a landing place, creates the card and starts a flight
 * that reports back on landing. An entry can be picked only if it is unlocked and has somewhere to
 * land. Random mode draws afresh each time, while the bag modes work through a shuffled list with
 * a cursor. The bag, the cursor, the released count and the last landing point survive saving;
 * cards in flight are not counted in the save.
 */
#include "game/packs/CardPackSpawner.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Renderer.h"
#include "game/audio/CardAudioManager.h"
#include "game/cards/CardFlight.h"
#include "game/cards/CardLanding.h"
#include "game/technology/TechnologyLevels.h"

namespace game {

using engine::Vec3;

namespace {

const std::string LogPrefix = "CardPackSpawner：";

// The index is printed as it is, counted from 0, so it matches the position in the list.
std::string EntryPrefix(std::size_t index) {
    return LogPrefix + "Card Entries 的第 " + std::to_string(index) + " 项";
}

}  // namespace

// A limit applies to the field added just before it, so the two must stay together when fields are
// moved or inserted.
void CardPackSpawner::DeclareFields(engine::FieldList<CardPackSpawner>& fields) {
    fields
        .AddEnum("generationMode", &CardPackSpawner::generationMode,
                 {"Random", "CycleRandom", "TripleBagRandom"})
        .Add("cardEntries", &CardPackSpawner::cardEntries)
        .Add("cardPrefabs", &CardPackSpawner::cardPrefabs)
        .Add("spawnPoint", &CardPackSpawner::spawnPoint)
        .Add("landingPoints", &CardPackSpawner::landingPoints)
        .Add("avoidSamePoint", &CardPackSpawner::avoidSamePoint)
        .Add("preferExistingSameCard", &CardPackSpawner::preferExistingSameCard)
        .Add("sameCardSearchCenter", &CardPackSpawner::sameCardSearchCenter)
        .Add("sameCardSearchRadius", &CardPackSpawner::sameCardSearchRadius)
        .AtLeast(0)
        .Add("flyDuration", &CardPackSpawner::flyDuration)
        .AtLeast(0.01)
        .Add("flyHeight", &CardPackSpawner::flyHeight)
        .AtLeast(0)
        .Add("startScale", &CardPackSpawner::startScale)
        .Between(0.01, 1)
        .Add("scaleOvershoot", &CardPackSpawner::scaleOvershoot)
        .AtLeast(0)
        .Add("flyingSortingOrder", &CardPackSpawner::flyingSortingOrder)
        .Add("maximumGeneratedCardCount", &CardPackSpawner::maximumGeneratedCardCount)
        .AtLeast(1)
        .Add("waitForLanding", &CardPackSpawner::waitForLanding)
        .Add("exhaustedEffectPrefab", &CardPackSpawner::exhaustedEffectPrefab)
        .Add("exhaustedEffectSpawnPoint", &CardPackSpawner::exhaustedEffectSpawnPoint)
        .Add("exhaustedEffectLifetime", &CardPackSpawner::exhaustedEffectLifetime)
        .AtLeast(0.1);
}

void CardPackSpawner::Awake() {
    // A plain prefab list is turned into entries without a technology condition, in the same
    // order. It is used only when no entries are set; otherwise the entries win and the prefab
    // list is ignored.
    if (cardEntries.empty() && !cardPrefabs.empty()) {
        for (const engine::Prefab* prefab : cardPrefabs) {
            cardEntries.emplace_back(prefab);
        }
        cardPrefabs.clear();
    }
}

void CardPackSpawner::OnEnable() {
    enabledPacks.Add(this, enabledSlot);
}

void CardPackSpawner::OnDisable() {
    enabledPacks.Remove(enabledSlot);
}

int CardPackSpawner::RemainingCardCount() const {
    // The floor matters when the limit is below the count: 7 released with a limit of 5 gives 0,
    // not -2.
    return std::max(0, maximumGeneratedCardCount - generatedCardCount);
}

// With waitForLanding set, a release is refused while a card of this pack is in the air; without
// it, several can fly at once.
bool CardPackSpawner::CanReleaseCard() const {
    return !isExhausted && generatedCardCount < maximumGeneratedCardCount &&
           (!waitForLanding || activeFlyingCardCount <= 0);
}

// Anything incomplete counts as locked: no prefab, a condition without a technology, or a scene
// without TechnologyLevels. The level test is inclusive, so an entry that requires level 2 is
// locked at level 1 and unlocked at level 2.
bool CardPackSpawner::IsEntryUnlocked(const CardPackSpawnEntry& entry, engine::Scene& scene) {
    if (!entry.CardPrefab()) {
        return false;
    }
    if (!entry.RequiresTechnology()) {
        return true;
    }
    const TechnologyLevels* manager = scene.FindObjectOfType<TechnologyLevels>();
    return entry.RequiredTechnology() && manager &&
           manager->GetLevel(entry.RequiredTechnology()) >= entry.RequiredLevel();
}

// Reads the names from the prefabs' settings, so no card is created in the scene. Entries without
// a usable name are left out, while locked ones keep their line as question marks. Entries are not
// merged, so two of the same kind give two lines.
std::string CardPackSpawner::DescribeEntries(const std::vector<CardPackSpawnEntry>& entries,
                                             engine::Scene& scene) {
    std::string text = ContentsHeading;
    for (const CardPackSpawnEntry& entry : entries) {
        std::unique_ptr<CardDraggable> card =
            entry.CardPrefab() ? entry.CardPrefab()->RootComponentSettings<CardDraggable>() : nullptr;
        if (!card || !card->Definition() || engine::IsBlank(card->Definition()->DisplayName())) {
            continue;
        }
        text += "\n\u3000" +
                (IsEntryUnlocked(entry, scene) ? card->Definition()->DisplayName() : std::string("????"));
    }
    return text;
}

// Logs the first problem found and stops there. ReleaseCard runs it before choosing anything, and
// the code after it dereferences the entry prefabs and the spawn point without testing them again.
bool CardPackSpawner::CheckReferences() const {
    auto fail = [this](const std::string& message) {
        engine::Log::Error(message, this);
        return false;
    };
    if (cardEntries.empty()) {
        return fail(LogPrefix + "没有设置 Card Entries。");
    }
    bool needsTechnology = false;
    for (std::size_t i = 0; i < cardEntries.size(); ++i) {
        const CardPackSpawnEntry& entry = cardEntries[i];
        if (!entry.CardPrefab()) {
            return fail(EntryPrefix(i) + "没有设置 Card Prefab。");
        }
        if (!entry.CardPrefab()->RootComponentSettings<engine::BoxCollider2D>()) {
            return fail(EntryPrefix(i) + "的根物体没有 BoxCollider2D，无法检查落点范围。");
        }
        if (!entry.CardPrefab()->RootComponentSettings<CardDraggable>()) {
            return fail(EntryPrefix(i) + "没有根物体 CardDraggable，无法独立执行生成动画。");
        }
        if (entry.RequiresTechnology() && !entry.RequiredTechnology()) {
            return fail(EntryPrefix(i) + "开启了 Require Technology，但没有设置 Required Technology。");
        }
        needsTechnology = needsTechnology || entry.RequiresTechnology();
    }
    // Looked up once after the loop, and only if some entry needs it, so packs without technology
    // conditions work in a scene that has no TechnologyLevels.
    if (needsTechnology && !GetScene().FindObjectOfType<TechnologyLevels>()) {
        return fail(LogPrefix + "存在需要科技解锁的卡牌，但没有找到 TechnologyManager。");
    }
    if (!spawnPoint) {
        return fail(LogPrefix + "没有设置 Spawn Point。");
    }
    if (landingPoints.empty()) {
        return fail(LogPrefix + "没有设置 Landing Points。");
    }
    for (std::size_t i = 0; i < landingPoints.size(); ++i) {
        if (!landingPoints[i]) {
            return fail(LogPrefix + "Landing Points 的第 " + std::to_string(i) + " 项为空。");
        }
    }
    return true;
}

void CardPackSpawner::ReleaseCard() {
    if (!CanReleaseCard() || !CheckReferences()) {
        return;
    }
    int entryIndex = -1;
    Vec3 landing;
    if (!TryGetValidSpawn(entryIndex, landing)) {
        engine::Log::Warning(LogPrefix + "当前没有同时满足科技要求和落点要求的卡牌，本次不生成卡牌。", this);
        return;
    }
    const engine::Prefab& cardTemplate = *cardEntries[static_cast<std::size_t>(entryIndex)].CardPrefab();
    // Counted before the card is created and taken back if that fails. A count left too high would
    // block a pack with waitForLanding for good.
    ++activeFlyingCardCount;
    Vec3 start = spawnPoint->GetTransform().Position();
    engine::GameObject& made = cardTemplate.Instantiate(GetScene(), start, engine::Quat::Identity());
    CardDraggable* card = made.GetComponent<CardDraggable>();
    if (!card) {
        activeFlyingCardCount = std::max(0, activeFlyingCardCount - 1);
        engine::Log::Error(LogPrefix + "生成的卡牌没有 CardDraggable，无法让卡牌独立完成飞行动画。", this);
        GetScene().Destroy(made);
        return;
    }
    // The count and the bag cursor move only once the card exists, so a failed release costs
    // neither a card from the limit nor a draw from the bag.
    ++generatedCardCount;
    if (generationMode != CardGenerationMode::Random) {
        ++bagRandomCursor;
    }
    StartFlight(*card, start, landing, cardTemplate.RootScale());
    if (generatedCardCount >= maximumGeneratedCardCount) {
        // Set before the pack is destroyed, so a further call in the meantime is refused. The last
        // card is still flying at this point and finishes without the pack.
        isExhausted = true;
        PlayExhaustedEffect();
        GetScene().Destroy(Owner());
    }
}

void CardPackSpawner::StartFlight(CardDraggable& card, Vec3 start, Vec3 target, Vec3 finalScale) {
    if (CardAudioManager* audio = CardAudioManager::Instance()) {
        audio->PlayCardPackRelease();
    }
    CardFlight::Settings flight{flyDuration, flyHeight, startScale, scaleOvershoot, flyingSortingOrder};
    // The flight can outlast the pack, as it does for the last card. The reference comes back
    // empty then and the landing report is skipped.
    engine::Ref<CardPackSpawner> self(this);
    CardFlight::Start(
        card, start, target, finalScale, flight,
        [](CardDraggable& landed) {
            // This callback captures nothing from the pack, so stacking and the landing sound also
            // work after the pack is gone. Stacking is tried first because its result decides
            // which sound is played.
            bool stacked = landed.TryStackAtCurrentPosition();
            if (CardAudioManager* audio = CardAudioManager::Instance()) {
                stacked ? audio->PlayHeap() : audio->PlayCardDown();
            }
        },
        [self] {
            if (CardPackSpawner* spawner = self.Get()) {
                spawner->OnCardLanded();
            }
        });
}

void CardPackSpawner::OnCardLanded() {
    // RestoreSaveData sets the count to 0, so a card already in the air at that moment would
    // otherwise take it to -1 on landing.
    activeFlyingCardCount = std::max(0, activeFlyingCardCount - 1);
}

void CardPackSpawner::PlayExhaustedEffect() {
    if (!exhaustedEffectPrefab) {
        engine::Log::Warning(LogPrefix + "没有指定 Exhausted Effect Prefab，卡包销毁时不会播放粒子特效。",
                             this);
        return;
    }
    // Falls back to the pack's own place, which is why the effect must be created before the pack
    // is destroyed.
    engine::Transform& at =
        exhaustedEffectSpawnPoint ? exhaustedEffectSpawnPoint->GetTransform() : GetTransform();
    engine::GameObject& effect = exhaustedEffectPrefab->Instantiate(GetScene(), at.Position(), at.Rotation());
    effect.SetActive(true);
    for (engine::ParticleBurst* burst : effect.GetComponentsInChildren<engine::ParticleBurst>()) {
        burst->Play();
    }
    engine::Scene& scene = GetScene();
    engine::Ref<engine::GameObject> copy(&effect);
    // The timer is tied to the effect and captures the scene instead of the pack, which is
    // destroyed right after this call. It runs on unscaled time, so a slowed or paused game does
    // not delay the removal, and the reference covers an effect that is already gone.
    scene.GetRoutines().AfterUnscaledSeconds(effect, std::max(0.1f, exhaustedEffectLifetime), [&scene, copy] {
        if (engine::GameObject* object = copy.Get()) {
            scene.Destroy(*object);
        }
    });
}

CardPackSaveData CardPackSpawner::CaptureSaveData() const {
    CardPackSaveData data;
    data.position = GetTransform().Position();
    data.rotation = GetTransform().Rotation();
    data.generatedCardCount = generatedCardCount;
    data.lastPointIndex = lastPointIndex;
    data.bagRandomCursor = bagRandomCursor;
    data.bagCopiesPerEntry = bagCopiesPerEntry;
    data.bagRandomPrefabIndices = bagRandomPrefabIndices;
    data.bagAvailablePrefabIndices = bagAvailablePrefabIndices;
    return data;
}

void CardPackSpawner::RestoreSaveData(const CardPackSaveData& data) {
    // At least one card is left after loading: with a limit of 5, a saved count of 5 becomes 4. A
    // pack restored as used up would otherwise stay in the scene, since only a release destroys
    // it.
    generatedCardCount = std::clamp(data.generatedCardCount, 0, std::max(1, maximumGeneratedCardCount) - 1);
    lastPointIndex = data.lastPointIndex;
    isExhausted = false;
    activeFlyingCardCount = 0;
    bagRandomCursor = std::max(0, data.bagRandomCursor);
    bagCopiesPerEntry = std::max(0, data.bagCopiesPerEntry);
    bagRandomPrefabIndices = data.bagRandomPrefabIndices;
    bagAvailablePrefabIndices = data.bagAvailablePrefabIndices;
    // A bag naming entries this pack does not have (a damaged save, changed content) is dropped, and the
    // pack fills a new one when it next releases a card.
    auto outside = [this](int index) { return index < 0 || index >= static_cast<int>(cardEntries.size()); };
    // Indices are checked against cardEntries, so a pack that sets only cardPrefabs must have run
    // Awake first. Before that the entry list is empty and every saved index counts as outside.
    if (std::ranges::any_of(bagRandomPrefabIndices, outside) ||
        std::ranges::any_of(bagAvailablePrefabIndices, outside)) {
        bagRandomPrefabIndices.clear();
        bagAvailablePrefabIndices.clear();
        bagRandomCursor = 0;
    }
    // Without a saved list of available entries, it is rebuilt from the distinct indices in the
    // bag: {2, 0, 2, 0} gives {2, 0}. Left empty, it would not match the current entries and the
    // saved bag would be thrown away at the next release.
    if (bagAvailablePrefabIndices.empty()) {
        for (int index : bagRandomPrefabIndices) {
            if (std::find(bagAvailablePrefabIndices.begin(), bagAvailablePrefabIndices.end(), index) ==
                bagAvailablePrefabIndices.end()) {
                bagAvailablePrefabIndices.push_back(index);
            }
        }
    }
    // A cursor equal to the bag size is allowed and means the bag is used up, so the next release
    // fills a new one.
    bagRandomCursor = std::min(bagRandomCursor, static_cast<int>(bagRandomPrefabIndices.size()));
}

// ---- Choosing the kind ----

bool CardPackSpawner::TryGetValidSpawn(int& entryIndex, Vec3& landing) {
    // The two bag modes differ only in how many copies of each entry go into the bag. Random
    // leaves the switch and draws below, with no memory of earlier draws.
    switch (generationMode) {
        case CardGenerationMode::TripleBagRandom:
            return TryGetBagSpawn(3, entryIndex, landing);
        case CardGenerationMode::CycleRandom:
            return TryGetBagSpawn(1, entryIndex, landing);
        case CardGenerationMode::Random:
            break;
    }
    CollectAvailableEntries();
    if (validPrefabIndices.empty()) {
        return false;
    }
    entryIndex = validPrefabIndices[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(validPrefabIndices.size())))];
    return TryGetPreferredLandingPosition(entryIndex, landing);
}

// Draws from the bag at the cursor without advancing it; ReleaseCard does that once the card has
// been made. Until then, repeated calls with the same available entries return the same entry.
bool CardPackSpawner::TryGetBagSpawn(int copies, int& entryIndex, Vec3& landing) {
    CollectAvailableEntries();
    if (validPrefabIndices.empty()) {
        return false;
    }
    copies = std::max(1, copies);
    // Compares the two lists as sets, ignoring order. Equal size plus membership is enough because
    // CollectAvailableEntries lists no index twice.
    bool sameAvailable =
        validPrefabIndices.size() == bagAvailablePrefabIndices.size() &&
        std::all_of(validPrefabIndices.begin(), validPrefabIndices.end(), [this](int index) {
            return std::find(bagAvailablePrefabIndices.begin(), bagAvailablePrefabIndices.end(), index) !=
                   bagAvailablePrefabIndices.end();
        });
    // The rest of a bag is dropped as soon as the available entries change, for example when a
    // technology unlocks one or a card kind has nowhere left to land.
    bool keep = bagRandomCursor < static_cast<int>(bagRandomPrefabIndices.size()) &&
                copies == bagCopiesPerEntry && sameAvailable;
    if (!keep) {
        bagAvailablePrefabIndices.clear();
        bagRandomPrefabIndices.clear();
        // With entries 0 and 2 available and 3 copies, the bag holds 0, 0, 0, 2, 2, 2 before
        // shuffling, so each kind comes up three times in six releases if the bag is kept.
        for (int index : validPrefabIndices) {
            bagAvailablePrefabIndices.push_back(index);
            bagRandomPrefabIndices.insert(bagRandomPrefabIndices.end(), static_cast<std::size_t>(copies),
                                          index);
        }
        // Fisher-Yates shuffle. The upper bound of Range is exclusive, so i + 1 lets an element
        // also stay where it is, which an even shuffle needs.
        for (int i = static_cast<int>(bagRandomPrefabIndices.size()) - 1; i >= 1; --i) {
            std::swap(bagRandomPrefabIndices[static_cast<std::size_t>(i)],
                      bagRandomPrefabIndices[static_cast<std::size_t>(engine::Random::Range(0, i + 1))]);
        }
        bagRandomCursor = 0;
        bagCopiesPerEntry = copies;
    }
    if (bagRandomCursor < 0 || bagRandomCursor >= static_cast<int>(bagRandomPrefabIndices.size())) {
        return false;
    }
    entryIndex = bagRandomPrefabIndices[static_cast<std::size_t>(bagRandomCursor)];
    return TryGetPreferredLandingPosition(entryIndex, landing);
}

void CardPackSpawner::CollectAvailableEntries() {
    validPrefabIndices.clear();
    for (std::size_t i = 0; i < cardEntries.size(); ++i) {
        int index = static_cast<int>(i);
        // The landing test runs only for unlocked entries, which also ensures that the entry has a
        // prefab when the landing code dereferences it.
        if (IsEntryUnlocked(cardEntries[i]) && HasValidSpawnTarget(index)) {
            validPrefabIndices.push_back(index);
        }
    }
}

bool CardPackSpawner::HasValidSpawnTarget(int entryIndex) {
    Vec3 unused;
    // This is a trial run, so the last landing point is put back afterwards. The trial can still
    // draw a random number, so it affects the sequence of later draws.
    int remembered = lastPointIndex;
    bool found = TryGetSameCardLandingPosition(entryIndex, unused) ||
                 TryGetRandomValidLandingPoint(entryIndex, unused, false);
    lastPointIndex = remembered;
    return found;
}

// ---- Choosing where it lands ----

bool CardPackSpawner::TryGetPreferredLandingPosition(int entryIndex, Vec3& landing) {
    // Landing points are tried only when no matching stack is found, and only this real choice is
    // remembered as the last point.
    return TryGetSameCardLandingPosition(entryIndex, landing) ||
           TryGetRandomValidLandingPoint(entryIndex, landing, true);
}

// Keeps the collider and card settings read from each prefab, so that repeated searches do not
// load them again. The cache is rebuilt only when the number of entries changes, so an entry
// should keep its prefab once it has been probed.
const CardPackSpawner::TemplateProbe& CardPackSpawner::Probe(int entryIndex) {
    if (probes.size() != cardEntries.size()) {
        probes.clear();
        probes.resize(cardEntries.size());
    }
    TemplateProbe& probe = probes[static_cast<std::size_t>(entryIndex)];
    const engine::Prefab* prefab = cardEntries[static_cast<std::size_t>(entryIndex)].CardPrefab();
    if (!probe.card && prefab) {
        probe.collider = prefab->RootComponentSettings<engine::BoxCollider2D>();
        probe.card = prefab->RootComponentSettings<CardDraggable>();
    }
    return probe;
}

// Searches around the set centre, else around the spawn point, else around the pack itself.
Vec3 CardPackSpawner::SearchCenter() const {
    if (sameCardSearchCenter) {
        return sameCardSearchCenter->GetTransform().Position();
    }
    return spawnPoint ? spawnPoint->GetTransform().Position() : GetTransform().Position();
}

bool CardPackSpawner::TryGetSameCardLandingPosition(int entryIndex, Vec3& landing) {
    const TemplateProbe& probe = Probe(entryIndex);
    // A radius of 0 turns the search off just as the switch does, and a card without a definition
    // has no kind to match.
    if (!preferExistingSameCard || sameCardSearchRadius <= 0.0f || !probe.card || !probe.card->Definition()) {
        return false;
    }
    const engine::Prefab& cardTemplate = *cardEntries[static_cast<std::size_t>(entryIndex)].CardPrefab();
    CardDraggable* top = CardLanding::NearestSameKindStackTop(GetScene(), SearchCenter(), sameCardSearchRadius,
                                                              cardTemplate, *probe.card,
                                                              checkedSameCardCandidates);
    if (top) {
        // The card is sent exactly to the top card's position, where the landing callback then
        // tries to stack it. When nothing is found, landing is left untouched.
        landing = top->GetTransform().Position();
    }
    return top != nullptr;
}

bool CardPackSpawner::TryGetRandomValidLandingPoint(int entryIndex, Vec3& landing, bool remember) {
    const engine::Prefab& cardTemplate = *cardEntries[static_cast<std::size_t>(entryIndex)].CardPrefab();
    validLandingPointIndices.clear();
    for (std::size_t i = 0; i < landingPoints.size(); ++i) {
        if (landingPoints[i] &&
            CardLanding::IsValidPlace(cardTemplate, landingPoints[i]->GetTransform().Position())) {
            validLandingPointIndices.push_back(static_cast<int>(i));
        }
    }
    // The last point is left out only when there is another choice: valid points {0, 2} with last
    // point 2 leave {0}, but {2} alone stays usable. The last point is only compared and never
    // used as an index, so an out-of-range value from a save has no effect.
    if (validLandingPointIndices.size() > 1 && avoidSamePoint) {
        std::erase(validLandingPointIndices, lastPointIndex);
    }
    if (validLandingPointIndices.empty()) {
        return false;
    }
    int chosen = validLandingPointIndices[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(validLandingPointIndices.size())))];
    // Trial runs pass false, so checking which entries could land does not change which point is
    // avoided next.
    if (remember) {
        lastPointIndex = chosen;
    }
    landing = landingPoints[static_cast<std::size_t>(chosen)]->GetTransform().Position();
    return true;
}

}  // namespace game
