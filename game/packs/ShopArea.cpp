/*
 * Takes payment in coins, tracks what is still owed and spawns a card pack when that reaches zero.
 * A drop goes from ReceiveDrop to TryInsertCoins, which first has TryBuildPaymentPlan work out who
 * pays what without changing anything, then spends, updates the price text and calls
 * CompletePurchase on the last coin. Two static lists serve different needs: allAreas holds
 * enabled shops for drop checks, allShops holds those between Awake and OnDestroy. The purchase
 * count is shared by all shops.
 */
#include "game/packs/ShopArea.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "game/areas/AreaLookup.h"
#include "game/audio/CardAudioManager.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardDropReceivers.h"
#include "game/cards/CardSnapArea.h"
#include "game/production/CoinBoxCard.h"

namespace game {

namespace {

// A whole decimal number, blanks and a sign allowed around it.
bool IsWholeNumber(const std::string& text) {
    std::string trimmed = engine::Trimmed(text);
    std::size_t start = !trimmed.empty() && (trimmed[0] == '+' || trimmed[0] == '-') ? 1 : 0;
    // Something must follow the sign: "+4" passes, while "-", an empty text and "4.5" do not.
    return trimmed.size() > start &&
           std::all_of(trimmed.begin() + static_cast<std::ptrdiff_t>(start), trimmed.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // The size check comes first because std::equal would otherwise read past the end of a shorter
    // b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

void ShopArea::DeclareFields(engine::FieldList<ShopArea>& fields) {
    fields.Add("shopId", &ShopArea::shopId)
        .Add("cardPackPrice", &ShopArea::cardPackPrice)
        .AtLeast(1)
        .Add("coinDefinition", &ShopArea::coinDefinition)
        .Add("priceText", &ShopArea::priceText)
        .Add("priceTextObjectName", &ShopArea::priceTextObjectName)
        .Add("cardPackPrefab", &ShopArea::cardPackPrefab)
        .Add("cardPackSpawnPoint", &ShopArea::cardPackSpawnPoint)
        .Add("fallbackLocalSpawnOffset", &ShopArea::fallbackLocalSpawnOffset)
        .Add("resetPriceAfterPurchase", &ShopArea::resetPriceAfterPurchase)
        .Add("areaCollider", &ShopArea::areaCollider);
}

ShopArea* ShopArea::FindOverlappingArea(engine::BoxCollider2D* cardCollider) {
    return game::FindOverlappingArea(allAreas, cardCollider, [](ShopArea&) { return true; });
}

bool ShopArea::ReceiveDrop(CardDraggable& grabbed, const std::vector<CardDraggable*>& carried) {
    ShopArea* shop = FindOverlappingArea(grabbed.Collider());
    // A shop with its own snap declines the drop here, before any coin is looked at.
    return shop && !CardSnapArea::HasOwnSnap(*shop) && shop->TryInsertCoins(carried);
}

engine::BoxCollider2D* ShopArea::AreaCollider() {
    if (!areaCollider) {
        areaCollider = Owner().GetComponent<engine::BoxCollider2D>();
    }
    return areaCollider.Get();
}

void ShopArea::Awake() {
    allShops.Add(this, shopSlot);
    AreaCollider();
    // Must be set before WritePriceText, which shows this value.
    remainingPrice = FullPrice();
    if (!ResolvePriceText()) {
        engine::Log::Warning(
            "ShopArea 没有找到价格文字：请在商店下放置名为“NeedCoin”的子物体，"
            "或把它的文字组件指定到 Price Text。",
            this);
    }
    WritePriceText();
}

void ShopArea::OnEnable() {
    CardDropReceivers::Register(CardDropPlace::Shop, &ShopArea::ReceiveDrop);
    // Keeps a shop from being listed twice; the list stays in the order of enabling.
    if (std::find(allAreas.begin(), allAreas.end(), this) == allAreas.end()) {
        allAreas.emplace_back(this);
    }
}

void ShopArea::OnDisable() {
    std::erase(allAreas, engine::Ref<ShopArea>(this));
}

void ShopArea::OnDestroy() {
    allShops.Remove(shopSlot);
}

const std::string& ShopArea::SaveId() const {
    return engine::IsBlank(shopId) ? Owner().Name() : shopId;
}

std::string ShopArea::Title() const {
    for (engine::TextRenderer* label : Owner().GetComponentsInChildren<engine::TextRenderer>(true)) {
        if (label->Owner().Name() == "Label" && !engine::IsBlank(label->text)) {
            return label->text;
        }
    }
    return Owner().Name();
}

ShopSaveData ShopArea::CaptureSaveData() const {
    return {SaveId(), remainingPrice};
}

void ShopArea::RestoreSaveData(const ShopSaveData& data) {
    // With a full price of 4, a saved 9 becomes 4 and a saved -1 becomes 0. FullPrice is at least
    // 1, so the clamp's bounds are always in order.
    remainingPrice = std::clamp(data.remainingPrice, 0, FullPrice());
    WritePriceText();
}

bool ShopArea::CanAcceptPayment(const std::vector<CardDraggable*>& paymentCards) {
    int accepted = 0;
    // A dry run of the same plan TryInsertCoins uses, so both apply the same rules.
    return IsActiveAndEnabled() && !isAcceptingPayment &&
           TryBuildPaymentPlan(paymentCards, nullptr, accepted, false);
}

// Walks the stack from its last card, the top, and takes from each no more than is still owed.
// With 3 owed and a stack of coin, box holding 5, coin, the top coin gives 1, the box 2 and the
// bottom coin stays. An unsuitable card refuses the whole stack, even when the cards above it
// already cover the price.
bool ShopArea::TryBuildPaymentPlan(const std::vector<CardDraggable*>& paymentCards,
                                   std::vector<PaymentEntry>* plan, int& acceptedCoinCount,
                                   bool logErrors) const {
    acceptedCoinCount = 0;
    if (paymentCards.empty() || remainingPrice <= 0) {
        return false;
    }
    std::vector<PaymentEntry> entries;
    for (auto it = paymentCards.rbegin(); it != paymentCards.rend(); ++it) {
        CardDraggable* card = *it;
        // A card listed twice would otherwise be counted as two payments.
        if (!card || !card->IsActiveAndEnabled() ||
            std::count(paymentCards.begin(), paymentCards.end(), card) > 1) {
            return false;
        }
        auto* box = card->Owner().GetComponent<CoinBoxCard>();
        // An enabled box may pay whatever its card definition is; a card without a box must have
        // exactly the coin definition, and none qualifies while that is unset.
        if (box ? !box->IsActiveAndEnabled() : (!coinDefinition || card->Definition() != coinDefinition)) {
            return false;
        }
        int offer = box ? std::max(0, box->StoredCoins()) : 1;
        int take = std::min(offer, remainingPrice - acceptedCoinCount);
        // An empty box, or a card reached after the price is covered, is passed over and not
        // refused.
        if (take <= 0) {
            continue;
        }
        entries.push_back({card, box, take});
        acceptedCoinCount += take;
    }
    if (acceptedCoinCount <= 0) {
        return false;
    }
    // Only the payment that would finish the price needs the prefab; instalments below it are
    // still accepted.
    if (acceptedCoinCount == remainingPrice && !cardPackPrefab) {
        if (logErrors) {
            engine::Log::Error("ShopArea 尚未指定 Card Pack Prefab，本次不会消耗金币。", this);
        }
        return false;
    }
    if (plan) {
        *plan = std::move(entries);
    }
    return true;
}

bool ShopArea::TryInsertCoins(const std::vector<CardDraggable*>& paymentCards) {
    if (isAcceptingPayment || !IsActiveAndEnabled()) {
        return false;
    }
    // Blocks a second payment started from within this one, for instance by an event listener,
    // since the plan relies on remainingPrice staying put. Each exit below has to clear it.
    isAcceptingPayment = true;
    std::vector<PaymentEntry> plan;
    int accepted = 0;
    if (!TryBuildPaymentPlan(paymentCards, &plan, accepted, true)) {
        isAcceptingPayment = false;
        return false;
    }
    // Boxes pay first because their spending can fail. On failure the boxes before the failing one
    // get their amounts back, and no coin card has been destroyed yet.
    for (auto paid = plan.begin(); paid != plan.end(); ++paid) {
        if (paid->Box && !paid->Box->TrySpendCoins(paid->Amount)) {
            for (auto undo = plan.begin(); undo != paid; ++undo) {
                if (undo->Box) {
                    undo->Box->AddCoins(undo->Amount);
                }
            }
            isAcceptingPayment = false;
            return false;
        }
    }
    for (const PaymentEntry& entry : plan) {
        if (!entry.Box) {
            // Deactivated first, so another plan refuses this card for as long as it still exists.
            entry.Card->Owner().SetActive(false);
            GetScene().Destroy(entry.Card->Owner());
        }
    }
    // The plan never takes more than is owed, so this cannot go below zero.
    remainingPrice -= accepted;
    WritePriceText();
    // Listeners see the reduced price, but on a final payment the pack does not exist yet.
    onCoinsAccepted.Invoke();
    if (remainingPrice != 0) {
        if (CardAudioManager* audio = CardAudioManager::Instance()) {
            audio->PlayShopCoinAccepted();
        }
    } else {
        CompletePurchase();
    }
    isAcceptingPayment = false;
    return true;
}

void ShopArea::CompletePurchase() {
    if (!cardPackPrefab) {
        engine::Log::Error("ShopArea 尚未指定 Card Pack Prefab。", this);
        return;
    }
    // Without a spawn point the offset is taken in the shop's local space, so it follows the
    // shop's transform.
    engine::Vec3 position = cardPackSpawnPoint ? cardPackSpawnPoint->GetTransform().Position()
                                               : GetTransform().TransformPoint(fallbackLocalSpawnOffset);
    engine::Quat rotation =
        cardPackSpawnPoint ? cardPackSpawnPoint->GetTransform().Rotation() : GetTransform().Rotation();
    // Named after its template, so that a save knows which pack to bring back.
    cardPackPrefab->Instantiate(GetScene(), position, rotation).SetName(cardPackPrefab->Id());
    ++completedCardPackPurchaseCount;
    if (CardAudioManager* audio = CardAudioManager::Instance()) {
        audio->PlayShopPurchaseCompleted();
    }
    // Runs before the price reset, so listeners still read a remaining price of 0, and coins they
    // try to insert are refused.
    onCardPackPurchased.Invoke();
    // Without the reset the remaining price stays 0, and the plan then refuses further coins.
    if (resetPriceAfterPurchase) {
        remainingPrice = FullPrice();
        WritePriceText();
    }
}

// Tries the configured object name, then a text that is a whole number, then a sole text. With
// texts "Shop" and "4" and no name match, the "4" is chosen. A hit is kept in priceText; a miss is
// searched again on the next call.
engine::TextRenderer* ShopArea::ResolvePriceText() {
    if (priceText) {
        return priceText.Get();
    }
    std::vector<engine::TextRenderer*> labels = Owner().GetComponentsInChildren<engine::TextRenderer>(true);
    std::string wanted = engine::Trimmed(priceTextObjectName);
    auto pick = [&labels](auto matches) -> engine::TextRenderer* {
        auto it = std::find_if(labels.begin(), labels.end(), matches);
        return it != labels.end() ? *it : nullptr;
    };
    engine::TextRenderer* found = nullptr;
    if (!engine::IsBlank(wanted)) {
        found = pick([&wanted](engine::TextRenderer* label) {
            return EqualsIgnoringCase(label->Owner().Name(), wanted);
        });
    }
    if (!found) {
        found = pick([](engine::TextRenderer* label) { return IsWholeNumber(label->text); });
    }
    if (!found && labels.size() == 1) {
        found = labels.front();
    }
    priceText = found;
    return found;
}

// Without a label the price still counts down, just unseen.
void ShopArea::WritePriceText() {
    if (engine::TextRenderer* label = ResolvePriceText()) {
        label->text = std::to_string(remainingPrice);
    }
}

}  // namespace game
