#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TextRenderer.h"
#include "game/orders/CustomerOrderDefinition.h"

namespace game {

class CardDraggable;
class CustomerOrderPanel;
class HoverInfoPanel;

// A waiting customer's delivery area on the table. A stack dropped on it is named (its sale tag) and
// offered to the customer's order; the delivered cards leave the table, and when that delivery completed
// the order the customer's payment appears here as coin cards. When the customer leaves, the area stops
// taking cards, hides and is destroyed shortly after.
class SellArea : public engine::Component {
public:
    engine::Ref<engine::TextRenderer> orderTitleText;
    float completedOrderCleanupDelay = 2.0f;
    const engine::Prefab* coinCardPrefab = nullptr;
    engine::Ref<engine::GameObject> coinSpawnPoint;
    engine::Ref<CustomerOrderPanel> customerOrderPanel;
    engine::Ref<HoverInfoPanel> stackNameProvider;
    engine::Ref<engine::BoxCollider2D> areaCollider;

    // Raised when the pointer is pressed on the area.
    engine::Event<> onClicked;

    static constexpr float MinimumCleanupDelay = 0.1f;

    static void DeclareFields(engine::FieldList<SellArea>& fields);

    // Ties the area to a customer and lets it take deliveries.
    void BindToOrder(CustomerOrderPanel* panel, int runtimeOrderId,
                     std::shared_ptr<const CustomerOrderDefinition> order);
    // The customer left: stop taking cards, hide, and destroy the area after the cleanup delay. Once only.
    void RetireAfterCompletedOrder();
    // Not retired and tied to a customer.
    bool IsBoundToOrder() const { return !isRetired && boundRuntimeOrderId > 0 && boundOrder; }
    bool IsRetired() const { return isRetired; }
    int BoundRuntimeOrderId() const { return boundRuntimeOrderId; }
    const CustomerOrderDefinition* BoundOrder() const { return boundOrder.get(); }
    engine::BoxCollider2D* AreaCollider();

    // The area, among those taking deliveries, that the card's collider overlaps; the last registered wins.
    static SellArea* FindOverlappingArea(engine::BoxCollider2D* cardCollider);
    // The delivery areas' place in the drop order: the area under the grabbed card takes the product.
    static bool ReceiveDrop(CardDraggable& grabbed, const std::vector<CardDraggable*>& carried);
    // Whether this customer would take the stack now.
    bool CanAcceptCards(const std::vector<CardDraggable*>& cards);
    // Delivers the stack (bottom to top): true when the customer took the cards, which then leave the table.
    bool SellCards(const std::vector<CardDraggable*>& cards);
    // The order step of a delivery: hands the named stack and its sale value to the customer.
    bool TrySubmitForCurrentOrder(const std::vector<CardDraggable*>& cards, int submittedProductSaleCoins,
                                  std::string& stackSaleTag, bool& completedWholeOrder,
                                  int& orderCompletionRewardCoins);

    // The areas taking deliveries now, most recently registered last.
    static const std::vector<engine::Ref<SellArea>>& AllAreas() { return allAreas; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RegisterIfReady();
    // The stack namer: the assigned one, else the scene's.
    HoverInfoPanel* NameProvider() const;
    CustomerOrderPanel* ResolvePanel();

    int boundRuntimeOrderId = -1;
    std::shared_ptr<const CustomerOrderDefinition> boundOrder;
    bool isRetired = false;

    static inline std::vector<engine::Ref<SellArea>> allAreas;
};

}  // namespace game
