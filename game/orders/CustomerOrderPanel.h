#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "game/orders/CustomerOrderCatalog.h"
#include "game/orders/CustomerOrderContentsMatch.h"
#include "game/orders/CustomerOrderDefinition.h"
#include "game/orders/CustomerOrderSubmission.h"

namespace game {

class CardDraggable;
class CustomerOrderItemUI;
class CustomerOrderPanelManager;
class CustomerOrderScrollView;

// The order panel on the screen: one line per waiting customer under its content root. Other components
// talk to the customers through it; it forwards to the scene's CustomerOrderPanelManager and, without
// one, logs an error and answers no.
class CustomerOrderPanel : public engine::Component {
public:
    engine::Ref<CustomerOrderPanelManager> manager;
    const engine::Prefab* orderItemPrefab = nullptr;
    engine::Ref<engine::RectTransform> contentRoot;
    bool clearContentChildrenOnInitialize = true;
    engine::Ref<CustomerOrderScrollView> orderScrollView;

    // The manager's customer events, passed on for whoever listens to the panel.
    engine::Event<const CustomerOrderDefinition&> OrderCompleted;
    engine::Event<const CustomerOrderDefinition&> OrderExpired;
    engine::Event<const CustomerOrderDefinition&, bool> OrderCompletedWithQuality;

    static constexpr const char* MissingManagerError =
        "CustomerOrderPanel 找不到 CustomerOrderPanelManager。请在场景常驻物体上添加并绑定 Manager。";

    static void DeclareFields(engine::FieldList<CustomerOrderPanel>& fields);

    // Both the line template and the content root are set.
    bool IsConfigured() const { return orderItemPrefab && contentRoot; }
    // The assigned manager, else the scene's, which is then told about this panel.
    CustomerOrderPanelManager* ResolveManager();
    // Remembers the manager; the first time, clears the placeholder lines authored under the content root.
    void Initialize(CustomerOrderPanelManager* owner);
    // A new line for the order under the content root; none when not configured or without an order.
    CustomerOrderItemUI* CreateOrderItem(const std::shared_ptr<const CustomerOrderDefinition>& order);
    void DestroyOrderItem(CustomerOrderItemUI* item);
    // Removes every line, last first.
    void ClearOrderItems();
    // Lays the list out again and scrolls it to the top, at the end of the frame.
    void RefreshAndMoveToTop();

    // The manager's operations.
    void GenerateStartingOrders();
    void UseExternalOrderControl();
    void SetDelayedReplacementMode(bool enabled);
    bool SetActiveOrderBatch(const std::vector<const CustomerOrderDefinition*>& orders);
    bool StartRandomOrderMode(int orderCount);
    bool ContinueWithRandomOrderMode();
    bool TrySubmitProductForOrderBySaleTag(int runtimeOrderId, const std::string& saleTag,
                                           const std::vector<CardDraggable*>& soldCards,
                                           int submittedProductSaleCoins, CustomerOrderSubmission& outcome);
    bool TrySubmitActiveProduct(const std::string& productName, const std::vector<CardDraggable*>& soldCards,
                                CustomerOrderSubmission& outcome);
    bool CanAcceptProductForOrder(int runtimeOrderId, const std::string& saleTag,
                                  const std::vector<CardDraggable*>& cards);
    bool HasActiveProductNamed(const std::string& productName);
    bool TryGetActiveProductMatch(const std::string& productName,
                                  const std::vector<CardDraggable*>& soldCards,
                                  CustomerOrderContentsMatch& contentsMatch);
    // Quiet without a manager: no orders, none counted, no catalogue.
    std::vector<const CustomerOrderDefinition*> ActiveOrders();
    int ActiveOrderCount();
    const CustomerOrderCatalog* OrderCatalog();

private:
    // Runs the call on the manager; without one logs the error and returns the fallback.
    template <typename Result, typename Call>
    Result Forward(Result fallback, Call call);

    bool initialized = false;
};

}  // namespace game
