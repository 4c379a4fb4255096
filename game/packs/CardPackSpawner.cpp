#include "game/packs/CardPackSpawner.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "game/audio/CardAudioManager.h"
#include "game/cards/CardDropBoundary.h"
#include "game/cards/PlayAreaConstraint.h"
#include "game/technology/TechnologyLevels.h"

namespace game {

using engine::Vec3;

namespace {

const std::string LogPrefix = "CardPackSpawner：";

std::string EntryPrefix(std::size_t index) {
    return LogPrefix + "Card Entries 的第 " + std::to_string(index) + " 项";
}

// A released card in flight: where it goes, how it grows, and the drawing orders to give back.
struct Flight {
    engine::Ref<CardDraggable> card;
    Vec3 start;
    Vec3 target;
    Vec3 initialScale;
    Vec3 finalScale;
    float duration = 0.5f;
    float height = 1.5f;
    float overshoot = 0.12f;
    float elapsed = 0.0f;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::vector<int> orders;
    std::function<void()> onLanded;
};

void RestoreOrders(Flight& flight) {
    for (std::size_t i = 0; i < flight.renderers.size(); ++i) {
        if (engine::Renderer* renderer = flight.renderers[i].Get()) {
            renderer->sortingOrder = flight.orders[i];
        }
    }
}

// After the landing frame: the card joins what it landed on, and takes part in the table again.
void Settle(const std::shared_ptr<Flight>& flight) {
    CardDraggable* card = flight->card.Get();
    if (card) {
        engine::Physics2D::SyncTransforms();
        card->SetSeparationSuppressed(false);
        bool stacked = card->TryStackAtCurrentPosition();
        if (CardAudioManager* audio = CardAudioManager::Instance()) {
            stacked ? audio->PlayHeap() : audio->PlayCardDown();
        }
        card->SetPointerInteractionSuppressed(false);
    }
    if (flight->onLanded) {
        flight->onLanded();
    }
}

// One frame of the arc; the routine belongs to the card, so it goes on when the pack is gone.
void FlyStep(const std::shared_ptr<Flight>& flight) {
    CardDraggable* card = flight->card.Get();
    if (!card) {
        if (flight->onLanded) {
            flight->onLanded();
        }
        return;
    }
    engine::Transform& transform = card->GetTransform();
    engine::Routines& routines = card->GetScene().GetRoutines();
    if (flight->elapsed < flight->duration) {
        flight->elapsed += card->GetScene().GetTime().DeltaTime();
        float t = std::clamp(flight->elapsed / flight->duration, 0.0f, 1.0f);
        float eased = std::clamp(1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t), 0.0f, 1.0f);
        float arc = std::sin(3.14159265358979f * t);
        Vec3 position = flight->start + (flight->target - flight->start) * eased;
        position.y += arc * flight->height;
        transform.SetPosition(position);
        transform.SetLocalScale(flight->initialScale + (flight->finalScale - flight->initialScale) * eased +
                                flight->finalScale * (arc * flight->overshoot));
        transform.SetRotation(engine::Quat::Identity());
        routines.NextFrame(card->Owner(), [flight] { FlyStep(flight); });
        return;
    }
    transform.SetPosition(flight->target);
    transform.SetLocalScale(flight->finalScale);
    transform.SetRotation(engine::Quat::Identity());
    RestoreOrders(*flight);
    CardDraggable::InvalidatePointerTargetCache();
    routines.NextFrame(card->Owner(), [flight] { Settle(flight); });
}

}  // namespace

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
    if (cardEntries.empty() && !cardPrefabs.empty()) {
        for (const engine::Prefab* prefab : cardPrefabs) {
            cardEntries.emplace_back(prefab);
        }
        cardPrefabs.clear();
    }
}

void CardPackSpawner::OnEnable() {
    if (!isCounted) {
        ++activeCount;
        isCounted = true;
    }
}

void CardPackSpawner::OnDisable() {
    if (isCounted) {
        --activeCount;
        isCounted = false;
    }
}

int CardPackSpawner::RemainingCardCount() const {
    return std::max(0, maximumGeneratedCardCount - generatedCardCount);
}

bool CardPackSpawner::CanReleaseCard() const {
    return !isExhausted && generatedCardCount < maximumGeneratedCardCount &&
           (!waitForLanding || activeFlyingCardCount <= 0);
}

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

std::string CardPackSpawner::DescribeEntries(const std::vector<CardPackSpawnEntry>& entries,
                                             engine::Scene& scene) {
    std::string text = "可能包含：";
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
    ++generatedCardCount;
    if (generationMode != CardGenerationMode::Random) {
        ++bagRandomCursor;
    }
    StartFlight(*card, start, landing, cardTemplate.RootScale());
    if (generatedCardCount >= maximumGeneratedCardCount) {
        isExhausted = true;
        PlayExhaustedEffect();
        GetScene().Destroy(Owner());
    }
}

