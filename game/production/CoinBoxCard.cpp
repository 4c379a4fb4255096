/*
 * Keeps a coin count and converts between that number and real coin cards. Each Update first takes
 * in coins stacked on the box, then looks for a short click, which ends in WithdrawCoins. A
 * withdrawal picks one target for the whole batch, launches the coins one by one and lowers the
 * count at launch, not at landing. Coins in the air share a batch record naming the card the next
 * one lands on, so the pile can finish without the box. Code that changes the count also rewrites
 * the label.
 */
#include "game/production/CoinBoxCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/audio/CardAudioManager.h"
#include "game/cards/CardFlight.h"
#include "game/cards/CardLanding.h"
#include "game/cards/CardPointer.h"
#include "game/packs/ShopArea.h"
#include "game/production/CardLabelSorting.h"
#include "game/technology/TechnologyManager.h"

namespace game {

using engine::Vec3;

namespace {
constexpr const char* NoCoinPrefabWarning = "[CoinBoxCard] 未设置 Coin Prefab，无法生成金币。";
constexpr const char* NoLandingWarning =
    "[CoinBoxCard] 附近没有可堆叠的金币，并且没有可用的 Landing Point，无法生成金币。";
constexpr const char* NoColliderWarning =
    "[CoinBoxCard] Coin Prefab 的根物体上没有 BoxCollider2D，无法判断金币的落点。";
constexpr const char* BatchJoinWarning =
    "[CoinBoxCard] 金币已落地，但无法接入本批金币牌堆。请确认金币允许堆叠在金币上。";
}  // namespace

// The limits here apply to declared field values; Awake and HandleClick still clamp storedCoins
// and coinsPerClick themselves, since both are public members that code can set directly.
void CoinBoxCard::DeclareFields(engine::FieldList<CoinBoxCard>& fields) {
    fields.Add("coinDefinition", &CoinBoxCard::coinDefinition)
        .Add("coinPrefab", &CoinBoxCard::coinPrefab)
        .Add("storedCoins", &CoinBoxCard::storedCoins).AtLeast(0)
        .Add("coinsPerClick", &CoinBoxCard::coinsPerClick).AtLeast(1)
        .Add("maxClickDuration", &CoinBoxCard::maxClickDuration).AtLeast(0)
        .Add("maxClickMoveDistance", &CoinBoxCard::maxClickMoveDistance).AtLeast(0)
        .Add("spawnPoint", &CoinBoxCard::spawnPoint)
        .Add("landingPoints", &CoinBoxCard::landingPoints)
        .Add("waitForLanding", &CoinBoxCard::waitForLanding)
        .Add("preferExistingCoin", &CoinBoxCard::preferExistingCoin)
        .Add("sameCoinSearchCenter", &CoinBoxCard::sameCoinSearchCenter)
        .Add("sameCoinSearchRadius", &CoinBoxCard::sameCoinSearchRadius).AtLeast(0)
        .Add("flyDuration", &CoinBoxCard::flyDuration).AtLeast(0.01)
        .Add("flyHeight", &CoinBoxCard::flyHeight).AtLeast(0)
        .Add("startScale", &CoinBoxCard::startScale).Between(0.01, 1)
        .Add("scaleOvershoot", &CoinBoxCard::scaleOvershoot).AtLeast(0)
        .Add("releaseInterval", &CoinBoxCard::releaseInterval).AtLeast(0)
        .Add("flyingSortingOrder", &CoinBoxCard::flyingSortingOrder)
        .Add("storedCoinsText", &CoinBoxCard::storedCoinsText)
        .Add("visualRenderer", &CoinBoxCard::visualRenderer)
        .Add("sortingOrderOffset", &CoinBoxCard::sortingOrderOffset).AtLeast(1);
}

void CoinBoxCard::Awake() {
    coinBoxCard = Owner().GetComponent<CardDraggable>();
    storedCoins = std::max(0, storedCoins);
    if (!visualRenderer) {
        visualRenderer = Owner().GetComponentInChildren<engine::SpriteRenderer>(true);
    }
    // The template is built once from the prefab's settings, so the coin's definition can be read
    // without spawning a card. WithdrawCoins refuses to run without it.
    if (coinPrefab) {
        coinTemplateCard = coinPrefab->RootComponentSettings<CardDraggable>();
    }
    WriteLabel();
    CardLabelSorting::Apply(visualRenderer.Get(), storedCoinsText.Get(), sortingOrderOffset);
}

void CoinBoxCard::Update() {
    AbsorbCoins();
    HandleClick();
}

// Applied again after Update, so the label keeps its place above the picture when the card's
// sorting changes during the frame.
void CoinBoxCard::LateUpdate() {
    CardLabelSorting::Apply(visualRenderer.Get(), storedCoinsText.Get(), sortingOrderOffset);
}

void CoinBoxCard::OnEnable() {
    enabledBoxes.push_back(this);
}

// Drops a half-finished press, so a release after the box is enabled again isn't taken for a
// click. The flying count stays as it is, because coins already in the air still report back
// through their own callback.
void CoinBoxCard::OnDisable() {
    std::erase(enabledBoxes, this);
    isPointerDown = false;
    coinBeingAbsorbed = nullptr;
}

void CoinBoxCard::AddCoins(int amount) {
    if (amount <= 0) {
        return;
    }
    storedCoins += amount;
    WriteLabel();
}

// All or nothing: with 3 stored, asking for 4 takes none and returns false. A successful payment
// also forgets the current press, so the same click can't let coins out as well.
bool CoinBoxCard::TrySpendCoins(int amount) {
    if (amount <= 0 || amount > storedCoins) {
        return false;
    }
    storedCoins -= amount;
    isPointerDown = false;
    WriteLabel();
    return true;
}

void CoinBoxCard::SetStoredCoins(int amount) {
    storedCoins = std::max(0, amount);
    WriteLabel();
}

void CoinBoxCard::WriteLabel() {
    if (engine::TextRenderer* label = storedCoinsText.Get()) {
        label->text = std::to_string(storedCoins);
    }
}

// ---- Taking coins in ----

void CoinBoxCard::AbsorbCoins() {
    // A coin still held in coinBeingAbsorbed blocks another pass, so cards already counted aren't
    // added a second time while they remain on the stack.
    CardDraggable* box = coinBoxCard.Get();
    if (!box || !coinDefinition || coinBeingAbsorbed || box->IsBusyForRecipe()) {
        return;
    }
    coinsToAbsorb.clear();
    checkedAbsorptionCards.clear();
    // The box itself goes into the set first, so a chain of links that loops back to it, or to a
    // card seen before, ends the walk instead of running forever.
    checkedAbsorptionCards.insert(box);
    for (CardDraggable* card = box->CardAbove(); card; card = card->CardAbove()) {
        // One unsuitable card anywhere above the box stops the whole intake: with coin, coin,
        // other card, neither coin is taken.
        if (!checkedAbsorptionCards.insert(card).second || !card->IsActiveAndEnabled() ||
            card->Owner().IsDestroyed() || card->Definition() != coinDefinition || card->IsBusyForRecipe()) {
            coinsToAbsorb.clear();
            return;
        }
        coinsToAbsorb.push_back(card);
    }
    if (coinsToAbsorb.empty()) {
        return;
    }
    coinBeingAbsorbed = coinsToAbsorb.front();
    // The count rises before the cards are destroyed; three coins above the box add 3.
    storedCoins += static_cast<int>(coinsToAbsorb.size());
    WriteLabel();
    // Destroys from the top card down, so no counted coin is removed while another one of the pile
    // still rests on it.
    for (auto it = coinsToAbsorb.rbegin(); it != coinsToAbsorb.rend(); ++it) {
        GetScene().Destroy((*it)->Owner());
    }
    coinsToAbsorb.clear();
}

// ---- Letting coins out ----

void CoinBoxCard::HandleClick() {
    CardDraggable* box = coinBoxCard.Get();
    if (!box || TechnologyManager::IsSceneInteractionBlocked()) {
        isPointerDown = false;
        return;
    }
    CardPointer pointer = CardPointer::Read(GetScene());
    // Unscaled time keeps the click limit in real seconds, whatever the game speed.
    double now = GetScene().GetTime().UnscaledTime();
    // A press counts when it has made this card start dragging, which ties the click to this box.
    // The branch returns, so a press and release within one frame are judged on the next frame.
    if (!isPointerDown && pointer.down && box->IsDragging()) {
        isPointerDown = true;
        pointerDownTime = now;
        pointerDownScreenPosition = pointer.screenPosition;
        return;
    }
    if (!isPointerDown || (pointer.held && !pointer.up)) {
        return;
    }
    // The press is used up before it is judged, so one release gives at most one withdrawal.
    // Letting go over a shop area doesn't count as a click, however short it was.
    isPointerDown = false;
    bool onShop = ShopArea::FindOverlappingArea(box->Collider()) != nullptr;
    bool quick = now - pointerDownTime <= maxClickDuration;
    bool still = (pointer.screenPosition - pointerDownScreenPosition).Magnitude() <= maxClickMoveDistance;
    if (!onShop && quick && still) {
        WithdrawCoins(std::max(1, coinsPerClick));
    }
}

// Returns how many coins really left, which can be fewer than requested: asking for 5 with 3
// stored launches at most 3. With waitForLanding set, nothing leaves while earlier coins are in
// the air.
int CoinBoxCard::WithdrawCoins(int requestedAmount) {
    if (requestedAmount <= 0 || storedCoins <= 0 || (waitForLanding && activeFlyingCoinCount > 0)) {
        return 0;
    }
    if (!coinPrefab || !coinTemplateCard) {
        engine::Log::Warning(NoCoinPrefabWarning, this);
        return 0;
    }
    if (!coinPrefab->RootComponentSettings<engine::BoxCollider2D>()) {
        engine::Log::Warning(NoColliderWarning, this);
    }
    Vec3 target;
    CardDraggable* stackTop = nullptr;
    if (!TryFindTarget(target, stackTop)) {
        engine::Log::Warning(NoLandingWarning, this);
        return 0;
    }
    // Shared ownership keeps the batch alive until the last landing callback lets go of it, long
    // after this method has returned.
    auto batch = std::make_shared<CoinReleaseBatch>();
    batch->StackTop = stackTop;
    int count = std::min(requestedAmount, storedCoins);
    int released = 0;
    for (int i = 0; i < count; ++i) {
        released += ReleaseCoin(i, target, batch) ? 1 : 0;
    }
    if (released <= 0) {
        return 0;
    }
    // Failed launches aren't charged: if 4 of 5 coins start, the count drops by 4.
    storedCoins -= released;
    WriteLabel();
    if (CardAudioManager* audio = CardAudioManager::Instance()) {
        audio->PlayCardPackRelease();
    }
    return released;
}

Vec3 CoinBoxCard::SpawnPosition() const {
    return spawnPoint ? spawnPoint->GetTransform().Position() : GetTransform().Position();
}

Vec3 CoinBoxCard::SearchCenter() const {
    return sameCoinSearchCenter ? sameCoinSearchCenter->GetTransform().Position() : SpawnPosition();
}

// Relies on WithdrawCoins having checked coinPrefab and coinTemplateCard, as both are dereferenced
// here. A null stackTop with a true result means the batch starts a new pile at a landing point.
bool CoinBoxCard::TryFindTarget(Vec3& target, CardDraggable*& stackTop) {
    stackTop = nullptr;
    if (preferExistingCoin && sameCoinSearchRadius > 0.0f && coinTemplateCard->Definition()) {
        stackTop = CardLanding::NearestSameKindStackTop(GetScene(), SearchCenter(), sameCoinSearchRadius,
                                                        *coinPrefab, *coinTemplateCard, checkedCoinCandidates);
    }
    if (stackTop) {
        target = stackTop->GetTransform().Position();
        return true;
    }
    return TryGetRandomLandingPoint(target);
}

bool CoinBoxCard::TryGetRandomLandingPoint(Vec3& target) {
    // Holds indices into landingPoints, not points: if points 1 and 3 are valid the list is {1,
    // 3}, and drawing entry 1 picks landingPoints[3]. Unset points are skipped.
    validLandingPointIndices.clear();
    for (std::size_t i = 0; i < landingPoints.size(); ++i) {
        if (landingPoints[i] && CardLanding::IsValidPlace(*coinPrefab, landingPoints[i]->GetTransform().Position())) {
            validLandingPointIndices.push_back(static_cast<int>(i));
        }
    }
    if (validLandingPointIndices.empty()) {
        return false;
    }
    int chosen = validLandingPointIndices[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(validLandingPointIndices.size())))];
    target = landingPoints[static_cast<std::size_t>(chosen)]->GetTransform().Position();
    return true;
}

