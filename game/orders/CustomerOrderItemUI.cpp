/*
 * Shows one order as a coloured line with collapsible product rows. Bind drives it: it gives up
 * the old colour when the order changes, replaces the rows, draws a free colour and sets the open
 * state. Colours in use and the titles they belong to are kept in static containers shared by all
 * lines, so each colour taken has to be released again, on rebinding or destruction. Progress and
 * toggling then work on the rows Bind created.
 */
#include "game/orders/CustomerOrderItemUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "game/orders/CustomerOrderLayoutUtility.h"
#include "game/orders/CustomerOrderProductUI.h"

namespace game {

void CustomerOrderItemUI::DeclareFields(engine::FieldList<CustomerOrderItemUI>& fields) {
    fields.Add("orderBackgroundImage", &CustomerOrderItemUI::orderBackgroundImage)
        .Add("titleText", &CustomerOrderItemUI::titleText)
        .Add("markText", &CustomerOrderItemUI::markText)
        .Add("orderMarks", &CustomerOrderItemUI::orderMarks)
        .Add("toggleButton", &CustomerOrderItemUI::toggleButton)
        .Add("toggleButtonImage", &CustomerOrderItemUI::toggleButtonImage)
        .Add("expandedButtonSprite", &CustomerOrderItemUI::expandedButtonSprite)
        .Add("collapsedButtonSprite", &CustomerOrderItemUI::collapsedButtonSprite)
        .Add("separatorLine", &CustomerOrderItemUI::separatorLine)
        .Add("productsRoot", &CustomerOrderItemUI::productsRoot)
        .Add("productItemPrefab", &CustomerOrderItemUI::productItemPrefab)
        .Add("expandedByDefault", &CustomerOrderItemUI::expandedByDefault);
}

void CustomerOrderItemUI::Awake() {
    if (!orderBackgroundImage) {
        orderBackgroundImage = Owner().GetComponent<engine::Image>();
    }
    toggleButtonImage =
        CustomerOrderLayoutUtility::ResolveToggleImage(toggleButton.Get(), toggleButtonImage.Get());
    if (engine::Button* button = toggleButton.Get()) {
        // The button subscribed to is remembered apart from toggleButton, so OnDestroy
        // unsubscribes from that same button even if the field has been changed since.
        subscribedToggle = button;
        toggleSubscription = button->onClick.Subscribe([this] { ToggleExpanded(); });
    }
}

void CustomerOrderItemUI::OnDestroy() {
    // The colour sets are static and outlive this line; without the release its colour would stay
    // taken for the others.
    ReleaseOrderColor();
    if (engine::Button* button = subscribedToggle.Get()) {
        button->onClick.Unsubscribe(toggleSubscription);
    }
}

void CustomerOrderItemUI::Bind(std::shared_ptr<const CustomerOrderDefinition> boundOrder) {
    // Binding the same order object again keeps the colour, so a refresh does not recolour the
    // line. Pointers are compared, so an equal copy counts as a new order.
    if (boundOrder != order) {
        ReleaseOrderColor();
    }
    order = std::move(boundOrder);
    DestroyProducts();
    // Also true for a line that found no free colour earlier: binding it again makes another
    // attempt.
    if (order && assignedColorIndex < 0) {
        AssignRandomOrderColor();
    }
    if (titleText) {
        titleText->SetText(order ? order->Title() : "");
    }
    if (separatorLine) {
        separatorLine->Owner().SetActive(order != nullptr);
    }
    if (order && productItemPrefab && productsRoot) {
        for (const CustomerOrderProductDefinition& product : order->Products()) {
            engine::GameObject& row =
                productItemPrefab->Instantiate(GetScene(), {}, {}, &productsRoot->GetTransform());
            row.SetActive(true);
            auto* productRow = row.GetComponent<CustomerOrderProductUI>();
            if (productRow) {
                // The row gets the address of a product inside the order; holding the order by
                // shared pointer keeps that address valid while the order is bound.
                productRow->Bind(&product);
            }
            // Added even when the prefab has no product component, as a null entry, so that row
            // indices keep matching product indices.
            spawnedProducts.emplace_back(productRow);
        }
    }
    RefreshProductBoundaries();
    SetExpanded(expandedByDefault);
}

void CustomerOrderItemUI::SetProductProgress(int productIndex, int completedAmount, int requiredAmount) {
    if (productIndex < 0 || productIndex >= static_cast<int>(spawnedProducts.size())) {
        return;
    }
    if (CustomerOrderProductUI* row = spawnedProducts[productIndex].Get()) {
        // A required amount of 0 counts as 1, so 0 delivered of 0 required is not yet complete.
        row->SetCompleted(completedAmount >= std::max(1, requiredAmount));
    }
}

void CustomerOrderItemUI::SetExpanded(bool expanded) {
    // Null entries do not count as rows, so an order whose rows all lack the component stays
    // closed with its toggle hidden.
    bool hasRows = std::ranges::any_of(spawnedProducts, [](const auto& row) { return row.Get() != nullptr; });
    isExpanded = expanded && hasRows;
    if (productsRoot) {
        productsRoot->Owner().SetActive(isExpanded);
    }
    CustomerOrderLayoutUtility::ApplyToggle(toggleButton.Get(), toggleButtonImage.Get(), expandedButtonSprite,
                                            collapsedButtonSprite, hasRows, isExpanded);
    CustomerOrderLayoutUtility::ScheduleLayoutRefresh(*this, refreshRoutine);
}

// The bounds are checked again on each call because orderColors is public and may have shrunk
// since the colour was drawn.
engine::Color CustomerOrderItemUI::AssignedOrderColor() const {
    bool inPalette = assignedColorIndex >= 0 && assignedColorIndex < static_cast<int>(orderColors.size());
    return inPalette ? orderColors[assignedColorIndex] : engine::Color{};
}

bool CustomerOrderItemUI::TryGetAssignedColorIndex(const std::string& orderTitle, int& colorIndex) {
    colorIndex = -1;
    // Titles are trimmed here just as they are when registered, so surrounding blanks do not
    // prevent a match.
    auto it = activeOrderColorIndices.find(engine::Trimmed(orderTitle));
    if (it == activeOrderColorIndices.end()) {
        return false;
    }
    colorIndex = it->second;
    return true;
}

void CustomerOrderItemUI::ResetUsedColors() {
    usedColorIndices.clear();
    activeOrderColorIndices.clear();
}

void CustomerOrderItemUI::DestroyProducts() {
    for (auto it = spawnedProducts.rbegin(); it != spawnedProducts.rend(); ++it) {
        if (CustomerOrderProductUI* row = it->Get()) {
            // Hidden first, so the row is already out of view whenever its destruction takes
            // effect.
            row->Owner().SetActive(false);
            GetScene().Destroy(row->Owner());
        }
    }
    spawnedProducts.clear();
}

void CustomerOrderItemUI::AssignRandomOrderColor() {
    if (!orderBackgroundImage || orderColors.empty()) {
        return;
    }
    // Drawing from a list of the free indices needs one random number and cannot hit a taken
    // colour. With 0 and 2 taken of five, the draw is among 1, 3 and 4.
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(orderColors.size()); ++i) {
        if (!usedColorIndices.contains(i)) {
            candidates.push_back(i);
        }
    }
    // The line then stays without a colour, its index at -1, rather than sharing one.
    if (candidates.empty()) {
        engine::Log::Warning(TooManyOrdersWarning, this);
        return;
    }
    TakeOrderColor(candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))]);
}

