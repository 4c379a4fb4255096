// The customers' part of the save file: capturing the waiting customers and bringing them back.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/TextCompare.h"
#include "game/orders/CustomerOrderItemUI.h"
#include "game/orders/CustomerOrderPanelManager.h"
#include "game/orders/CustomerPatienceDisplay.h"

namespace game {

namespace {

constexpr const char* UnrestorableOrderWarning = "[CustomerOrderPanel] 有一份存档订单无法恢复。";

// How many deliveries a restored line needs: one, or none for a line left without contents.
int RequiredAmount(const CustomerOrderProductDefinition& product) {
    // This value serves as the target shown on the order row and as the upper limit for a restored
    // delivery count: a saved count of 3 comes back as 1 on a line with contents and as 0 on a
    // line without.
    return product.Contents().empty() ? 0 : 1;
}

// Reduces an order to its texts and save ids, because pointers to card definitions mean nothing in
// a later session. RestoreProducts turns the ids back into pointers through the resolver.
OrderDefinitionSaveData CaptureOrder(const CustomerOrderDefinition& order) {
    OrderDefinitionSaveData saved;
    saved.title = order.Title();
    for (const CustomerOrderProductDefinition& product : order.Products()) {
        if (product.Contents().empty()) {
            continue;
        }
        OrderProductSaveData line{
            product.DisplayName(), product.SaleTag(), product.ShowThirdLevelContents(), {}};
        for (const CustomerOrderContentDefinition& content : product.Contents()) {
            // A content without a primary card is left out together with its alternatives, as the
            // primary id is what RestoreProducts looks up first.
            if (!content.CardDefinition()) {
                continue;
            }
            OrderContentSaveData entry{content.CardDefinition()->SaveId(), {}};
            for (const CardDefinition* alternative : content.AlternativeCardDefinitions()) {
                if (alternative) {
                    entry.alternativeCardDefinitionIds.push_back(alternative->SaveId());
                }
            }
            line.contents.push_back(std::move(entry));
        }
        saved.products.push_back(std::move(line));
    }
    return saved;
}

// The products of a saved order with every content whose kinds are still known; empty when none is left.
std::vector<CustomerOrderProductDefinition> RestoreProducts(const OrderDefinitionSaveData& saved,
                                                            const CardDefinitionResolver& resolve) {
    std::vector<CustomerOrderProductDefinition> products;
    // Products and contents keep their saved order, which OrderMatchesSaveData relies on when it
    // compares by position.
    for (const OrderProductSaveData& line : saved.products) {
        std::vector<CustomerOrderContentDefinition> contents;
        for (const OrderContentSaveData& entry : line.contents) {
            const CardDefinition* primary = resolve(entry.primaryCardDefinitionId);
            // An unknown primary drops the whole content, alternatives included, while an unknown
            // alternative further down is only left out of its list.
            if (!primary) {
                continue;
            }
            std::vector<const CardDefinition*> alternatives;
            for (const std::string& id : entry.alternativeCardDefinitionIds) {
                if (const CardDefinition* alternative = resolve(id)) {
                    alternatives.push_back(alternative);
                }
            }
            contents.push_back(
                CustomerOrderContentDefinition::CreateRuntime(primary, std::move(alternatives)));
        }
        // Each saved line gives one product, even when none of its cards resolved. Skipping a line
        // here would shift the later ones, and SpawnRestoredOrder reads the saved tips and
        // delivered amounts by the same index.
        products.push_back(CustomerOrderProductDefinition::CreateRuntime(
            line.displayName, line.saleTag, line.showThirdLevelContents, std::move(contents)));
    }
    return products;
}

// Compares products and contents position by position, so the same burgers in another order do not
// match. The order's title and the alternative cards are not compared, so a difference in those
// alone still counts as a match.
bool OrderMatchesSaveData(const CustomerOrderDefinition& order, const OrderDefinitionSaveData& saved) {
    if (order.Products().size() != saved.products.size()) {
        return false;
    }
    for (size_t i = 0; i < saved.products.size(); ++i) {
        const CustomerOrderProductDefinition& product = order.Products()[i];
        const OrderProductSaveData& line = saved.products[i];
        // The saved sale tag is trimmed and case is ignored, so a saved " Burger " matches a tag
        // "burger", while the display name must be identical. Checking the content counts here
        // also keeps the index c valid for both lists below.
        if (product.DisplayName() != line.displayName ||
            !engine::EqualsIgnoreCase(product.SaleTag(), engine::Trimmed(line.saleTag)) ||
            product.ShowThirdLevelContents() != line.showThirdLevelContents ||
            product.Contents().size() != line.contents.size()) {
            return false;
        }
        for (size_t c = 0; c < line.contents.size(); ++c) {
            const CardDefinition* primary = product.Contents()[c].CardDefinition();
            // A content without a primary card has no id to compare, so its order never matches.
            if (!primary || primary->SaveId() != line.contents[c].primaryCardDefinitionId) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

CustomerOrderPanelSaveData CustomerOrderPanelManager::CaptureSaveData() const {
    CustomerOrderPanelSaveData data;
    data.useExternalOrderControl = useExternalOrderControl;
    data.replaceCompletedOrdersRandomly = replaceCompletedOrdersRandomly;
    data.delayRandomOrderReplacements = delayRandomOrderReplacements;
    data.nextRuntimeOrderId = nextRuntimeOrderId;
    for (const ActiveOrderState& state : activeOrderStates) {
        // A state without an order has nothing to rebuild a customer from, and the lines below
        // dereference the order.
        if (!state.order) {
            continue;
        }
        ActiveCustomerOrderSaveData saved;
        saved.runtimeId = state.runtimeId;
        saved.customerSuffixIndex = state.customerSuffixIndex;
        saved.sellAreaSlotIndex = state.sellAreaSlotIndex;
        // -1 stands for a customer without an order row, so there is no colour to ask for later.
        saved.orderColorIndex = state.item ? state.item->AssignedColorIndex() : -1;
        saved.usesPatience = state.usesPatience;
        saved.patienceStarted = state.patienceStarted;
        saved.patienceDuration = state.patienceDuration;
        saved.patienceRemainingTime = state.patienceRemainingTime;
        saved.pendingProductSaleCoins = state.pendingProductSaleCoins;
        saved.pendingOrderBonusCoins = state.pendingOrderBonusCoins;
        saved.allProductsMatchedExactly = state.allProductsMatchedExactly;
        saved.runtimeTitle = state.order->Title();
        // The source order is preferred because restoring uses it to find the catalog entry again.
        // The title on display is saved separately above, as it may differ from the source title.
        // Without a source, the running order takes its place.
        saved.sourceOrder = CaptureOrder(state.sourceOrder ? *state.sourceOrder : *state.order);
        saved.completedProductAmounts = state.completedProductAmounts;
        // Each product's list of coins is wrapped in its own save entry, one entry per product in
        // the same order.
        for (const std::vector<int>& units : state.productUnitTipCoins) {
            saved.productUnitTipCoins.push_back({units});
        }
        data.activeOrders.push_back(std::move(saved));
    }
    if (pendingReplacementOrder) {
        PendingCustomerOrderSaveData pending;
        pending.sellAreaSlotIndex = pendingReplacementOrder->sellAreaSlotIndex;
        pending.duration = pendingReplacementOrder->duration;
        pending.remainingTime = pendingReplacementOrder->remainingTime;
        // With no completed definition the optional stays unset, and RestoreSaveData then gives
        // the countdown a null definition.
        if (pendingReplacementOrder->completedDefinition) {
            pending.completedOrder = CaptureOrder(*pendingReplacementOrder->completedDefinition);
        }
        data.pendingReplacement = std::move(pending);
    }
    return data;
}

// Replaces the panel's customers with the saved ones. The order of steps matters: clear, take over
// the settings, place the customers, then resume the countdown in whatever slot is still free.
void CustomerOrderPanelManager::RestoreSaveData(const CustomerOrderPanelSaveData& data,
                                                const CardDefinitionResolver& resolve) {
    // Without a resolver no card can be found, so this returns before clearing and leaves the
    // present orders as they are.
    if (!resolve) {
        return;
    }
    // Clearing comes first because a restored customer is accepted only if
    // FindAvailableSellAreaSlot returns exactly the slot it was saved with.
    ClearSpawnedOrders();
    // Set to true whatever value the save holds.
    useExternalOrderControl = true;
    replaceCompletedOrdersRandomly = data.replaceCompletedOrdersRandomly;
    delayRandomOrderReplacements = data.delayRandomOrderReplacements;
    // Ids start at 1. This is only a lower bound, which SpawnRestoredOrder raises further for each
    // customer it places.
    nextRuntimeOrderId = std::max(1, data.nextRuntimeOrderId);
    // The check runs only when there are customers to place, so a save with none still reaches the
    // countdown below. When it fails, the panel stays cleared, with the settings above already
    // taken over.
    if (!data.activeOrders.empty() &&
        !ValidateCommonConfiguration(static_cast<int>(data.activeOrders.size()))) {
        return;
    }
    for (const ActiveCustomerOrderSaveData& saved : data.activeOrders) {
        SpawnRestoredOrder(saved, resolve);
    }
    const auto& pending = data.pendingReplacement;
    // Tested after the customers are placed, so a countdown whose slot one of them now occupies is
    // dropped.
    if (pending && FindAvailableSellAreaSlot(pending->sellAreaSlotIndex) == pending->sellAreaSlotIndex) {
        PendingReplacementOrder countdown;
        countdown.sellAreaSlotIndex = pending->sellAreaSlotIndex;
        // The duration is raised to 0 first, because std::clamp needs its upper limit to be no
        // lower than its lower one. A saved duration of 8 with 12 remaining resumes at 8; a
        // duration of -2 gives 0 for both.
        countdown.duration = std::max(0.0f, pending->duration);
        countdown.remainingTime = std::clamp(pending->remainingTime, 0.0f, countdown.duration);
        countdown.completedDefinition =
            pending->completedOrder ? FindMatchingCatalogOrder(*pending->completedOrder) : nullptr;
        pendingReplacementOrder = countdown;
    }
    RefreshPanelScrollView();
}

// Returns the first match, as a pointer into the catalog's own list, so the catalog must keep that
// order for as long as the pointer is used. Null means no catalog or no match.
const CustomerOrderDefinition* CustomerOrderPanelManager::FindMatchingCatalogOrder(
    const OrderDefinitionSaveData& saved) const {
    if (!orderCatalog) {
        return nullptr;
    }
    for (const CustomerOrderDefinition& order : orderCatalog->Orders()) {
        if (OrderMatchesSaveData(order, saved)) {
            return &order;
        }
    }
    return nullptr;
}

// Rebuilds one customer from its saved state, forcing the numbers into range before they reach the
// panel. A customer that cannot be placed is skipped, and RestoreSaveData goes on with the next.
void CustomerOrderPanelManager::SpawnRestoredOrder(const ActiveCustomerOrderSaveData& saved,
                                                   const CardDefinitionResolver& resolve) {
    std::vector<CustomerOrderProductDefinition> products = RestoreProducts(saved.sourceOrder, resolve);
    int slot = saved.sellAreaSlotIndex;
    // Both checks come before any change to the panel, so a rejected order leaves nothing behind
    // but the warning.
    if (products.empty() || FindAvailableSellAreaSlot(slot) != slot) {
        engine::Log::Warning(UnrestorableOrderWarning, this);
        return;
    }
    const CustomerOrderDefinition* source = FindMatchingCatalogOrder(saved.sourceOrder);
    // An order that no longer matches the catalog gets a source of its own. The state receives a
    // plain pointer, so restoredSourceOrders has to own the object; the shared pointer keeps its
    // address fixed even when the list grows.
    if (!source) {
        restoredSourceOrders.push_back(
            std::make_shared<const CustomerOrderDefinition>(saved.sourceOrder.title, products));
        source = restoredSourceOrders.back().get();
    }
    std::string title = engine::IsBlank(saved.runtimeTitle) ? saved.sourceOrder.title : saved.runtimeTitle;
    ActiveOrderState state;
    // The products are copied, not moved, because the loops below still read them.
    state.order = std::make_shared<const CustomerOrderDefinition>(title, products);
    state.runtimeId = std::max(1, saved.runtimeId);
    state.sourceOrder = source;
    state.customerSuffixIndex = std::clamp(saved.customerSuffixIndex, 0, CustomerSuffixCount - 1);
    state.usesPatience = saved.usesPatience;
    // Gives both lists exactly one entry per product, whatever the save holds. With two products
    // that have contents and saved amounts of {1}, the amounts become {1, 0}; a missing tip list
    // becomes an empty one.
    for (size_t line = 0; line < products.size(); ++line) {
        state.productUnitTipCoins.push_back(line < saved.productUnitTipCoins.size()
                                                ? saved.productUnitTipCoins[line].values
                                                : std::vector<int>{});
        int completed = line < saved.completedProductAmounts.size() ? saved.completedProductAmounts[line] : 0;
        state.completedProductAmounts.push_back(std::clamp(completed, 0, RequiredAmount(products[line])));
    }
    state.pendingProductSaleCoins = std::max(0, saved.pendingProductSaleCoins);
    state.pendingOrderBonusCoins = std::max(0, saved.pendingOrderBonusCoins);
    state.allProductsMatchedExactly = saved.allProductsMatchedExactly;
    state.patienceStarted = saved.patienceStarted;
    state.patienceDuration = std::max(0.0f, saved.patienceDuration);
    // Uses the duration already limited above, so the range is valid: 75 left of 60 becomes 60.
    state.patienceRemainingTime = std::clamp(saved.patienceRemainingTime, 0.0f, state.patienceDuration);
    // The state is moved away here, so everything after this must go through the returned pointer.
    ActiveOrderState* placed = PlaceCustomer(std::move(state), slot);
    if (!placed) {
        return;
    }
    // The colour and the progress belong to the row, which is reached through the placed customer,
    // so they can only be set now.
    placed->item->TryTakeOrderColor(saved.orderColorIndex);
    for (size_t line = 0; line < products.size(); ++line) {
        placed->item->SetProductProgress(static_cast<int>(line), placed->completedProductAmounts[line],
                                         RequiredAmount(products[line]));
    }
    // The duration test also guards the division below. With 15 of 60 left, the display gets 0.25.
    bool showPatience = placed->usesPatience && placed->patienceStarted && placed->patienceDuration > 0.0f;
    if (CustomerPatienceDisplay* display = placed->patienceDisplay.Get()) {
        display->SetVisible(showPatience);
        if (showPatience) {
            display->SetRemaining01(placed->patienceRemainingTime / placed->patienceDuration);
        }
    }
    // Keeps later ids clear of the restored ones even if the saved counter lags behind: a counter
    // of 3 and a customer with id 7 give 8.
    nextRuntimeOrderId = std::max(nextRuntimeOrderId, placed->runtimeId + 1);
}

}  // namespace game
