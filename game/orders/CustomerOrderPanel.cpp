/*
 * Keeps the on-screen order lines and passes game requests on to the manager. Most requests run
 * through Forward, which looks the manager up and hands back a fallback when there is none, while
 * the plain queries at the end look it up themselves and stay silent. In the other direction the
 * manager calls CreateOrderItem, DestroyOrderItem and ClearOrderItems to keep the lines under
 * contentRoot in step with its customers. Panel and manager refer to each other; Initialize sets
 * up that link or, failing that, ResolveManager does on the first request.
 */
#include "game/orders/CustomerOrderPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/orders/CustomerOrderItemUI.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/orders/CustomerOrderScrollView.h"

namespace game {

void CustomerOrderPanel::DeclareFields(engine::FieldList<CustomerOrderPanel>& fields) {
    fields.Add("manager", &CustomerOrderPanel::manager)
        .Add("orderItemPrefab", &CustomerOrderPanel::orderItemPrefab)
        .Add("contentRoot", &CustomerOrderPanel::contentRoot)
        .Add("clearContentChildrenOnInitialize", &CustomerOrderPanel::clearContentChildrenOnInitialize)
        .Add("orderScrollView", &CustomerOrderPanel::orderScrollView);
}

// Finding the manager late also hands it this panel, because the manager can place customers only
// once it has a panel to draw their lines on. A failed search stores nothing, so the next call
// searches again.
CustomerOrderPanelManager* CustomerOrderPanel::ResolveManager() {
    if (!manager) {
        if (auto* found = GetScene().FindObjectOfType<CustomerOrderPanelManager>(true)) {
            manager = found;
            found->AttachView(this);
        }
    }
    return manager.Get();
}

void CustomerOrderPanel::Initialize(CustomerOrderPanelManager* owner) {
    manager = owner;
    if (owner) {
        owner->AttachView(this);
    }
    // The manager reference above is renewed on each call, but the clearing below happens once.
    // Clearing again would wipe the lines of customers who are already waiting.
    if (initialized) {
        return;
    }
    initialized = true;
    if (clearContentChildrenOnInitialize) {
        ClearOrderItems();
    }
}

CustomerOrderItemUI* CustomerOrderPanel::CreateOrderItem(
    const std::shared_ptr<const CustomerOrderDefinition>& order) {
    if (!IsConfigured() || !order) {
        return nullptr;
    }
    engine::GameObject& line = orderItemPrefab->Instantiate(GetScene(), {}, {}, &contentRoot->GetTransform());
    line.SetActive(true);
    auto* item = line.GetComponent<CustomerOrderItemUI>();
    // A template without a CustomerOrderItemUI can't show an order, so the copy is removed again
    // and the caller gets null. PlaceCustomer then takes the customer's sell area down too.
    if (!item) {
        line.SetActive(false);
        GetScene().Destroy(line);
        return nullptr;
    }
    item->Bind(order);
    return item;
}

void CustomerOrderPanel::DestroyOrderItem(CustomerOrderItemUI* item) {
    // Null is accepted because DismissCustomer passes on whatever its reference still holds.
    if (item) {
        item->Owner().SetActive(false);
        GetScene().Destroy(item->Owner());
    }
}

void CustomerOrderPanel::ClearOrderItems() {
    if (!contentRoot) {
        return;
    }
    // Walks a copy of the child list, so taking children away can't disturb the loop. Everything
    // under contentRoot goes, whether or not it came from CreateOrderItem.
    std::vector<engine::Transform*> lines = contentRoot->GetTransform().Children();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        (*it)->Owner().SetActive(false);
        GetScene().Destroy((*it)->Owner());
    }
}

void CustomerOrderPanel::RefreshAndMoveToTop() {
    if (CustomerOrderScrollView* scrollView = orderScrollView.Get()) {
        scrollView->RefreshAndMoveToTop();
    }
}

// Result is taken from the fallback, so the fallback must have the type the call returns. That is
// why the wrappers around void operations return a dummy true and ignore it. The call runs before
// Forward returns, so the lambdas may capture the caller's arguments by reference.
template <typename Result, typename Call>
Result CustomerOrderPanel::Forward(Result fallback, Call call) {
    CustomerOrderPanelManager* owner = ResolveManager();
    if (!owner) {
        engine::Log::Error(MissingManagerError, this);
        return fallback;
    }
    return call(*owner);
}

