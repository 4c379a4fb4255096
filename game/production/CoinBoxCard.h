#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/cards/CardDefinition.h"
#include "game/cards/CardDraggable.h"

namespace game {

// A card that keeps coins as a number instead of as coin cards. Coins stacked on it are taken in; a
// short click on it lets up to a handful out again, which fly one after another to one place and pile
// up there. Shops and purchases take coins straight out of it, and its label shows what it holds.
class CoinBoxCard : public engine::Component {
public:
    // One click's coins: the card the next landing coin goes on top of.
    struct CoinReleaseBatch {
        engine::Ref<CardDraggable> StackTop;
    };

    static constexpr const char* CardShadowObjectName = "Card Shadow";

    const CardDefinition* coinDefinition = nullptr;
    const engine::Prefab* coinPrefab = nullptr;
    int storedCoins = 0;
    int coinsPerClick = 5;
    float maxClickDuration = 0.25f;
    float maxClickMoveDistance = 15.0f;
    engine::Ref<engine::GameObject> spawnPoint;
    std::vector<engine::Ref<engine::GameObject>> landingPoints = std::vector<engine::Ref<engine::GameObject>>(5);
    bool waitForLanding = true;
    bool preferExistingCoin = true;
    engine::Ref<engine::GameObject> sameCoinSearchCenter;
    float sameCoinSearchRadius = 3.0f;
    float flyDuration = 0.5f;
    float flyHeight = 1.5f;
    float startScale = 0.25f;
    float scaleOvershoot = 0.12f;
    float releaseInterval = 0.06f;
    int flyingSortingOrder = 1000;
    engine::Ref<engine::TextRenderer> storedCoinsText;
    engine::Ref<engine::SpriteRenderer> visualRenderer;
    int sortingOrderOffset = 1;

    static void DeclareFields(engine::FieldList<CoinBoxCard>& fields);

    const CardDefinition* CoinDefinition() const { return coinDefinition; }
    int StoredCoins() const { return storedCoins; }
    int ActiveFlyingCoinCount() const { return activeFlyingCoinCount; }
    // The card this box is.
    CardDraggable* OwnCard() const { return coinBoxCard.Get(); }
    // Every enabled box on an active object, in the order they were enabled.
    static const std::vector<CoinBoxCard*>& EnabledBoxes() { return enabledBoxes; }

    // Puts a positive amount into the box.
    void AddCoins(int amount);
    // Takes the amount out of the box; false (nothing taken) for none or more than it holds.
    bool TrySpendCoins(int amount);
    // Sets what the box holds (a save's restore), at least 0.
    void SetStoredCoins(int amount);
    // Lets up to that many coins fly out as coin cards; how many left.
    int WithdrawCoins(int requestedAmount);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AbsorbCoins();
    void HandleClick();
    // Where released coins go: the top of a coin stack near the search centre, else a landing point.
    bool TryFindTarget(engine::Vec3& target, CardDraggable*& stackTop);
    bool TryGetRandomLandingPoint(engine::Vec3& target);
    bool ReleaseCoin(int index, engine::Vec3 target, const std::shared_ptr<CoinReleaseBatch>& batch);
    // A landed coin joins its batch's pile; it does so also when the box is gone meanwhile.
    static void OnCoinLanded(CardDraggable& coin, CoinReleaseBatch& batch);
    engine::Vec3 SpawnPosition() const;
    engine::Vec3 SearchCenter() const;
    void WriteLabel();

    engine::Ref<CardDraggable> coinBoxCard;
    engine::Ref<CardDraggable> coinBeingAbsorbed;
    std::unique_ptr<CardDraggable> coinTemplateCard;
    std::vector<int> validLandingPointIndices;
    std::unordered_set<CardDraggable*> checkedCoinCandidates;
    std::vector<CardDraggable*> coinsToAbsorb;
    std::unordered_set<const CardDraggable*> checkedAbsorptionCards;
    bool isPointerDown = false;
    double pointerDownTime = 0.0;
    engine::Vec2 pointerDownScreenPosition;
    int activeFlyingCoinCount = 0;

    static inline std::vector<CoinBoxCard*> enabledBoxes;
};

}  // namespace game