bool CustomerOrderItemUI::TryTakeOrderColor(int colorIndex) {
    // Asking for the colour already held succeeds without touching the reservation. An index of -1
    // on a line without colour also ends here, but as a refusal.
    if (colorIndex == assignedColorIndex) {
        return colorIndex >= 0;
    }
    if (!orderBackgroundImage || colorIndex < 0 || colorIndex >= static_cast<int>(orderColors.size()) ||
        usedColorIndices.contains(colorIndex)) {
        return false;
    }
    // Released only after every check has passed, so a refusal leaves the current colour in place.
    ReleaseOrderColor();
    TakeOrderColor(colorIndex);
    return true;
}

// Callers must have checked that the background image exists and the index lies in the palette,
// and must have released any earlier colour.
void CustomerOrderItemUI::TakeOrderColor(int colorIndex) {
    assignedColorIndex = colorIndex;
    ownsColorReservation = usedColorIndices.insert(assignedColorIndex).second;
    orderBackgroundImage->color = orderColors[assignedColorIndex];
    if (markText) {
        // The mark list may be shorter than the palette; colours beyond its end show no mark.
        markText->SetText(
            assignedColorIndex < static_cast<int>(orderMarks.size()) ? orderMarks[assignedColorIndex] : "");
    }
    // The key is stored because the release must find the entry made here, even after Bind has
    // moved on to another order.
    registeredOrderTitle = order ? engine::Trimmed(order->Title()) : "";
    if (!registeredOrderTitle.empty()) {
        activeOrderColorIndices[registeredOrderTitle] = assignedColorIndex;
    }
}

void CustomerOrderItemUI::ReleaseOrderColor() {
    auto it = activeOrderColorIndices.find(registeredOrderTitle);
    // Two lines may share a title, and the later one overwrites the entry. If the first has colour
    // 0 and the second 3, the entry says 3, and releasing the first leaves it alone.
    if (!registeredOrderTitle.empty() && it != activeOrderColorIndices.end() &&
        it->second == assignedColorIndex) {
        activeOrderColorIndices.erase(it);
    }
    if (ownsColorReservation) {
        usedColorIndices.erase(assignedColorIndex);
    }
    registeredOrderTitle.clear();
    // Reset only after the lookups above, which still need the old index.
    assignedColorIndex = -1;
    ownsColorReservation = false;
    if (markText) {
        markText->SetText("");
    }
}

void CustomerOrderItemUI::RefreshProductBoundaries() {
    bool lastFound = false;
    // Walking backwards, the first live row found is the last one shown; all rows before it have
    // their mark cleared.
    for (auto it = spawnedProducts.rbegin(); it != spawnedProducts.rend(); ++it) {
        if (CustomerOrderProductUI* row = it->Get()) {
            row->SetLastProduct(!lastFound);
            lastFound = true;
        }
    }
}

}  // namespace game