void CardPackSpawner::StartFlight(CardDraggable& card, Vec3 start, Vec3 target, Vec3 finalScale) {
    card.SetSeparationSuppressed(true);
    card.SetPointerInteractionSuppressed(true);
    if (CardAudioManager* audio = CardAudioManager::Instance()) {
        audio->PlayCardPackRelease();
    }
    auto flight = std::make_shared<Flight>();
    flight->card = &card;
    flight->start = start;
    flight->target = target;
    flight->initialScale = finalScale * std::clamp(startScale, 0.01f, 1.0f);
    flight->finalScale = finalScale;
    flight->duration = std::max(0.01f, flyDuration);
    flight->height = std::max(0.0f, flyHeight);
    flight->overshoot = std::max(0.0f, scaleOvershoot);
    int reference = 0;
    bool haveReference = false;
    for (engine::Renderer* renderer : card.Owner().GetComponentsInChildren<engine::Renderer>(true)) {
        flight->renderers.emplace_back(renderer);
        flight->orders.push_back(renderer->sortingOrder);
        if (!haveReference && renderer->Owner().Name() != CardShadowObjectName) {
            reference = renderer->sortingOrder;
            haveReference = true;
        }
    }
    for (std::size_t i = 0; i < flight->renderers.size(); ++i) {
        flight->renderers[i]->sortingOrder = flyingSortingOrder + flight->orders[i] - reference;
    }
    CardDraggable::InvalidatePointerTargetCache();
    card.GetTransform().SetLocalScale(flight->initialScale);
    card.GetTransform().SetRotation(engine::Quat::Identity());
    engine::Ref<CardPackSpawner> self(this);
    flight->onLanded = [self] {
        if (CardPackSpawner* spawner = self.Get()) {
            spawner->OnCardLanded();
        }
    };
    card.GetScene().GetRoutines().NextFrame(card.Owner(), [flight] { FlyStep(flight); });
}

void CardPackSpawner::OnCardLanded() {
    activeFlyingCardCount = std::max(0, activeFlyingCardCount - 1);
}

void CardPackSpawner::PlayExhaustedEffect() {
    if (!exhaustedEffectPrefab) {
        engine::Log::Warning(LogPrefix + "没有指定 Exhausted Effect Prefab，卡包销毁时不会播放粒子特效。",
                             this);
        return;
    }
    engine::Transform& at =
        exhaustedEffectSpawnPoint ? exhaustedEffectSpawnPoint->GetTransform() : GetTransform();
    engine::GameObject& effect = exhaustedEffectPrefab->Instantiate(GetScene(), at.Position(), at.Rotation());
    effect.SetActive(true);
    engine::Scene& scene = GetScene();
    engine::Ref<engine::GameObject> copy(&effect);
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
    if (std::ranges::any_of(bagRandomPrefabIndices, outside) ||
        std::ranges::any_of(bagAvailablePrefabIndices, outside)) {
        bagRandomPrefabIndices.clear();
        bagAvailablePrefabIndices.clear();
        bagRandomCursor = 0;
    }
    if (bagAvailablePrefabIndices.empty()) {
        for (int index : bagRandomPrefabIndices) {
            if (std::find(bagAvailablePrefabIndices.begin(), bagAvailablePrefabIndices.end(), index) ==
                bagAvailablePrefabIndices.end()) {
                bagAvailablePrefabIndices.push_back(index);
            }
        }
    }
    bagRandomCursor = std::min(bagRandomCursor, static_cast<int>(bagRandomPrefabIndices.size()));
}

// ---- Choosing the kind ----

