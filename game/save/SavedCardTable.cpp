/*
 * Turns the live cards into save records and rebuilds the cards from them. Capture first checks
 * every card, then numbers them in a fixed order and writes one record each. Restore removes the
 * present cards, creates the saved ones, links the stacks, and last puts back what each card's
 * components held. Both directions depend on list positions: record i describes card i, and stack
 * links are such positions, so a card that cannot be created still keeps its slot as a null
 * pointer.
 */
#include "game/save/SavedCardTable.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/data/Prefab.h"
#include "engine/physics/Physics2D.h"
#include "game/production/BeefDispenserCard.h"
#include "game/production/CardRemainingUses.h"
#include "game/production/CoinBoxCard.h"
#include "game/production/CookedBeefCollectorCard.h"
#include "game/production/DoubleFryerCard.h"
#include "game/production/DrinkDispenserCard.h"
#include "game/production/FryerCard.h"
#include "game/production/StackerCard.h"

namespace game {

SavedCardTable::CaptureResult SavedCardTable::Capture(bool includeMovingCards,
                                                      std::vector<CardSaveData>& cards,
                                                      const CardDraggable*& offendingCard) {
    std::vector<CardDraggable*> live = CardDraggable::LiveCards();
    // Both checks run over all cards before the output list is touched, so a refused capture
    // leaves the caller's records as they were.
    for (CardDraggable* card : live) {
        bool moving =
            card->IsDragging() || card->IsPartOfDraggedStack() || card->IsPointerInteractionSuppressed();
        if (moving && !includeMovingCards) {
            return CaptureResult::CardsMoving;
        }
    }
    for (CardDraggable* card : live) {
        // Passing this check is what lets the loop below use Definition() without testing it. The
        // offending card is set only for this result.
        if (!card->Definition() || engine::IsBlank(card->Definition()->SaveId())) {
            offendingCard = card;
            return CaptureResult::CardWithoutSaveId;
        }
    }
    // Sorting by instance id makes the records independent of the order in which LiveCards lists
    // the cards, so an unchanged table yields the same sequence.
    std::sort(live.begin(), live.end(), [](const CardDraggable* a, const CardDraggable* b) {
        return a->Owner().InstanceId() < b->Owner().InstanceId();
    });
    // Maps each card to its future record index. With ids 12, 15 and 20 the indices are 0, 1 and
    // 2; if card 20 lies on card 12, its record stores 0 as the card below.
    std::unordered_map<const CardDraggable*, int> numbers;
    for (size_t i = 0; i < live.size(); ++i) {
        numbers[live[i]] = static_cast<int>(i);
    }
    cards.clear();
    cards.reserve(live.size());
    for (CardDraggable* card : live) {
        CardSaveData record;
        record.definitionId = card->Definition()->SaveId();
        record.position = card->GetTransform().Position();
        record.rotation = card->GetTransform().Rotation();
        // A card with nothing below looks up null, which is never a key, and so gets -1. The same
        // happens when the card below is not among the live ones.
        auto below = numbers.find(card->CardBelow());
        record.belowCardIndex = below == numbers.end() ? -1 : below->second;
        CaptureCardState(*card, record);
        cards.push_back(std::move(record));
    }
    return CaptureResult::Captured;
}

void SavedCardTable::Restore(engine::Scene& scene, const std::vector<CardSaveData>& cards,
                             const CardDefinitionResolver& resolve, engine::GameObject* parent,
                             const engine::Component* context) {
    for (CardDraggable* card : scene.FindObjectsOfType<CardDraggable>(true)) {
        card->Owner().SetActive(false);
        scene.Destroy(card->Owner());
    }
    std::vector<CardDraggable*> created;
    created.reserve(cards.size());
    for (const CardSaveData& record : cards) {
        const CardDefinition* kind = resolve(record.definitionId);
        if (!kind || !kind->CardPrefab()) {
            engine::Log::Warning(
                "[SaveGameManager] 无法恢复卡牌，Definition/Prefab 无效：" + record.definitionId, context);
            // Holds the slot so that created[i] still belongs to cards[i]. Without it, every later
            // index in belowCardIndex would point at the wrong card.
            created.push_back(nullptr);
            continue;
        }
        engine::GameObject& object = kind->CardPrefab()->Instantiate(
            scene, record.position, record.rotation, parent ? &parent->GetTransform() : nullptr);
        CardDraggable* card = object.GetComponent<CardDraggable>();
        // Both suppressions stay on until the card is linked and has its state back; the last loop
        // lifts them. A prefab without a CardDraggable also leaves null in its slot.
        if (card) {
            card->SetSeparationSuppressed(true);
            card->SetPointerInteractionSuppressed(true);
        }
        created.push_back(card);
    }
    // Needs the complete list, since a card may lie on one that comes later in the records.
    RelinkBottomToTop(cards, created, context);
    for (size_t i = 0; i < created.size(); ++i) {
        if (CardDraggable* card = created[i]) {
            RestoreCardState(*card, cards[i]);
            card->SetPointerInteractionSuppressed(false);
            card->SetSeparationSuppressed(false);
        }
    }
    // Done once, after all cards are placed, linked and released.
    engine::Physics2D::SyncTransforms();
    CardDraggable::InvalidatePointerTargetCache();
}

// Each component is looked up on its own, and a card without it leaves the record's default. A new
// kind of state needs a field in CardSaveData, a line in its Visit, and a matching block both here
// and in RestoreCardState.
void SavedCardTable::CaptureCardState(CardDraggable& card, CardSaveData& record) {
    engine::GameObject& object = card.Owner();
    if (auto* uses = object.GetComponent<CardRemainingUses>()) {
        record.remainingUses = uses->RemainingUses();
    }
    if (auto* box = object.GetComponent<CoinBoxCard>()) {
        record.storedCoins = box->StoredCoins();
    }
    if (auto* fryer = object.GetComponent<FryerCard>()) {
        record.fryerProgress = fryer->GetSaveProgress();
    }
    if (auto* fryer = object.GetComponent<DoubleFryerCard>()) {
        fryer->GetSaveProgress(record.doubleFryerFirstProgress, record.doubleFryerSecondProgress);
    }
    if (auto* dispenser = object.GetComponent<DrinkDispenserCard>()) {
        record.drinkDispenserProgress = dispenser->GetSaveProgress();
    }
    if (auto* dispenser = object.GetComponent<BeefDispenserCard>()) {
        record.beefDispenserProgress = dispenser->GetSaveProgress();
    }
    if (auto* collector = object.GetComponent<CookedBeefCollectorCard>()) {
        record.cookedBeefCollectorProgress = collector->GetSaveProgress();
    }
    if (auto* stacker = object.GetComponent<StackerCard>()) {
        record.stackerProgress = stacker->GetSaveProgress();
    }
}

void SavedCardTable::RestoreCardState(CardDraggable& card, const CardSaveData& record) {
    engine::GameObject& object = card.Owner();
    // A negative count means no uses were recorded, so the card keeps the number its prefab gave
    // it. The other values are applied whenever the component exists.
    if (auto* uses = object.GetComponent<CardRemainingUses>(); uses && record.remainingUses >= 0) {
        uses->SetRemainingUses(record.remainingUses);
    }
    if (auto* box = object.GetComponent<CoinBoxCard>()) {
        box->SetStoredCoins(record.storedCoins);
    }
    if (auto* fryer = object.GetComponent<FryerCard>()) {
        fryer->RestoreSaveProgress(record.fryerProgress);
    }
    if (auto* fryer = object.GetComponent<DoubleFryerCard>()) {
        fryer->RestoreSaveProgress(record.doubleFryerFirstProgress, record.doubleFryerSecondProgress);
    }
    if (auto* dispenser = object.GetComponent<DrinkDispenserCard>()) {
        dispenser->RestoreSaveProgress(record.drinkDispenserProgress);
    }
    if (auto* dispenser = object.GetComponent<BeefDispenserCard>()) {
        dispenser->RestoreSaveProgress(record.beefDispenserProgress);
    }
    if (auto* collector = object.GetComponent<CookedBeefCollectorCard>()) {
        collector->RestoreSaveProgress(record.cookedBeefCollectorProgress);
    }
    if (auto* stacker = object.GetComponent<StackerCard>()) {
        stacker->RestoreSaveProgress(record.stackerProgress);
    }
}

// Links a card only once the card below it is settled, repeating passes until nothing waits. If 0
// lies on 1, 1 on 2, and 2 on nothing, the first pass links 1 onto 2 and the second links 0 onto
// 1. In a loop, such as 0 on 1 and 1 on 0, no card ever becomes ready, so a pass without progress
// ends the search.
void SavedCardTable::RelinkBottomToTop(const std::vector<CardSaveData>& records,
                                       const std::vector<CardDraggable*>& created,
                                       const engine::Component* context) {
    const int n = static_cast<int>(std::min(records.size(), created.size()));
    std::vector<bool> settled(n, false);
    int waiting = 0;
    for (int i = 0; i < n; ++i) {
        int below = records[i].belowCardIndex;
        // A card that failed to be created counts as settled too; otherwise those above it would
        // wait forever.
        if (below < 0 || !created[i]) {
            settled[i] = true;
        } else if (below >= n || below == i) {
            engine::Log::Warning("[SaveGameManager] 卡牌堆叠索引无效，已作为单张卡恢复。索引：" +
                                     std::to_string(i) + "，下方索引：" + std::to_string(below),
                                 context);
            // Treated as the bottom of a stack, so cards above it can still be linked to it.
            settled[i] = true;
        } else {
            ++waiting;
        }
    }
    bool progressed = true;
    for (int pass = 0; pass < n && progressed && waiting > 0; ++pass) {
        progressed = false;
        for (int i = 0; i < n; ++i) {
            // The order of the tests matters: a settled card may have -1 or an invalid index
            // below, while an unsettled one passed the range check above.
            if (settled[i] || !settled[records[i].belowCardIndex]) {
                continue;
            }
            CardDraggable* below = created[records[i].belowCardIndex];
            if (below) {
                created[i]->RestoreStackConnection(below);
            } else {
                engine::Log::Warning(
                    "[SaveGameManager] 牌堆中存在未能生成的卡牌，其上方卡牌已作为单张卡恢复。", context);
            }
            // Set even when the card below is missing: this card becomes a base, and the rest of
            // its stack is still built on it.
            settled[i] = true;
            progressed = true;
            --waiting;
        }
    }
    // What remains is part of a loop or stacked above one; these cards stay single.
    for (int i = 0; i < n; ++i) {
        if (!settled[i]) {
            engine::Log::Warning(
                "[SaveGameManager] 检测到循环或断裂的牌堆关系，对应卡牌已作为单张卡恢复。索引：" +
                    std::to_string(i),
                context);
        }
    }
}

}  // namespace game
