/*
 * Handles a drop on a bin from look-up to refund. ReceiveDrop finds the bin under the grabbed
 * card, and DiscardCards first checks the whole stack and adds up the prices, then removes the
 * cards and pays the coins. Enabled bins are kept in the shared list allAreas, which the look-up
 * searches. isDiscarding keeps a bin from taking further cards while it is still busy with a
 * discard.
 */
#include "game/areas/GarbageArea.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/areas/AreaLookup.h"
#include "game/areas/CoinPayout.h"
#include "game/audio/CardAudioManager.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardDropReceivers.h"
#include "game/presentation/TableEffects.h"

namespace game {

namespace {
// The distinct cards that still exist, in their first order.
std::vector<CardDraggable*> DistinctCards(const std::vector<CardDraggable*>& cards) {
    std::vector<CardDraggable*> distinct;
    for (CardDraggable* card : cards) {
        // Null and repeated entries are dropped, so a card listed twice is refunded once.
        if (card && std::find(distinct.begin(), distinct.end(), card) == distinct.end()) {
            distinct.push_back(card);
        }
    }
    return distinct;
}
}  // namespace

void GarbageArea::DeclareFields(engine::FieldList<GarbageArea>& fields) {
    fields.Add("coinPrefab", &GarbageArea::coinPrefab)
        .Add("coinSpawnPoint", &GarbageArea::coinSpawnPoint)
        .Add("coinSpawnOffset", &GarbageArea::coinSpawnOffset)
        .Add("areaCollider", &GarbageArea::areaCollider);
}

GarbageArea* GarbageArea::FindOverlappingArea(engine::BoxCollider2D* cardCollider) {
    // A bin in the middle of a discard is passed over, so another bin under the card can still be
    // found.
    return game::FindOverlappingArea(allAreas, cardCollider,
                                     [](GarbageArea& area) { return !area.isDiscarding; });
}

bool GarbageArea::ReceiveDrop(CardDraggable& grabbed, const std::vector<CardDraggable*>& carried) {
    // A bin that refuses the cards gives the same false as no bin at all.
    GarbageArea* bin = FindOverlappingArea(grabbed.Collider());
    return bin && bin->DiscardCards(carried);
}

engine::BoxCollider2D* GarbageArea::AreaCollider() {
    // An assigned collider wins; otherwise the one on this object is looked up and remembered.
    if (!areaCollider) {
        areaCollider = Owner().GetComponent<engine::BoxCollider2D>();
    }
    return areaCollider.Get();
}

void GarbageArea::OnEnable() {
    CardDropReceivers::Register(CardDropPlace::Garbage, &GarbageArea::ReceiveDrop);
    // The search keeps a bin from being listed twice.
    if (std::find(allAreas.begin(), allAreas.end(), this) == allAreas.end()) {
        allAreas.emplace_back(this);
    }
}

void GarbageArea::OnDisable() {
    std::erase(allAreas, this);
    // Reset here so that a bin disabled during a discard can take cards once it is enabled again.
    isDiscarding = false;
}

void GarbageArea::Update() {
    if (IsAreaPressedThisFrame(GetScene(), AreaCollider())) {
        onClicked.Invoke();
    }
}

// Answers without changing anything, and more strictly than DiscardCards: a null, repeated or
// inactive card makes it false, where DiscardCards skips nulls and repeats and does not ask
// whether a card is active.
bool GarbageArea::CanAcceptCards(const std::vector<CardDraggable*>& cards) {
    if (isDiscarding || !IsActiveAndEnabled() || cards.empty()) {
        return false;
    }
    std::vector<CardDraggable*> seen;
    for (CardDraggable* card : cards) {
        if (!card || !card->IsActiveAndEnabled() || std::find(seen.begin(), seen.end(), card) != seen.end() ||
            !card->Definition() || !card->Definition()->CanDiscard()) {
            return false;
        }
        seen.push_back(card);
    }
    return true;
}

bool GarbageArea::DiscardCards(const std::vector<CardDraggable*>& cards) {
    if (isDiscarding || !IsActiveAndEnabled() || cards.empty()) {
        return false;
    }
    std::vector<CardDraggable*> distinct = DistinctCards(cards);
    if (distinct.empty()) {
        return false;
    }
    int refund = 0;
    // This pass only checks and adds up, so a refusal at the last card still leaves the whole
    // stack untouched. Two cards with sell prices 2 and 3 give a refund of 5.
    for (CardDraggable* card : distinct) {
        const CardDefinition* kind = card->Definition();
        if (!kind) {
            engine::Log::Error("丢弃失败：卡牌“" + card->Owner().Name() + "”没有指定 CardDefinition。", this);
            return false;
        }
        if (!kind->CanDiscard()) {
            TableEffects::Refuse(*this, "丢弃失败：卡牌“" + kind->DisplayName() + "”被设置为不可丢弃。");
            return false;
        }
        refund += kind->SellPrice();
    }
    // Checked before any card is removed, since the refund could not be paid afterwards. Cards
    // worth nothing need no prefab.
    if (refund > 0 && !coinPrefab) {
        engine::Log::Error(
            "丢弃失败：需要返还 " + std::to_string(refund) + " 枚金币，但 GarbageArea 没有指定 Coin Prefab。",
            this);
        return false;
    }
    // Raised until the coins are made and the onDiscarded handlers have run, so a discard started
    // from within them is refused.
    isDiscarding = true;
    int count = 0;
    for (CardDraggable* card : distinct) {
        ++count;
        // Deactivated first, so the card is out of play before the refund coins look for a place
        // to stack.
        card->Owner().SetActive(false);
        GetScene().Destroy(card->Owner());
    }
    if (CardAudioManager* audio = CardAudioManager::Instance()) {
        audio->PlayDiscard();
    }
    if (TableEffects* effects = TableEffects::Instance()) {
        effects->PlayDiscard(GetTransform().Position());
    }
    SpawnRefundCoins(refund);
    onDiscarded.Invoke();
    engine::Log::Info("已将 " + std::to_string(count) + " 张卡牌丢入垃圾桶，按原始售价返还 " +
                          std::to_string(refund) + " 枚金币。",
                      this);
    isDiscarding = false;
    return true;
}

void GarbageArea::SpawnRefundCoins(int amount) {
    if (amount <= 0 || !coinPrefab) {
        return;
    }
    engine::GameObject* point = coinSpawnPoint.Get();
    // The spawn point gives both position and rotation; without one the coins appear at the bin's
    // position plus coinSpawnOffset, unrotated.
    engine::Vec3 position = point ? point->GetTransform().Position()
                                  : GetTransform().Position() + engine::Vec3{coinSpawnOffset, 0.0f};
    engine::Quat rotation = point ? point->GetTransform().Rotation() : engine::Quat::Identity();
    CoinPayout::Spawn(GetScene(), *coinPrefab, position, rotation, amount);
}

}  // namespace game
