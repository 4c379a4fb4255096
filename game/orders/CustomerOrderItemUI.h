#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routines.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/orders/CustomerOrderDefinition.h"

namespace game {

class CustomerOrderProductUI;

// One waiting customer's line in the order panel: the order title on a background colour that no other
// line uses at the same time, a mark (a shape) that goes with the colour, and one row per product. The
// colour is registered under the order title so that the customer's delivery area on the table can take
// the matching colour and mark; colour is never the only link.
class CustomerOrderItemUI : public engine::Component {
public:
    engine::Ref<engine::Image> orderBackgroundImage;
    // Not authored in content: the engine reads no colour lists. Entry i is the light shade of the hue
    // whose dark shade is entry i of the delivery areas' palette (SellAreaOrderColorSync).
    std::vector<engine::Color> orderColors{{163.0f / 255.0f, 217.0f / 255.0f, 165.0f / 255.0f, 1.0f},
                                           {217.0f / 255.0f, 181.0f / 255.0f, 111.0f / 255.0f, 1.0f},
                                           {201.0f / 255.0f, 124.0f / 255.0f, 114.0f / 255.0f, 1.0f},
                                           {111.0f / 255.0f, 157.0f / 255.0f, 181.0f / 255.0f, 1.0f},
                                           {141.0f / 255.0f, 121.0f / 255.0f, 179.0f / 255.0f, 1.0f}};
    engine::Ref<engine::Text> titleText;
    // The shape shown beside the title, one per palette colour.
    engine::Ref<engine::Text> markText;
    std::vector<std::string> orderMarks;
    engine::Ref<engine::Button> toggleButton;
    engine::Ref<engine::Image> toggleButtonImage;
    std::string expandedButtonSprite;
    std::string collapsedButtonSprite;
    engine::Ref<engine::RectTransform> separatorLine;
    engine::Ref<engine::RectTransform> productsRoot;
    const engine::Prefab* productItemPrefab = nullptr;
    bool expandedByDefault = true;

    static constexpr const char* TooManyOrdersWarning =
        "[CustomerOrderItemUI] 当前订单数量超过可用颜色数量，无法继续保证颜色不重复。";

    static void DeclareFields(engine::FieldList<CustomerOrderItemUI>& fields);

    // Shows the order: title, colour and one row per product line (row i answers to line i).
    void Bind(std::shared_ptr<const CustomerOrderDefinition> order);
    // Greys the product once the delivered amount reaches the required one (at least 1).
    void SetProductProgress(int productIndex, int completedAmount, int requiredAmount);
    // Opens the product rows; stays closed when there are none.
    void SetExpanded(bool expanded);
    void ToggleExpanded() { SetExpanded(!isExpanded); }
    // The palette colour this line drew; white when it has none.
    engine::Color AssignedOrderColor() const;
    int AssignedColorIndex() const { return assignedColorIndex; }
    // Shows the palette colour at `colorIndex` instead of the drawn one (a restored customer keeps its
    // colour); refuses, changing nothing, when that colour is not in the palette or another line has it.
    bool TryTakeOrderColor(int colorIndex);
    bool IsExpanded() const { return isExpanded; }
    const CustomerOrderDefinition* Order() const { return order.get(); }
    const std::vector<engine::Ref<CustomerOrderProductUI>>& SpawnedProducts() const {
        return spawnedProducts;
    }

    // The palette index registered for a trimmed order title by a line that shows it.
    static bool TryGetAssignedColorIndex(const std::string& orderTitle, int& colorIndex);
    // Frees every colour and forgets every title.
    static void ResetUsedColors();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DestroyProducts();
    void AssignRandomOrderColor();
    // Reserves a free palette colour, shows it and registers it under the order title.
    void TakeOrderColor(int colorIndex);
    void ReleaseOrderColor();
    // Marks the last product row, which closes the order with a thick line.
    void RefreshProductBoundaries();

    static inline std::set<int> usedColorIndices;
    static inline std::map<std::string, int> activeOrderColorIndices;

    std::vector<engine::Ref<CustomerOrderProductUI>> spawnedProducts;
    bool isExpanded = false;
    engine::Routines::Handle refreshRoutine = 0;
    int assignedColorIndex = -1;
    bool ownsColorReservation = false;
    std::string registeredOrderTitle;
    std::shared_ptr<const CustomerOrderDefinition> order;
    engine::Ref<engine::Button> subscribedToggle;
    engine::Event<>::Handle toggleSubscription = 0;
};

}  // namespace game