bool CoinBoxCard::ReleaseCoin(int index, Vec3 target, const std::shared_ptr<CoinReleaseBatch>& batch) {
    Vec3 start = SpawnPosition();
    engine::GameObject& made = coinPrefab->Instantiate(GetScene(), start, engine::Quat::Identity());
    made.GetTransform().SetParent(nullptr, true);
    auto* coin = made.GetComponent<CardDraggable>();
    // A prefab without a card component can't fly or stack, so the copy is hidden and destroyed,
    // and the false result keeps it out of the released total.
    if (!coin) {
        made.SetActive(false);
        GetScene().Destroy(made);
        return false;
    }
    // Counted before the flight starts, so the callback that lowers the number always has a
    // matching increment.
    ++activeFlyingCoinCount;
    // The last value staggers the batch by index: at an interval of 0.06 the coins get 0, 0.06,
    // 0.12 and so on.
    CardFlight::Settings flight{flyDuration, flyHeight, startScale, scaleOvershoot, flyingSortingOrder,
                                releaseInterval * static_cast<float>(index)};
    engine::Ref<CoinBoxCard> self(this);
    // The landing callback holds the batch and not the box, so piling up works without it. The
    // other callback goes through a Ref and does nothing once the box no longer resolves.
    CardFlight::Start(
        *coin, start, target, coinPrefab->RootScale(), flight,
        [batch](CardDraggable& landed) { OnCoinLanded(landed, *batch); },
        [self] {
            if (CoinBoxCard* box = self.Get()) {
                box->activeFlyingCoinCount = std::max(0, box->activeFlyingCoinCount - 1);
            }
        });
    return true;
}

void CoinBoxCard::OnCoinLanded(CardDraggable& coin, CoinReleaseBatch& batch) {
    CardDraggable* top = batch.StackTop.Get();
    // With no card to land on, the coin counts as joined and becomes the base of the pile. When a
    // move fails, StackTop keeps the earlier card, so the next coin tries that one.
    bool joined = !top || coin.TryMoveSingleCardOnTopOf(top);
    if (joined) {
        batch.StackTop = &coin;
    } else {
        engine::Log::Warning(BatchJoinWarning, &coin);
    }
    if (CardAudioManager* audio = CardAudioManager::Instance()) {
        // A coin that starts a pile has joined but isn't stacked, so it gets the card-down sound
        // instead of the heap sound.
        joined && coin.IsStacked() ? audio->PlayHeap() : audio->PlayCardDown();
    }
}

}  // namespace game
