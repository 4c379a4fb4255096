#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "game/cards/CardDefinition.h"
#include "game/orders/ActiveOrderState.h"
#include "game/orders/CustomerOrderCatalog.h"
#include "game/orders/CustomerOrderContentsMatch.h"
#include "game/orders/CustomerOrderDefinition.h"
#include "game/orders/CustomerOrderSubmission.h"
#include "game/save/CardDefinitionResolver.h"
#include "game/save/GameSaveData.h"

namespace game {

class CardDraggable;
class CustomerOrderPanel;
class SellArea;
class WaitingAreaProgress;

// The scene's owner of the waiting customers. It draws orders from the catalogue's pool, gives each
// customer a letter, a delivery area at a free slot, a line in the order panel, a planned tip and a
// patience timer, takes deliveries and pays for completed orders, and brings the next customer at once or
// after a countdown. Random mode keeps startingOrderCount customers; other components (the tutorial) may
// take control and place fixed orders.
class CustomerOrderPanelManager : public engine::Component {
public:
    // One slot for a delivery area; slot i is entry i.
    struct SellAreaSpawnPoint {
        engine::Ref<engine::GameObject> point;
        static void DeclareFields(engine::FieldList<SellAreaSpawnPoint>& fields) {
            fields.Add("point", &SellAreaSpawnPoint::point);
        }
    };

    static constexpr int CustomerSuffixCount = 26;
    static constexpr int CheeseBurgerBonusCoins = 1;

    const CustomerOrderCatalog* orderCatalog = nullptr;
    int startingOrderCount = 3;
    bool allowDuplicateOrders = false;
    float replacementOrderDelay = 30.0f;
    float snackAndDrinkTipChance = 0.5f;
    int snackAndDrinkTipCoins = 1;
    const CardDefinition* cheeseCardDefinition = nullptr;
    float customerPatienceDuration = 60.0f;  // 0 or less: customers never run out of patience
    engine::Ref<CustomerOrderPanel> orderPanelView;
    const engine::Prefab* sellAreaPrefab = nullptr;
    const engine::Prefab* waitingAreaPrefab = nullptr;
    // Random replacements wait for a countdown (also set at run time by SetDelayedReplacementMode).
    bool delayRandomOrderReplacements = false;
    std::vector<SellAreaSpawnPoint> sellAreaSpawnPoints;
    engine::Ref<engine::GameObject> sellAreaRoot;

    // Raised with the customer's order (its runtime title) when it was completed or ran out of patience.
    engine::Event<const CustomerOrderDefinition&> OrderCompleted;
    engine::Event<const CustomerOrderDefinition&> OrderExpired;
    engine::Event<const CustomerOrderDefinition&, bool> OrderCompletedWithQuality;

    static void DeclareFields(engine::FieldList<CustomerOrderPanelManager>& fields);

    // Random mode with startingOrderCount customers.
    void GenerateStartingOrders();
    // Takes control from random mode: no more random replacements, the countdown cancelled.
    void UseExternalOrderControl();
    // Whether random replacements wait for a countdown; on starts one when customers are missing.
    void SetDelayedReplacementMode(bool enabled);
    // Replaces every customer by exactly these orders (empty entries skipped); they have no patience.
    bool SetActiveOrderBatch(const std::vector<const CustomerOrderDefinition*>& orders);
    // Replaces every customer by orderCount random ones and turns random replacement on.
    bool StartRandomOrderMode(int orderCount);
    // Keeps the customers and turns random replacement on, bringing one more now or starting a countdown.
    bool ContinueWithRandomOrderMode();
    // Remembers the panel that shows the customers (none is ignored).
    void AttachView(CustomerOrderPanel* view);

    // The runtime orders of the waiting customers, in order of arrival.
    std::vector<const CustomerOrderDefinition*> ActiveOrders() const;
    int ActiveOrderCount() const { return static_cast<int>(activeOrderStates.size()); }
    const std::vector<ActiveOrderState>& ActiveOrderStates() const { return activeOrderStates; }
    const CustomerOrderCatalog* OrderCatalog() const { return orderCatalog; }
    // Whether a countdown for the next customer runs, and the slot it holds (-1 without one).
    bool HasPendingReplacement() const { return pendingReplacementOrder.has_value(); }
    int PendingReplacementSlot() const;
    // Seconds left of the countdown, and the waiting area showing it (none without a countdown).
    float PendingReplacementRemainingTime() const;
    const WaitingAreaProgress* PendingReplacementDisplay() const;

