#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardFlight.h"
#include "game/packs/CardPackSpawnEntry.h"
#include "game/save/GameSaveData.h"

namespace game {


// A pack's contents: each release picks a card kind by the generation mode, picks where it lands
// (preferably on a stack of the same kind near the search centre, else a landing point), and flies a
// new card there in an arc. After the last card the pack plays its effect and is removed.
class CardPackSpawner : public engine::Component {
public:
    enum class CardGenerationMode { Random = 0, CycleRandom = 1, TripleBagRandom = 2 };

    static constexpr const char* CardShadowObjectName = CardFlight::CardShadowObjectName;

    // Settings.
    CardGenerationMode generationMode = CardGenerationMode::Random;
    std::vector<CardPackSpawnEntry> cardEntries;
    std::vector<const engine::Prefab*> cardPrefabs;
    engine::Ref<engine::GameObject> spawnPoint;
    std::vector<engine::Ref<engine::GameObject>> landingPoints = std::vector<engine::Ref<engine::GameObject>>(8);
    bool avoidSamePoint = true;
    bool preferExistingSameCard = true;
    engine::Ref<engine::GameObject> sameCardSearchCenter;
    float sameCardSearchRadius = 3.0f;
    float flyDuration = 0.5f;
    float flyHeight = 1.5f;
    float startScale = 0.25f;
    float scaleOvershoot = 0.12f;
    int flyingSortingOrder = 1000;
    int maximumGeneratedCardCount = 8;
    bool waitForLanding = true;
    const engine::Prefab* exhaustedEffectPrefab = nullptr;
    engine::Ref<engine::GameObject> exhaustedEffectSpawnPoint;
    float exhaustedEffectLifetime = 2.0f;

    static void DeclareFields(engine::FieldList<CardPackSpawner>& fields);

    // The packs on the table (active and enabled), in the order they were enabled.
    static const std::vector<CardPackSpawner*>& EnabledPacks() { return enabledPacks.Items(); }
    static int ActiveCount() { return static_cast<int>(enabledPacks.Count()); }
    int GeneratedCardCount() const { return generatedCardCount; }
    int RemainingCardCount() const;
    bool CanReleaseCard() const;
    bool IsExhausted() const { return isExhausted; }
    // Releases one card when allowed; nothing (with the reason logged) when it cannot.
    void ReleaseCard();
    // The heading of every pack contents text, also shown alone when the contents are unknown.
    static constexpr const char* ContentsHeading = "可能包含：";
    // The heading and a line per kind, "????" for one still locked.
    std::string BuildContentsDescription() const { return DescribeEntries(cardEntries, GetScene()); }
    bool IsEntryUnlocked(const CardPackSpawnEntry& entry) const { return IsEntryUnlocked(entry, GetScene()); }
    // The contents text of these entries, locked ones judged by the scene's technology levels.
    static std::string DescribeEntries(const std::vector<CardPackSpawnEntry>& entries, engine::Scene& scene);
    static bool IsEntryUnlocked(const CardPackSpawnEntry& entry, engine::Scene& scene);
    // The pack's place and progress for a save (the save fills in the template's id).
    CardPackSaveData CaptureSaveData() const;
    // Takes saved progress back; a restored pack always has at least one card left.
    void RestoreSaveData(const CardPackSaveData& data);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // A template's settings read once: its collider and card, for landing checks.
    struct TemplateProbe {
        std::unique_ptr<engine::BoxCollider2D> collider;
        std::unique_ptr<CardDraggable> card;
    };

    bool CheckReferences() const;
    bool TryGetValidSpawn(int& entryIndex, engine::Vec3& landing);
    bool TryGetBagSpawn(int copies, int& entryIndex, engine::Vec3& landing);
    void CollectAvailableEntries();
    bool HasValidSpawnTarget(int entryIndex);
    bool TryGetPreferredLandingPosition(int entryIndex, engine::Vec3& landing);
    bool TryGetSameCardLandingPosition(int entryIndex, engine::Vec3& landing);
    bool TryGetRandomValidLandingPoint(int entryIndex, engine::Vec3& landing, bool remember);
    const TemplateProbe& Probe(int entryIndex);
    engine::Vec3 SearchCenter() const;
    void StartFlight(CardDraggable& card, engine::Vec3 start, engine::Vec3 target, engine::Vec3 finalScale);
    void OnCardLanded();
    void PlayExhaustedEffect();

    static inline engine::Registry<CardPackSpawner> enabledPacks;
    int enabledSlot = -1;
    int lastPointIndex = -1;
    int activeFlyingCardCount = 0;
    int generatedCardCount = 0;
    bool isExhausted = false;
    std::vector<int> validPrefabIndices;
    std::vector<int> validLandingPointIndices;
    std::vector<int> bagRandomPrefabIndices;
    std::vector<int> bagAvailablePrefabIndices;
    std::unordered_set<CardDraggable*> checkedSameCardCandidates;
    int bagRandomCursor = 0;
    int bagCopiesPerEntry = 0;
    std::vector<TemplateProbe> probes;
};

}  // namespace game