bool CardPackSpawner::TryGetValidSpawn(int& entryIndex, Vec3& landing) {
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

bool CardPackSpawner::TryGetBagSpawn(int copies, int& entryIndex, Vec3& landing) {
    CollectAvailableEntries();
    if (validPrefabIndices.empty()) {
        return false;
    }
    copies = std::max(1, copies);
    bool sameAvailable =
        validPrefabIndices.size() == bagAvailablePrefabIndices.size() &&
        std::all_of(validPrefabIndices.begin(), validPrefabIndices.end(), [this](int index) {
            return std::find(bagAvailablePrefabIndices.begin(), bagAvailablePrefabIndices.end(), index) !=
                   bagAvailablePrefabIndices.end();
        });
    bool keep = bagRandomCursor < static_cast<int>(bagRandomPrefabIndices.size()) &&
                copies == bagCopiesPerEntry && sameAvailable;
    if (!keep) {
        bagAvailablePrefabIndices.clear();
        bagRandomPrefabIndices.clear();
        for (int index : validPrefabIndices) {
            bagAvailablePrefabIndices.push_back(index);
            bagRandomPrefabIndices.insert(bagRandomPrefabIndices.end(), static_cast<std::size_t>(copies),
                                          index);
        }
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
        if (IsEntryUnlocked(cardEntries[i]) && HasValidSpawnTarget(index)) {
            validPrefabIndices.push_back(index);
        }
    }
}

bool CardPackSpawner::HasValidSpawnTarget(int entryIndex) {
    Vec3 unused;
    int remembered = lastPointIndex;
    bool found = TryGetSameCardLandingPosition(entryIndex, unused) ||
                 TryGetRandomValidLandingPoint(entryIndex, unused, false);
    lastPointIndex = remembered;
    return found;
}

// ---- Choosing where it lands ----

bool CardPackSpawner::TryGetPreferredLandingPosition(int entryIndex, Vec3& landing) {
    return TryGetSameCardLandingPosition(entryIndex, landing) ||
           TryGetRandomValidLandingPoint(entryIndex, landing, true);
}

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

Vec3 CardPackSpawner::SearchCenter() const {
    if (sameCardSearchCenter) {
        return sameCardSearchCenter->GetTransform().Position();
    }
    return spawnPoint ? spawnPoint->GetTransform().Position() : GetTransform().Position();
}

bool CardPackSpawner::TryGetSameCardLandingPosition(int entryIndex, Vec3& landing) {
    const TemplateProbe& probe = Probe(entryIndex);
    if (!preferExistingSameCard || sameCardSearchRadius <= 0.0f || !probe.card || !probe.card->Definition()) {
        return false;
    }
    const engine::Prefab& cardTemplate = *cardEntries[static_cast<std::size_t>(entryIndex)].CardPrefab();
    Vec3 center = SearchCenter();
    checkedSameCardCandidates.clear();
    bool found = false;
    float bestDistance = 0.0f;
    for (engine::BoxCollider2D* collider :
         engine::Physics2D::OverlapCircleAll(GetScene(), center.XY(), sameCardSearchRadius)) {
        CardDraggable* hit = collider->Owner().GetComponentInParent<CardDraggable>();
        if (!hit || !checkedSameCardCandidates.insert(hit).second || !hit->IsActiveAndEnabled() ||
            hit->IsBusyForRecipe() || hit->Definition() != probe.card->Definition() ||
            (hit->IsStacked() && !hit->IsTopOfStack())) {
            continue;
        }
        CardDraggable* top = hit->TopCard();
        if (!top || !top->IsActiveAndEnabled() || top->IsBusyForRecipe() || !probe.card->CanStackOn(top) ||
            !IsLandingPointValid(cardTemplate, top->GetTransform().Position())) {
            continue;
        }
        float distance = (hit->GetTransform().Position().XY() - center.XY()).SqrMagnitude();
        if (!found || distance < bestDistance) {
            found = true;
            bestDistance = distance;
            landing = top->GetTransform().Position();
        }
    }
    return found;
}

bool CardPackSpawner::TryGetRandomValidLandingPoint(int entryIndex, Vec3& landing, bool remember) {
    const engine::Prefab& cardTemplate = *cardEntries[static_cast<std::size_t>(entryIndex)].CardPrefab();
    validLandingPointIndices.clear();
    for (std::size_t i = 0; i < landingPoints.size(); ++i) {
        if (landingPoints[i] &&
            IsLandingPointValid(cardTemplate, landingPoints[i]->GetTransform().Position())) {
            validLandingPointIndices.push_back(static_cast<int>(i));
        }
    }
    if (validLandingPointIndices.size() > 1 && avoidSamePoint) {
        std::erase(validLandingPointIndices, lastPointIndex);
    }
    if (validLandingPointIndices.empty()) {
        return false;
    }
    int chosen = validLandingPointIndices[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(validLandingPointIndices.size())))];
    if (remember) {
        lastPointIndex = chosen;
    }
    landing = landingPoints[static_cast<std::size_t>(chosen)]->GetTransform().Position();
    return true;
}

bool CardPackSpawner::IsLandingPointValid(const engine::Prefab& cardTemplate, Vec3 position) {
    std::unique_ptr<engine::BoxCollider2D> collider =
        cardTemplate.RootComponentSettings<engine::BoxCollider2D>();
    if (!collider) {
        return false;
    }
    Vec3 scale = cardTemplate.RootScale();
    engine::Vec2 center{position.x + scale.x * collider->offset.x, position.y + scale.y * collider->offset.y};
    engine::Vec2 half{std::abs(scale.x) * collider->size.x / 2.0f,
                      std::abs(scale.y) * collider->size.y / 2.0f};
    engine::Bounds area;
    if (PlayAreaConstraint::TryGetAreaBounds(area) &&
        (center.x - half.x < area.Min().x || center.x + half.x > area.Max().x ||
         center.y - half.y < area.Min().y || center.y + half.y > area.Max().y)) {
        return false;
    }
    CardDropBoundary* boundary = CardDropBoundary::Instance();
    return !boundary || center.y + half.y <= boundary->MaximumAllowedTopY();
}

}  // namespace game