void CustomerOrderPanel::GenerateStartingOrders() {
    Forward(false, [](CustomerOrderPanelManager& m) {
        m.GenerateStartingOrders();
        return true;
    });
}

void CustomerOrderPanel::UseExternalOrderControl() {
    Forward(false, [](CustomerOrderPanelManager& m) {
        m.UseExternalOrderControl();
        return true;
    });
}

void CustomerOrderPanel::SetDelayedReplacementMode(bool enabled) {
    Forward(false, [enabled](CustomerOrderPanelManager& m) {
        m.SetDelayedReplacementMode(enabled);
        return true;
    });
}

bool CustomerOrderPanel::SetActiveOrderBatch(const std::vector<const CustomerOrderDefinition*>& orders) {
    return Forward(false, [&](CustomerOrderPanelManager& m) { return m.SetActiveOrderBatch(orders); });
}

bool CustomerOrderPanel::StartRandomOrderMode(int orderCount) {
    return Forward(false, [&](CustomerOrderPanelManager& m) { return m.StartRandomOrderMode(orderCount); });
}

bool CustomerOrderPanel::ContinueWithRandomOrderMode() {
    return Forward(false, [](CustomerOrderPanelManager& m) { return m.ContinueWithRandomOrderMode(); });
}

bool CustomerOrderPanel::TrySubmitProductForOrderBySaleTag(int runtimeOrderId, const std::string& saleTag,
                                                           const std::vector<CardDraggable*>& soldCards,
                                                           int submittedProductSaleCoins,
                                                           CustomerOrderSubmission& outcome) {
    // Reset here as well as in the manager, since without a manager the lambda doesn't run and the
    // caller would read the values of an earlier submission.
    outcome = {};
    return Forward(false, [&](CustomerOrderPanelManager& m) {
        return m.TrySubmitProductForOrderBySaleTag(runtimeOrderId, saleTag, soldCards,
                                                   submittedProductSaleCoins, outcome);
    });
}

bool CustomerOrderPanel::TrySubmitActiveProduct(const std::string& productName,
                                                const std::vector<CardDraggable*>& soldCards,
                                                CustomerOrderSubmission& outcome) {
    outcome = {};
    return Forward(false, [&](CustomerOrderPanelManager& m) {
        return m.TrySubmitActiveProduct(productName, soldCards, outcome);
    });
}

bool CustomerOrderPanel::CanAcceptProductForOrder(int runtimeOrderId, const std::string& saleTag,
                                                  const std::vector<CardDraggable*>& cards) {
    return Forward(false, [&](CustomerOrderPanelManager& m) {
        return m.CanAcceptProductForOrder(runtimeOrderId, saleTag, cards);
    });
}

bool CustomerOrderPanel::HasActiveProductNamed(const std::string& productName) {
    return Forward(false, [&](CustomerOrderPanelManager& m) { return m.HasActiveProductNamed(productName); });
}

bool CustomerOrderPanel::TryGetActiveProductMatch(const std::string& productName,
                                                  const std::vector<CardDraggable*>& soldCards,
                                                  CustomerOrderContentsMatch& contentsMatch) {
    // Gives the caller a defined answer even when there is no manager to write one.
    contentsMatch = CustomerOrderContentsMatch::None;
    return Forward(false, [&](CustomerOrderPanelManager& m) {
        return m.TryGetActiveProductMatch(productName, soldCards, contentsMatch);
    });
}

std::vector<const CustomerOrderDefinition*> CustomerOrderPanel::ActiveOrders() {
    // The pointers in the returned list stay owned by the manager's states, so read the list again
    // after customers come or go.
    CustomerOrderPanelManager* owner = ResolveManager();
    return owner ? owner->ActiveOrders() : std::vector<const CustomerOrderDefinition*>{};
}

int CustomerOrderPanel::ActiveOrderCount() {
    CustomerOrderPanelManager* owner = ResolveManager();
    return owner ? owner->ActiveOrderCount() : 0;
}

const CustomerOrderCatalog* CustomerOrderPanel::OrderCatalog() {
    CustomerOrderPanelManager* owner = ResolveManager();
    return owner ? owner->OrderCatalog() : nullptr;
}

}  // namespace game
