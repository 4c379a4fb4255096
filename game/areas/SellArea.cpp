/*
 * Sells a dropped stack towards the one customer order the area is bound to. BindToOrder attaches
 * the order and lists the area for drops; a drop then runs through ReceiveDrop and SellCards to
 * TrySubmitForCurrentOrder, which names the stack and lets the order panel accept or refuse it.
 * Cards are destroyed only after the panel has accepted them, and the coins paid are the reward
 * the panel reports. RetireAfterCompletedOrder takes the area out of use and destroys it after a
 * delay.
 */
#include "game/areas/SellArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "game/areas/AreaLookup.h"
#include "game/areas/CoinPayout.h"
#include "game/areas/TransactionAreaSnap.h"
#include "game/audio/CardAudioManager.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardDropReceivers.h"
#include "game/orders/CustomerOrderPanel.h"
#include "game/orders/HoverInfoPanel.h"
#include "game/presentation/TableEffects.h"

namespace game {

void SellArea::DeclareFields(engine::FieldList<SellArea>& fields) {
    fields.Add("orderTitleText", &SellArea::orderTitleText)
        .Add("completedOrderCleanupDelay", &SellArea::completedOrderCleanupDelay)
        .Add("coinCardPrefab", &SellArea::coinCardPrefab)
        .Add("coinSpawnPoint", &SellArea::coinSpawnPoint)
        .Add("customerOrderPanel", &SellArea::customerOrderPanel)
        .Add("stackNameProvider", &SellArea::stackNameProvider)
        .Add("areaCollider", &SellArea::areaCollider);
}

void SellArea::Awake() {
    // Update reads areaCollider directly, so an unassigned one has to be found here first.
    AreaCollider();
    ResolvePanel();
}

void SellArea::OnEnable() {
    CardDropReceivers::Register(CardDropPlace::Delivery, &SellArea::ReceiveDrop);
    RegisterIfReady();
}

void SellArea::OnDisable() {
    std::erase(allAreas, engine::Ref<SellArea>(this));
}

void SellArea::Update() {
    if (IsAreaPressedThisFrame(GetScene(), areaCollider.Get())) {
        onClicked.Invoke();
    }
}

engine::BoxCollider2D* SellArea::AreaCollider() {
    if (!areaCollider) {
        areaCollider = Owner().GetComponent<engine::BoxCollider2D>();
    }
    return areaCollider.Get();
}

CustomerOrderPanel* SellArea::ResolvePanel() {
    // An assigned or bound panel is kept; the scene is searched only while there is none. The
    // result can still be null, and callers check it.
    if (!customerOrderPanel) {
        customerOrderPanel = GetScene().FindObjectOfType<CustomerOrderPanel>(true);
    }
    return customerOrderPanel.Get();
}

// The area's own provider comes before the shared panel. Either way the answer may be null.
HoverInfoPanel* SellArea::NameProvider() const {
    return stackNameProvider ? stackNameProvider.Get() : HoverInfoPanel::Instance();
}

// Called from OnEnable and from BindToOrder, because the area may be enabled before or after it
// gets its order. Only when both hold is it listed, and never twice.
void SellArea::RegisterIfReady() {
    engine::Ref<SellArea> self(this);
    if (IsActiveAndEnabled() && IsBoundToOrder() && std::ranges::find(allAreas, self) == allAreas.end()) {
        allAreas.push_back(self);
    }
}

void SellArea::BindToOrder(CustomerOrderPanel* panel, int runtimeOrderId,
                           std::shared_ptr<const CustomerOrderDefinition> order) {
    customerOrderPanel = panel;
    boundRuntimeOrderId = runtimeOrderId;
    boundOrder = std::move(order);
    // Binding undoes an earlier retirement here and switches the collider back on, since drops and
    // presses need it enabled.
    isRetired = false;
    if (engine::BoxCollider2D* collider = AreaCollider()) {
        collider->SetEnabled(true);
    }
    if (!orderTitleText) {
        orderTitleText = Owner().GetComponentInChildren<engine::TextRenderer>(true);
    }
    if (engine::TextRenderer* label = orderTitleText.Get()) {
        // Binding without an order clears the title.
        label->text = boundOrder ? boundOrder->Title() : "";
    }
    // Comes after the order fields are set, because registration asks whether the area is bound.
    RegisterIfReady();
}

void SellArea::RetireAfterCompletedOrder() {
    if (isRetired) {
        return;
    }
    // Set first, so a second call does not schedule another destruction.
    isRetired = true;
    boundRuntimeOrderId = -1;
    // The object lives on until the delay has passed, so it is taken off the list now to keep
    // drops from finding it.
    std::erase(allAreas, engine::Ref<SellArea>(this));
    if (engine::BoxCollider2D* collider = AreaCollider()) {
        // A disabled collider also stops onClicked, as a press counts only over an enabled one.
        collider->SetEnabled(false);
    }
    for (engine::Renderer* renderer : Owner().GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->SetEnabled(false);
    }
    // A setting below MinimumCleanupDelay is raised to it.
    float delay = std::max(MinimumCleanupDelay, completedOrderCleanupDelay);
    GetScene().GetRoutines().AfterUnscaledSeconds(*this, delay, [this] { GetScene().Destroy(Owner()); });
}

SellArea* SellArea::FindOverlappingArea(engine::BoxCollider2D* cardCollider) {
    // Areas without an order are passed over, so a bound one beneath them can still be found.
    return game::FindOverlappingArea(allAreas, cardCollider,
                                     [](SellArea& area) { return area.IsBoundToOrder(); });
}

bool SellArea::ReceiveDrop(CardDraggable& grabbed, const std::vector<CardDraggable*>& carried) {
    SellArea* area = FindOverlappingArea(grabbed.Collider());
    // An area with its own snap does not sell from here; the drop is reported as not taken.
    return area && !TransactionAreaSnap::HasOwnSnap(*area) && area->SellCards(carried);
}

bool SellArea::CanAcceptCards(const std::vector<CardDraggable*>& cards) {
    CustomerOrderPanel* panel = ResolvePanel();
    HoverInfoPanel* namer = NameProvider();
    std::string name;
    // The order of the tests matters: the panel and the namer are checked before use, and
    // TryGetStackProductName fills the name that the panel is then asked about.
    return IsActiveAndEnabled() && IsBoundToOrder() && panel && !cards.empty() && namer &&
           namer->TryGetStackProductName(cards, name) &&
           panel->CanAcceptProductForOrder(boundRuntimeOrderId, name, cards);
}

bool SellArea::SellCards(const std::vector<CardDraggable*>& cards) {
    if (!IsBoundToOrder() || cards.empty()) {
        return false;
    }
    // Required even for a submission that pays nothing yet, so that an order cannot be completed
    // without a way to pay its reward.
    if (!coinCardPrefab) {
        engine::Log::Error("SellArea 没有指定 Coin Card Prefab。", this);
        return false;
    }
    int saleValue = 0;
    int cardCount = 0;
    // Adds up the sell prices before anything is changed; null entries are skipped, but one card
    // without a definition stops the whole sale.
    for (CardDraggable* card : cards) {
        if (!card) {
            continue;
        }
        const CardDefinition* kind = card->Definition();
        if (!kind) {
            engine::Log::Error(
                "出售失败：卡牌“" + card->Owner().Name() + "”没有 CardDefinition，无法计算出售价格。", card);
            return false;
        }
        saleValue += kind->SellPrice();
        ++cardCount;
    }
    if (cardCount == 0) {
        return false;
    }
    std::string tag;
    bool completed = false;
    int reward = 0;
    // The point of no return: up to here a refusal leaves the cards on the table, after it they
    // belong to the order and are removed.
    if (!TrySubmitForCurrentOrder(cards, saleValue, tag, completed, reward)) {
        return false;
    }
    for (CardDraggable* card : cards) {
        if (card) {
            card->Owner().SetActive(false);
            GetScene().Destroy(card->Owner());
        }
    }
    if (CardAudioManager* audio = CardAudioManager::Instance()) {
        audio->PlaySell();
    }
    // The payout is the panel's reward, not saleValue. Cards priced 3 and 4 submit 7, yet a reward
    // of 0 makes no coins; a negative reward is treated as 0.
    const int coins = std::max(0, reward);
    if (TableEffects* effects = TableEffects::Instance()) {
        effects->PlaySell(GetTransform().Position(), coins);
    }
    if (coins > 0 && coinCardPrefab) {
        engine::GameObject* point = coinSpawnPoint.Get();
        // Without a spawn point the coins appear at the area's own position, unrotated.
        engine::Vec3 position = point ? point->GetTransform().Position() : GetTransform().Position();
        engine::Quat rotation = point ? point->GetTransform().Rotation() : engine::Quat::Identity();
        CoinPayout::Spawn(GetScene(), *coinCardPrefab, position, rotation, coins);
    }
    if (completed) {
        engine::Log::Info("订单完成（最后提交标签“" + tag + "”）：" + "统一获得 " + std::to_string(coins) +
                              " 金币，" + "其中包含整单商品售价与最终小费。",
                          this);
    } else {
        engine::Log::Info("商品提交成功（标签“" + tag + "”）：" + "本次商品售价 " +
                              std::to_string(saleValue) + " 金币已暂存，" + "订单完成前不发放金币。",
                          this);
    }
    return true;
}

bool SellArea::TrySubmitForCurrentOrder(const std::vector<CardDraggable*>& cards,
                                        int submittedProductSaleCoins, std::string& stackSaleTag,
                                        bool& completedWholeOrder, int& orderCompletionRewardCoins) {
    // Cleared first and filled only after the panel accepts, so on every refusal
    // completedWholeOrder is false and the reward is 0.
    stackSaleTag.clear();
    completedWholeOrder = false;
    orderCompletionRewardCoins = 0;
    if (!IsBoundToOrder()) {
        TableEffects::Refuse(*this, "出售失败：该出售区域没有绑定有效订单。");
        return false;
    }
    CustomerOrderPanel* panel = ResolvePanel();
    if (!panel) {
        // Missing set-up goes to the error log, while a stack that cannot be sold is refused
        // through TableEffects.
        engine::Log::Error("出售失败：SellArea 没有找到 CustomerOrderPanel。", this);
        return false;
    }
    HoverInfoPanel* namer = NameProvider();
    if (!namer) {
        engine::Log::Error("出售失败：SellArea 没有找到 HoverInfoPanel，无法取得牌堆名称。", this);
        return false;
    }
    if (!namer->TryGetStackProductName(cards, stackSaleTag)) {
        TableEffects::Refuse(*this, "出售失败：无法识别被放入出售区域的牌堆名称。");
        return false;
    }
    // Copied before the panel is called, so the refusal text does not depend on boundOrder
    // afterwards.
    std::string orderTitle = boundOrder->Title();
    CustomerOrderSubmission outcome;
    // The panel makes the decision: it matches the tag against this order and reports through
    // outcome whether the order is now complete and what it pays.
    if (!panel->TrySubmitProductForOrderBySaleTag(boundRuntimeOrderId, stackSaleTag, cards,
                                                  submittedProductSaleCoins, outcome)) {
        TableEffects::Refuse(*this, "出售失败：区域“" + orderTitle +
                                        "”中没有符合出售条件、尚未完成且出售标签为“" + stackSaleTag +
                                        "”的商品。");
        return false;
    }
    completedWholeOrder = outcome.completedWholeOrder;
    orderCompletionRewardCoins = outcome.orderCompletionRewardCoins;
    return true;
}

}  // namespace game
