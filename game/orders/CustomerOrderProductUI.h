#pragma once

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
#include "game/orders/CustomerOrderProductDefinition.h"

namespace game {

class CustomerOrderContentItemUI;

// One product of an order line: its name, and for a burger the cards it is made of, which the row's
// toggle opens and closes. A delivered product turns grey. The last product of an order carries the thick
// black line that closes the order: under its cards when open, under its name when closed.
class CustomerOrderProductUI : public engine::Component {
public:
    engine::Ref<engine::Text> productTitleText;
    engine::Ref<engine::Button> toggleButton;
    engine::Ref<engine::Image> toggleButtonImage;
    std::string expandedButtonSprite;
    std::string collapsedButtonSprite;
    engine::Ref<engine::RectTransform> productHeaderSeparatorLine;
    engine::Ref<engine::RectTransform> contentsRoot;
    engine::Ref<engine::Image> contentsBackground;
    engine::Color contentsBackgroundColor{0.98f, 0.96f, 0.84f, 1.0f};
    const engine::Prefab* contentItemPrefab = nullptr;
    engine::Ref<engine::RectTransform> contentsBottomSeparatorLine;
    engine::Color separatorLineColor{179.0f / 255.0f, 179.0f / 255.0f, 179.0f / 255.0f, 1.0f};
    float separatorLineThickness = 1.0f;
    float bottomLineExtraThickness = 2.0f;
    bool expandedByDefault = true;
    engine::Color completedTextColor{0.45f, 0.45f, 0.45f, 1.0f};

    static void DeclareFields(engine::FieldList<CustomerOrderProductUI>& fields);

    // Shows the product's name and, for a burger, one row per card.
    void Bind(const CustomerOrderProductDefinition* product);
    void SetCompleted(bool completed);
    void SetLastProduct(bool lastProduct);
    // Opens the card rows; stays closed when there are none.
    void SetExpanded(bool expanded);
    void ToggleExpanded() { SetExpanded(!isExpanded); }

    const CustomerOrderProductDefinition* Product() const { return product; }
    bool IsExpanded() const { return isExpanded; }
    bool IsCompleted() const { return isCompleted; }
    bool IsLastProduct() const { return isLastProduct; }
    const std::vector<engine::Ref<CustomerOrderContentItemUI>>& SpawnedContentItems() const {
        return spawnedContentItems;
    }
    engine::Color NormalProductTitleColor() const { return normalProductTitleColor; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void DestroyContentItems();
    // Colour and thickness of both separators: the one closing the order is black and thicker.
    void ApplySeparatorAppearance();
    void ApplySeparator(engine::RectTransform* line, bool closesOrder) const;
    void ApplyCompletedColors();

    std::vector<engine::Ref<CustomerOrderContentItemUI>> spawnedContentItems;
    bool isExpanded = false;
    bool isCompleted = false;
    bool isLastProduct = false;
    engine::Routines::Handle refreshRoutine = 0;
    engine::Color normalProductTitleColor;
    const CustomerOrderProductDefinition* product = nullptr;
    engine::Ref<engine::Button> subscribedToggle;
    engine::Event<>::Handle toggleSubscription = 0;
};

}  // namespace game