    // Hands one delivered stack to a customer (runtimeOrderId > 0) by its sale tag; false with a cleared
    // outcome when no undelivered line of that customer takes it.
    bool TrySubmitProductForOrderBySaleTag(int runtimeOrderId, const std::string& saleTag,
                                           const std::vector<CardDraggable*>& soldCards,
                                           int submittedProductSaleCoins, CustomerOrderSubmission& outcome);
    // Hands one delivered stack, worth nothing, to whichever customer takes it.
    bool TrySubmitActiveProduct(const std::string& productName, const std::vector<CardDraggable*>& soldCards,
                                CustomerOrderSubmission& outcome);
    // Whether the customer would take these cards under this tag now.
    bool CanAcceptProductForOrder(int runtimeOrderId, const std::string& saleTag,
                                  const std::vector<CardDraggable*>& cards);
    // Whether some customer still waits for a product with this sale tag (cards not looked at).
    bool HasActiveProductNamed(const std::string& productName);
    // The customers, the modes and the countdown, for the save file.
    CustomerOrderPanelSaveData CaptureSaveData() const;
    // Replaces every customer by the saved ones, rebuilt from their records and matched back to the pool
    // orders; `resolve` maps a card's save id to its kind. Customers that cannot be rebuilt are skipped.
    void RestoreSaveData(const CustomerOrderPanelSaveData& data, const CardDefinitionResolver& resolve);
    // How well the cards fit the best undelivered line with this tag of any customer.
    bool TryGetActiveProductMatch(const std::string& productName,
                                  const std::vector<CardDraggable*>& soldCards,
                                  CustomerOrderContentsMatch& contentsMatch);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The countdown before a replacement customer arrives at a reserved slot.
    struct PendingReplacementOrder {
        const CustomerOrderDefinition* completedDefinition = nullptr;
        int sellAreaSlotIndex = -1;
        engine::Ref<engine::GameObject> waitingAreaInstance;
        engine::Ref<WaitingAreaProgress> progressDisplay;
        float duration = 0.0f;
        float remainingTime = 0.0f;
    };
    // Where the product-line search ended.
    struct ProductLineMatch {
        int stateIndex = -1;
        int line = -1;
        CustomerOrderContentsMatch contentsMatch = CustomerOrderContentsMatch::None;
    };

    void CollectAvailableOrders();
    const TechnologyLevels* FindTechnologyManager() const;
    int GetRandomGenerationAmount(int requested) const;
    bool ValidateRandomConfiguration(int requested, int actual);
    bool ValidateCommonConfiguration(int requiredAreaCount);
    void GenerateRandomOrders(int count);
    bool SpawnOrder(const CustomerOrderDefinition* order, int preferredSlot);
    // Gives a prepared customer its delivery area at `slot`, its patience display and its panel line, and
    // adds it to the waiting customers; null (nothing added) when the area or the line cannot be made.
    ActiveOrderState* PlaceCustomer(ActiveOrderState state, int slot);
    bool IsSlotUsable(int slot) const;
    int FindAvailableSellAreaSlot(int preferredSlot) const;
    int TryChooseCustomerSuffix() const;
    // Per line the planned unit tips; `total` is their sum.
    std::vector<std::vector<int>> BuildProductUnitTipCoins(const CustomerOrderDefinition& order,
                                                           int& total) const;
    SellArea* SpawnSellArea(const std::shared_ptr<const CustomerOrderDefinition>& order, int runtimeOrderId,
                            int slot);

    void UpdateCustomerPatience();
    void StartCustomerPatience(ActiveOrderState& state);
    void ExpireOrder(int index);
    void ReplaceCompletedOrder(int index);
    // The departing customer's replacement: a countdown or a new customer at once, in random mode only.
    void ReplaceDepartedCustomer(const CustomerOrderDefinition* sourceOrder, int slot);
    bool ShouldDelayRandomOrderReplacement() const;
    bool SpawnReplacementOrder(const CustomerOrderDefinition* completedDefinition, int preferredSlot);
    bool ScheduleReplacementOrder(const CustomerOrderDefinition* completedDefinition, int preferredSlot);
    void UpdatePendingReplacementOrders();
    bool EnsureSingleReplacementCountdown();
    // Shows the countdown at its slot; none without a template or a usable slot.
    void SpawnWaitingArea(PendingReplacementOrder& pending);
    // Ends the countdown and removes its waiting area.
    void CancelPendingReplacement();
    void ClearSpawnedOrders();
    void RefreshPanelScrollView();
    // Retires the customer's delivery area and removes its line from the panel.
    void DismissCustomer(ActiveOrderState& state);

    bool TryFindIncompleteProduct(const std::string& productName,
                                  const std::vector<CardDraggable*>* soldCards, int requiredRuntimeOrderId,
                                  ProductLineMatch& match) const;
    bool TrySubmitProduct(const std::string& productName, const std::vector<CardDraggable*>& soldCards,
                          int requiredRuntimeOrderId, int submittedProductSaleCoins,
                          CustomerOrderSubmission& outcome);

    // Finds the pool order a saved order came from; null when none matches.
    const CustomerOrderDefinition* FindMatchingCatalogOrder(const OrderDefinitionSaveData& saved) const;
    void SpawnRestoredOrder(const ActiveCustomerOrderSaveData& saved, const CardDefinitionResolver& resolve);

    std::vector<const CustomerOrderDefinition*> availableOrders;
    // Rebuilt orders of restored customers that no pool order matched; they outlive the customers.
    std::vector<std::shared_ptr<const CustomerOrderDefinition>> restoredSourceOrders;
    std::vector<ActiveOrderState> activeOrderStates;
    std::optional<PendingReplacementOrder> pendingReplacementOrder;
    int nextRuntimeOrderId = 1;
    bool useExternalOrderControl = false;
    bool replaceCompletedOrdersRandomly = true;
    bool hasWarnedMissingTechnologyManager = false;
    bool hasWarnedInvalidTechnologyRequirement = false;
};

}  // namespace game
