/*
 * Shows one product of an order as a title with a toggle and, for products that list their
 * contents, a row per card. Bind resets the state, rebuilds the rows and then applies expansion
 * and colours; later calls change only completion, expansion or the last-product flag. Expansion
 * and the last-product flag together decide which separator closes the order, so a change to
 * either restyles both lines and schedules a layout refresh.
 */
#include "game/orders/CustomerOrderProductUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "game/orders/CustomerOrderContentItemUI.h"
#include "game/orders/CustomerOrderLayoutUtility.h"

namespace game {

namespace {

constexpr engine::Color ClosingLineColor{0.0f, 0.0f, 0.0f, 1.0f};

void SetShown(engine::RectTransform* rect, bool shown) {
    if (rect) {
        rect->Owner().SetActive(shown);
    }
}

}  // namespace

void CustomerOrderProductUI::DeclareFields(engine::FieldList<CustomerOrderProductUI>& fields) {
    fields.Add("productTitleText", &CustomerOrderProductUI::productTitleText)
        .Add("toggleButton", &CustomerOrderProductUI::toggleButton)
        .Add("toggleButtonImage", &CustomerOrderProductUI::toggleButtonImage)
        .Add("expandedButtonSprite", &CustomerOrderProductUI::expandedButtonSprite)
        .Add("collapsedButtonSprite", &CustomerOrderProductUI::collapsedButtonSprite)
        .Add("productHeaderSeparatorLine", &CustomerOrderProductUI::productHeaderSeparatorLine)
        .Add("contentsRoot", &CustomerOrderProductUI::contentsRoot)
        .Add("contentsBackground", &CustomerOrderProductUI::contentsBackground)
        .Add("contentsBackgroundColor", &CustomerOrderProductUI::contentsBackgroundColor)
        .Add("contentItemPrefab", &CustomerOrderProductUI::contentItemPrefab)
        .Add("contentsBottomSeparatorLine", &CustomerOrderProductUI::contentsBottomSeparatorLine)
        .Add("separatorLineColor", &CustomerOrderProductUI::separatorLineColor)
        .Add("separatorLineThickness", &CustomerOrderProductUI::separatorLineThickness).AtLeast(0)
        .Add("bottomLineExtraThickness", &CustomerOrderProductUI::bottomLineExtraThickness).AtLeast(0)
        .Add("expandedByDefault", &CustomerOrderProductUI::expandedByDefault)
        .Add("completedTextColor", &CustomerOrderProductUI::completedTextColor);
}

void CustomerOrderProductUI::Awake() {
    if (productTitleText) {
        // The authored colour has to be read before ApplyCompletedColors first writes to the
        // title, since it is what an uncompleted product returns to.
        normalProductTitleColor = productTitleText->color;
    }
    toggleButtonImage =
        CustomerOrderLayoutUtility::ResolveToggleImage(toggleButton.Get(), toggleButtonImage.Get());
    if (engine::Button* button = toggleButton.Get()) {
        // Remembers the very button subscribed to, so OnDestroy unsubscribes from that one even if
        // toggleButton has changed since.
        subscribedToggle = button;
        toggleSubscription = button->onClick.Subscribe([this] { ToggleExpanded(); });
    }
}

void CustomerOrderProductUI::OnDestroy() {
    if (engine::Button* button = subscribedToggle.Get()) {
        button->onClick.Unsubscribe(toggleSubscription);
    }
}

// Keeps the pointer, not a copy, so the product must stay alive while bound. Null gives an empty
// title, no rows and a hidden header line.
void CustomerOrderProductUI::Bind(const CustomerOrderProductDefinition* boundProduct) {
    product = boundProduct;
    isCompleted = false;
    isLastProduct = false;
    DestroyContentItems();
    if (engine::Image* background = contentsBackground.Get()) {
        background->color = contentsBackgroundColor;
    }
    ApplySeparatorAppearance();
    if (productTitleText) {
        productTitleText->SetText(product ? product->DisplayName() : "");
    }
    // Other products get no rows, which makes SetExpanded keep them collapsed.
    if (product && product->ShowThirdLevelContents() && contentItemPrefab && contentsRoot) {
        for (const CustomerOrderContentDefinition& content : product->Contents()) {
            engine::GameObject& row =
                contentItemPrefab->Instantiate(GetScene(), {}, {}, &contentsRoot->GetTransform());
            row.SetActive(true);
            if (auto* item = row.GetComponent<CustomerOrderContentItemUI>()) {
                item->Bind(&content);
                spawnedContentItems.emplace_back(item);
            }
        }
    }
    SetShown(productHeaderSeparatorLine.Get(), product != nullptr);
    // Separators go between rows only: of three rows, the first two show theirs and the last hides
    // it.
    for (std::size_t i = 0; i < spawnedContentItems.size(); ++i) {
        spawnedContentItems[i]->SetSeparatorVisible(i + 1 < spawnedContentItems.size());
    }
    // Must follow row creation, because SetExpanded refuses to expand without rows.
    SetExpanded(expandedByDefault);
    // isCompleted was reset directly, so SetCompleted(false) would return early; this call removes
    // the previous product's completed colour from the title.
    ApplyCompletedColors();
}

void CustomerOrderProductUI::SetCompleted(bool completed) {
    if (isCompleted == completed) {
        return;
    }
    isCompleted = completed;
    ApplyCompletedColors();
}

// Bind clears this flag, so set it after binding.
void CustomerOrderProductUI::SetLastProduct(bool lastProduct) {
    isLastProduct = lastProduct;
    ApplySeparatorAppearance();
    CustomerOrderLayoutUtility::ScheduleLayoutRefresh(*this, refreshRoutine);
}

void CustomerOrderProductUI::SetExpanded(bool expanded) {
    bool hasRows = !spawnedContentItems.empty();
    // A request to expand a product without rows is stored as collapsed, so isExpanded is true
    // only when there are rows to show.
    isExpanded = expanded && hasRows;
    SetShown(contentsRoot.Get(), isExpanded);
    CustomerOrderLayoutUtility::ApplyToggle(toggleButton.Get(), toggleButtonImage.Get(), expandedButtonSprite,
                                            collapsedButtonSprite, hasRows, isExpanded);
    SetShown(contentsBottomSeparatorLine.Get(), isExpanded);
    // Toggling the last product moves the closing style between the header line and the bottom
    // line.
    ApplySeparatorAppearance();
    CustomerOrderLayoutUtility::ScheduleLayoutRefresh(*this, refreshRoutine);
}

void CustomerOrderProductUI::DestroyContentItems() {
    for (auto it = spawnedContentItems.rbegin(); it != spawnedContentItems.rend(); ++it) {
        // A row that is already gone yields null and is skipped.
        if (CustomerOrderContentItemUI* item = it->Get()) {
            item->Owner().SetActive(false);
            GetScene().Destroy(item->Owner());
        }
    }
    spawnedContentItems.clear();
}

void CustomerOrderProductUI::ApplySeparatorAppearance() {
    // For the last product the lowest visible line closes the order: the header line when
    // collapsed, the bottom line when expanded. For other products neither does.
    ApplySeparator(productHeaderSeparatorLine.Get(), isLastProduct && !isExpanded);
    ApplySeparator(contentsBottomSeparatorLine.Get(), isLastProduct && isExpanded);
}

void CustomerOrderProductUI::ApplySeparator(engine::RectTransform* line, bool closesOrder) const {
    if (!line) {
        return;
    }
    // Thickness never drops below 0.1, and a negative extra counts as zero. A setting of 2 with an
    // extra of 3 gives 2 for a normal line and 5 for the closing one; a setting of 0 gives 0.1 and
    // 3.1.
    float thickness = std::max(0.1f, separatorLineThickness);
    if (closesOrder) {
        thickness += std::max(0.0f, bottomLineExtraThickness);
    }
    if (auto* image = line->Owner().GetComponent<engine::Image>()) {
        image->color = closesOrder ? ClosingLineColor : separatorLineColor;
    }
    line->SetSizeWithCurrentAnchors(1, thickness);
    engine::Transform* parent = line->GetTransform().Parent();
    // Outside a layout group the size set above is enough. Inside one, the group sizes its
    // children, so the height must also be given through a LayoutElement.
    if (!parent || !parent->Owner().GetComponent<engine::HorizontalOrVerticalLayoutGroup>()) {
        return;
    }
    auto* element = line->Owner().GetComponent<engine::LayoutElement>();
    if (!element) {
        // Added at most once; later calls find and reuse it.
        element = &line->Owner().AddComponent<engine::LayoutElement>();
    }
    element->SetMinHeight(thickness);
    element->SetPreferredHeight(thickness);
    // Zero flexible height keeps the line from taking up spare space in the group.
    element->SetFlexibleHeight(0.0f);
}

void CustomerOrderProductUI::ApplyCompletedColors() {
    if (productTitleText) {
        productTitleText->color = isCompleted ? completedTextColor : normalProductTitleColor;
    }
    // Rows receive the flag along with the colour, so this one pass serves both completing and
    // undoing it.
    for (const auto& item : spawnedContentItems) {
        if (CustomerOrderContentItemUI* row = item.Get()) {
            row->SetCompleted(isCompleted, completedTextColor);
        }
    }
}

}  // namespace game
