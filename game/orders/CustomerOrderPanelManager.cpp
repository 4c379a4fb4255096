/*
 * Runs the waiting customers: picks orders, places each as a sell area plus a panel line, counts
 * down patience, takes in products and fills the gaps. An order goes from the catalogue through
 * CollectAvailableOrders and SpawnOrder into activeOrderStates, and leaves through
 * ReplaceCompletedOrder or ExpireOrder, which may bring a successor at once or after a countdown.
 * Two flags steer this: useExternalOrderControl keeps Start from making orders, and
 * replaceCompletedOrdersRandomly turns on replacements and patience. Set them before spawning, and
 * call CollectAvailableOrders before counting or drawing from availableOrders.
 */
#include "game/orders/CustomerOrderPanelManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TextCompare.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "game/areas/SellArea.h"
#include "game/areas/WaitingAreaProgress.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/orders/CustomerOrderContentsMatcher.h"
#include "game/orders/CustomerOrderItemUI.h"
#include "game/orders/CustomerOrderPanel.h"
#include "game/orders/CustomerPatienceDisplay.h"
#include "game/tasks/BeginnerTutorialManager.h"

namespace game {

namespace {

constexpr const char* NoReplacementWarning = "订单已完成，但配置表中没有可用于补充的新订单。";
constexpr const char* NoCountdownSlotWarning = "订单位置已经全部占用，无法开始下一份订单的倒计时。";
constexpr const char* EmptyBatchWarning = "没有传入可生成的订单。";
constexpr const char* InvalidTechnologyWarning =
    "CustomerOrderPanel：有商品开启了 Require "
    "Technology，但科技需求为空或存在未指定的科技。包含该商品的随机订单不会生成。";
constexpr const char* MissingTechnologyManagerWarning =
    "CustomerOrderPanel：订单配置中存在科技限制，但场景中没有找到 "
    "TechnologyManager。受科技限制的订单不会生成。";
constexpr const char* MissingCatalogError = "CustomerOrderPanel 尚未指定订单配置表。";
constexpr const char* EmptyCatalogError = "订单配置表中没有可用订单。";
constexpr const char* TooManyCustomersError = "A-Z 最多支持同时存在 26 位不同顾客，请降低订单数量。";
constexpr const char* MissingPanelError = "CustomerOrderPanelManager 尚未指定配置完整的订单展示面板。";
constexpr const char* MissingSellAreaPrefabError = "CustomerOrderPanel 尚未指定 Sell Area Prefab。";
constexpr const char* MissingSpawnPointsError = "CustomerOrderPanel 尚未指定 Sell Area Spawn Points。";

// Cuts trailing whitespace so that the customer letter follows the title after exactly one space.
// Leading whitespace stays, and a text of nothing but whitespace comes back empty.
std::string TrimEnd(const std::string& text) {
    std::size_t end = text.find_last_not_of(" \t\n\v\f\r");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

// A limit belongs to the field added just before it. customerPatienceDuration has none, and
// UpdateCustomerPatience reads zero or less as patience being switched off.
void CustomerOrderPanelManager::DeclareFields(engine::FieldList<CustomerOrderPanelManager>& fields) {
    fields.Add("orderCatalog", &CustomerOrderPanelManager::orderCatalog)
        .Add("startingOrderCount", &CustomerOrderPanelManager::startingOrderCount).AtLeast(0)
        .Add("allowDuplicateOrders", &CustomerOrderPanelManager::allowDuplicateOrders)
        .Add("replacementOrderDelay", &CustomerOrderPanelManager::replacementOrderDelay).AtLeast(0)
        .Add("snackAndDrinkTipChance", &CustomerOrderPanelManager::snackAndDrinkTipChance).Between(0, 1)
        .Add("snackAndDrinkTipCoins", &CustomerOrderPanelManager::snackAndDrinkTipCoins).AtLeast(0)
        .Add("cheeseCardDefinition", &CustomerOrderPanelManager::cheeseCardDefinition)
        .Add("customerPatienceDuration", &CustomerOrderPanelManager::customerPatienceDuration)
        .Add("orderPanelView", &CustomerOrderPanelManager::orderPanelView)
        .Add("sellAreaPrefab", &CustomerOrderPanelManager::sellAreaPrefab)
        .Add("waitingAreaPrefab", &CustomerOrderPanelManager::waitingAreaPrefab)
        .Add("delayRandomOrderReplacements", &CustomerOrderPanelManager::delayRandomOrderReplacements)
        .Add("sellAreaSpawnPoints", &CustomerOrderPanelManager::sellAreaSpawnPoints)
        .Add("sellAreaRoot", &CustomerOrderPanelManager::sellAreaRoot);
}

// Initialize clears the panel's placeholder lines, so this has to run before the first order is
// spawned. It also calls AttachView back on this manager, which just sets the same panel again.
void CustomerOrderPanelManager::Awake() {
    if (!orderPanelView) {
        orderPanelView = GetScene().FindObjectOfType<CustomerOrderPanel>(true);
    }
    if (CustomerOrderPanel* panel = orderPanelView.Get()) {
        panel->Initialize(this);
    }
}

void CustomerOrderPanelManager::Start() {
    // Skipped when another component has already taken control, so that its customers aren't wiped
    // by the starting orders.
    if (!useExternalOrderControl) {
        GenerateStartingOrders();
    }
}

void CustomerOrderPanelManager::Update() {
    // Replacements come first, so a customer who arrives now starts losing patience in this same
    // frame. A countdown caused by a customer expiring below begins to run in the next frame.
    UpdatePendingReplacementOrders();
    UpdateCustomerPatience();
}

void CustomerOrderPanelManager::GenerateStartingOrders() {
    // The flags are set first because SpawnOrder copies replaceCompletedOrdersRandomly into each
    // customer's usesPatience.
    useExternalOrderControl = false;
    replaceCompletedOrdersRandomly = true;
    // Frees the slots and letters the new customers need. It comes before the validation, so a
    // refused setup leaves the list empty, not as it was.
    ClearSpawnedOrders();
    CollectAvailableOrders();
    int count = GetRandomGenerationAmount(startingOrderCount);
    if (!ValidateRandomConfiguration(startingOrderCount, count)) {
        return;
    }
    GenerateRandomOrders(count);
    RefreshPanelScrollView();
}

// Customers already here stay, and those with patience go on losing it, since usesPatience was
// fixed when they were spawned. Once they leave, nobody takes their place.
void CustomerOrderPanelManager::UseExternalOrderControl() {
    useExternalOrderControl = true;
    replaceCompletedOrdersRandomly = false;
    CancelPendingReplacement();
}

void CustomerOrderPanelManager::SetDelayedReplacementMode(bool enabled) {
    delayRandomOrderReplacements = enabled;
    if (enabled) {
        EnsureSingleReplacementCountdown();
    } else {
        // Dropping the countdown leaves its gap open; nothing is spawned in its stead here.
        CancelPendingReplacement();
    }
}

bool CustomerOrderPanelManager::SetActiveOrderBatch(
    const std::vector<const CustomerOrderDefinition*>& orders) {
    useExternalOrderControl = true;
    // With this off, the customers of a batch have no patience limit and are not replaced when
    // they leave.
    replaceCompletedOrdersRandomly = false;
    ClearSpawnedOrders();
    // Null entries are left out of the count: three pointers with one null need two spawn points
    // and must yield two customers for a true result.
    int count = static_cast<int>(std::ranges::count_if(orders, [](const auto* o) { return o != nullptr; }));
    if (count == 0) {
        engine::Log::Warning(EmptyBatchWarning, this);
        return false;
    }
    if (!ValidateCommonConfiguration(count)) {
        return false;
    }
    for (const CustomerOrderDefinition* order : orders) {
        if (order) {
            SpawnOrder(order, -1);
        }
    }
    RefreshPanelScrollView();
    return ActiveOrderCount() == count;
}

bool CustomerOrderPanelManager::StartRandomOrderMode(int orderCount) {
    // Control counts as external although the orders are random, so a later Start doesn't swap
    // these customers for the configured starting amount.
    useExternalOrderControl = true;
    replaceCompletedOrdersRandomly = true;
    ClearSpawnedOrders();
    CollectAvailableOrders();
    int count = GetRandomGenerationAmount(orderCount);
    if (!ValidateRandomConfiguration(orderCount, count)) {
        return false;
    }
    GenerateRandomOrders(count);
    RefreshPanelScrollView();
    // SpawnOrder can fail for a single customer, so true means the full count was reached, not
    // merely that some arrived.
    return ActiveOrderCount() == count;
}

// Goes over to random orders while the current customers stay. Success means that one more
// customer was placed or, when replacements are delayed, that a countdown is running or the list
// is already full.
bool CustomerOrderPanelManager::ContinueWithRandomOrderMode() {
    useExternalOrderControl = true;
    replaceCompletedOrdersRandomly = true;
    CollectAvailableOrders();
    if (!ShouldDelayRandomOrderReplacement()) {
        // Counts everyone who needs a spawn point: two customers, a running countdown and the new
        // arrival make four.
        int required = ActiveOrderCount() + 1 + (pendingReplacementOrder ? 1 : 0);
        if (ValidateRandomConfiguration(required, required)) {
            int before = ActiveOrderCount();
            SpawnReplacementOrder(nullptr, -1);
            if (ActiveOrderCount() == before + 1) {
                RefreshPanelScrollView();
                return true;
            }
        }
    } else if (EnsureSingleReplacementCountdown()) {
        return true;
    }
    // Neither a customer nor a countdown came about, so random replacement is turned off again.
    // External control stays on.
    replaceCompletedOrdersRandomly = false;
    return false;
}

void CustomerOrderPanelManager::AttachView(CustomerOrderPanel* view) {
    if (view) {
        orderPanelView = view;
    }
}

// Hands out the renamed copies made by SpawnOrder, not the catalogue entries, so these pointers
// don't equal the addresses of entries in the catalogue.
std::vector<const CustomerOrderDefinition*> CustomerOrderPanelManager::ActiveOrders() const {
    std::vector<const CustomerOrderDefinition*> orders;
    for (const ActiveOrderState& state : activeOrderStates) {
        orders.push_back(state.order.get());
    }
    return orders;
}

int CustomerOrderPanelManager::PendingReplacementSlot() const {
    return pendingReplacementOrder ? pendingReplacementOrder->sellAreaSlotIndex : -1;
}

float CustomerOrderPanelManager::PendingReplacementRemainingTime() const {
    return pendingReplacementOrder ? pendingReplacementOrder->remainingTime : 0.0f;
}

const WaitingAreaProgress* CustomerOrderPanelManager::PendingReplacementDisplay() const {
    return pendingReplacementOrder ? pendingReplacementOrder->progressDisplay.Get() : nullptr;
}

// Rebuilds the list from scratch, so technology gained since the last call counts at once. The
// list holds pointers into the catalogue, whose entries must therefore stay in place while it is
// in use.
void CustomerOrderPanelManager::CollectAvailableOrders() {
    availableOrders.clear();
    if (!orderCatalog) {
        return;
    }
    const TechnologyLevels* technologyManager = FindTechnologyManager();
    bool invalidRequirementSeen = false;
    bool lockedOrderSeen = false;
    for (const CustomerOrderDefinition& order : orderCatalog->Orders()) {
        // Only unlocked orders can be drawn. The other branches sort the rest just to decide which
        // warning is due.
        if (order.IsTechnologyUnlocked(technologyManager)) {
            availableOrders.push_back(&order);
        } else if (order.HasInvalidTechnologyRequirement()) {
            invalidRequirementSeen = true;
        } else if (order.HasTechnologyRequirement()) {
            lockedOrderSeen = true;
        }
    }
    // The flags limit each warning to one per manager, because this method runs again for each
    // replacement.
    if (invalidRequirementSeen && !hasWarnedInvalidTechnologyRequirement) {
        hasWarnedInvalidTechnologyRequirement = true;
        engine::Log::Warning(InvalidTechnologyWarning, this);
    }
    if (!technologyManager && lockedOrderSeen && !hasWarnedMissingTechnologyManager) {
        hasWarnedMissingTechnologyManager = true;
        engine::Log::Warning(MissingTechnologyManagerWarning, this);
    }
}

const TechnologyLevels* CustomerOrderPanelManager::FindTechnologyManager() const {
    return GetScene().FindObjectOfType<TechnologyLevels>();
}

// Raises the request to at least one, so 0 becomes 1. Without duplicates the available orders cap
// it: 5 requested with 3 available gives 3. An empty list then gives 0, which
// ValidateRandomConfiguration turns down.
int CustomerOrderPanelManager::GetRandomGenerationAmount(int requested) const {
    int count = std::max(1, requested);
    return allowDuplicateOrders ? count : std::min(count, static_cast<int>(availableOrders.size()));
}

bool CustomerOrderPanelManager::ValidateRandomConfiguration(int requested, int actual) {
    if (!orderCatalog) {
        engine::Log::Error(MissingCatalogError, this);
        return false;
    }
    if (availableOrders.empty()) {
        engine::Log::Error(EmptyCatalogError, this);
        return false;
    }
    // Too few different orders gives a warning but doesn't stop the run. The check of the spawn
    // points below uses the actual number, not the requested one.
    if (static_cast<int>(availableOrders.size()) < requested && !allowDuplicateOrders) {
        engine::Log::Warning("订单配置表只有 " + std::to_string(availableOrders.size()) + " 条有效订单，" +
                                 "无法生成 " + std::to_string(requested) + " 条不重复订单。" +
                                 "本次将生成全部有效订单。",
                             this);
    }
    return ValidateCommonConfiguration(actual);
}

// Checks that letters, panel, prefab and spawn points can carry the whole count, and logs the
// first problem found. The count has to include customers who stay, because occupied points are
// counted here along with free ones.
bool CustomerOrderPanelManager::ValidateCommonConfiguration(int requiredAreaCount) {
    auto fail = [this](const std::string& message) {
        engine::Log::Error(message, this);
        return false;
    };
    if (requiredAreaCount > CustomerSuffixCount) {
        return fail(TooManyCustomersError);
    }
    if (!orderPanelView || !orderPanelView->IsConfigured()) {
        return fail(MissingPanelError);
    }
    if (!sellAreaPrefab) {
        return fail(MissingSellAreaPrefabError);
    }
    if (sellAreaSpawnPoints.empty()) {
        return fail(MissingSpawnPointsError);
    }
    // Entries whose point is unset don't count: four entries with one of them empty carry three
    // customers.
    int points = static_cast<int>(
        std::ranges::count_if(sellAreaSpawnPoints, [](const auto& s) { return static_cast<bool>(s.point); }));
    if (points < requiredAreaCount) {
        return fail("需要同时生成 " + std::to_string(requiredAreaCount) + " 个订单出售区域，" +
                    "但目前只有 " + std::to_string(points) + " 个有效生成点。");
    }
    return true;
}

void CustomerOrderPanelManager::GenerateRandomOrders(int count) {
    int available = static_cast<int>(availableOrders.size());
    if (allowDuplicateOrders) {
        for (int i = 0; i < count && available > 0; ++i) {
            // Each draw is independent, so the same order can come up more than once. The upper
            // bound has to be exclusive, as available is one past the last index.
            SpawnOrder(availableOrders[engine::Random::Range(0, available)], -1);
        }
        return;
    }
    // Shuffles in place, swapping each position from the back with a random one at or before it;
    // three orders take the steps i = 3 and i = 2. Taking entries from the front afterwards gives
    // a random choice without repeats.
    for (int i = available; i >= 2; --i) {
        std::swap(availableOrders[i - 1], availableOrders[engine::Random::Range(0, i)]);
    }
    for (int i = 0; i < count && i < available; ++i) {
        SpawnOrder(availableOrders[i], -1);
    }
}

// Finds a slot and a letter before anything appears in the scene, so a refusal at this stage
// leaves nothing to undo. PlaceCustomer then builds the visible parts.
bool CustomerOrderPanelManager::SpawnOrder(const CustomerOrderDefinition* order, int preferredSlot) {
    bool usesPatience = replaceCompletedOrdersRandomly;
    int slot = FindAvailableSellAreaSlot(preferredSlot);
    if (slot < 0) {
        engine::Log::Error(
            "无法为订单“" + (order ? order->Title() : std::string()) + "”找到空闲的出售区域生成点。", this);
        return false;
    }
    // A null order is treated like a missing letter, so the return below also guards the
    // dereferences that follow.
    int suffix = order ? TryChooseCustomerSuffix() : -1;
    if (suffix < 0) {
        return false;
    }
    ActiveOrderState state;
    int tipTotal = 0;
    state.productUnitTipCoins = BuildProductUnitTipCoins(*order, tipTotal);
    // A title of Lunch with letter index 2 and planned tips of 5 becomes "Lunch C", with "(小费:5)"
    // on the next line.
    std::string title = TrimEnd(order->Title()) + " " + static_cast<char>('A' + suffix) +
                        "\n(小费:" + std::to_string(tipTotal) + ")";
    state.order = std::make_shared<const CustomerOrderDefinition>(title, order->Products());
    state.runtimeId = nextRuntimeOrderId++;
    // The customer shows the renamed copy, while this keeps pointing at the catalogue entry.
    // SpawnReplacementOrder compares it to tell which orders are already waiting.
    state.sourceOrder = order;
    state.customerSuffixIndex = suffix;
    state.usesPatience = usesPatience;
    state.completedProductAmounts.assign(order->Products().size(), 0);
    // Starts true and drops for good when a product arrives that isn't an exact match. An order
    // without products starts false.
    state.allProductsMatchedExactly = !order->Products().empty();
    return PlaceCustomer(std::move(state), slot) != nullptr;
}

// Builds the area and the line first and records the customer last, so a failure leaves no entry
// behind. The returned pointer aims into activeOrderStates and may go stale as soon as that list
// changes.
ActiveOrderState* CustomerOrderPanelManager::PlaceCustomer(ActiveOrderState state, int slot) {
    SellArea* area = SpawnSellArea(state.order, state.runtimeId, slot);
    if (!area) {
        return nullptr;
    }
    auto* patienceDisplay = area->Owner().GetComponentInChildren<CustomerPatienceDisplay>(true);
    // Stays hidden until StartCustomerPatience shows it.
    if (patienceDisplay) {
        patienceDisplay->SetVisible(false);
    }
    CustomerOrderItemUI* item = orderPanelView ? orderPanelView->CreateOrderItem(state.order) : nullptr;
    if (!item) {
        area->Owner().SetActive(false);
        GetScene().Destroy(area->Owner());
        return nullptr;
    }
    state.item = item;
    state.sellArea = area;
    // This entry is what marks the slot as taken for FindAvailableSellAreaSlot.
    state.sellAreaSlotIndex = slot;
    state.patienceDisplay = patienceDisplay;
    activeOrderStates.push_back(std::move(state));
    return &activeOrderStates.back();
}

// The range tests come first, because they guard the index into sellAreaSpawnPoints.
bool CustomerOrderPanelManager::IsSlotUsable(int slot) const {
    return slot >= 0 && slot < static_cast<int>(sellAreaSpawnPoints.size()) &&
           sellAreaSpawnPoints[slot].point;
}

// A free preferred slot wins, otherwise the lowest free one is used. Callers pass -1 for no
// preference; it fails IsSlotUsable and leads on to the scan.
int CustomerOrderPanelManager::FindAvailableSellAreaSlot(int preferredSlot) const {
    auto isFree = [this](int slot) {
        bool inUse = std::ranges::any_of(
            activeOrderStates, [slot](const ActiveOrderState& s) { return s.sellAreaSlotIndex == slot; });
        // A slot with a running countdown is held back, so the countdown has to be cancelled
        // before its own successor can move in.
        bool reserved = pendingReplacementOrder && pendingReplacementOrder->sellAreaSlotIndex == slot;
        return IsSlotUsable(slot) && !inUse && !reserved;
    };
    if (isFree(preferredSlot)) {
        return preferredSlot;
    }
    for (int slot = 0; slot < static_cast<int>(sellAreaSpawnPoints.size()); ++slot) {
        if (isFree(slot)) {
            return slot;
        }
    }
    return -1;
}

// Draws among the letters no active customer holds: with indexes 0 and 2 in use, the choice is
// from 1, 3, 4 and so on. A letter is free again once its state leaves activeOrderStates.
int CustomerOrderPanelManager::TryChooseCustomerSuffix() const {
    std::vector<int> free;
    for (int letter = 0; letter < CustomerSuffixCount; ++letter) {
        if (std::ranges::none_of(activeOrderStates, [letter](const ActiveOrderState& s) {
                return s.customerSuffixIndex == letter;
            })) {
            free.push_back(letter);
        }
    }
    return free.empty() ? -1 : free[engine::Random::Range(0, static_cast<int>(free.size()))];
}

// Settles the tips when the order is made, so the total in the title and the later payout rest on
// the same numbers. Each product gets a row with one entry, as a single delivery completes a line.
std::vector<std::vector<int>> CustomerOrderPanelManager::BuildProductUnitTipCoins(
    const CustomerOrderDefinition& order, int& total) const {
    total = 0;
    std::vector<std::vector<int>> plan;
    for (const CustomerOrderProductDefinition& product : order.Products()) {
        int tip = 0;
        if (product.ShowThirdLevelContents()) {
            int layers = static_cast<int>(product.Contents().size());
            // No contents give 0, one to four layers give 2, and above that it is the layers less
            // 2: five give 3, six give 4.
            tip = layers <= 0 ? 0 : layers <= 4 ? 2 : layers - 2;
            if (std::ranges::any_of(product.Contents(), [this](const auto& content) {
                    return content.Matches(cheeseCardDefinition);
                })) {
                // Added once, however many of the contents match the cheese card.
                tip += CheeseBurgerBonusCoins;
            }
        } else if (engine::Random::Value() < std::clamp(snackAndDrinkTipChance, 0.0f, 1.0f)) {
            // Products without third-level contents get the fixed amount or nothing, decided by
            // one random draw against the chance.
            tip = std::max(0, snackAndDrinkTipCoins);
        }
        plan.push_back({tip});
        total += tip;
    }
    return plan;
}

SellArea* CustomerOrderPanelManager::SpawnSellArea(
    const std::shared_ptr<const CustomerOrderDefinition>& order, int runtimeOrderId, int slot) {
    if (!sellAreaPrefab || !IsSlotUsable(slot)) {
        return nullptr;
    }
    engine::Transform& point = sellAreaSpawnPoints[slot].point->GetTransform();
    engine::Transform* parent = sellAreaRoot ? &sellAreaRoot->GetTransform() : nullptr;
    engine::GameObject& object =
        sellAreaPrefab->Instantiate(GetScene(), point.Position(), point.Rotation(), parent);
    auto* area = object.GetComponent<SellArea>();
    if (!area) {
        object.SetActive(false);
        GetScene().Destroy(object);
        return nullptr;
    }
    // Bound before being switched on, so an area whose template is stored inactive already has its
    // order when it becomes active.
    area->BindToOrder(orderPanelView.Get(), runtimeOrderId, order);
    object.SetActive(true);
    return area;
}

void CustomerOrderPanelManager::UpdateCustomerPatience() {
    bool paused = MoonYearProgressBar::IsPaused();
    float deltaTime = GetScene().GetTime().DeltaTime();
    // Runs backwards because ExpireOrder erases the entry at i. An immediate successor is appended
    // at the end, beyond the part still to be visited, so it isn't handled until the next frame.
    for (int i = ActiveOrderCount() - 1; i >= 0; --i) {
        ActiveOrderState& state = activeOrderStates[i];
        CustomerPatienceDisplay* display = state.patienceDisplay.Get();
        if (!state.usesPatience || customerPatienceDuration <= 0.0f) {
            if (display) {
                display->SetVisible(false);
            }
            continue;
        }
        if (!state.patienceStarted) {
            StartCustomerPatience(state);
        }
        // A pause holds the time still, but a new customer has already been given a full display
        // above.
        if (paused) {
            continue;
        }
        state.patienceRemainingTime -= deltaTime;
        // With a duration of 60 and 45 left the display gets 0.75.
        if (display) {
            display->SetRemaining01(
                state.patienceDuration > 0.0f ? state.patienceRemainingTime / state.patienceDuration : 0.0f);
        }
        if (state.patienceRemainingTime <= 0.0f) {
            // The reference to the state is stale after this call, so nothing may use it below.
            ExpireOrder(i);
        }
    }
}

void CustomerOrderPanelManager::StartCustomerPatience(ActiveOrderState& state) {
    state.patienceStarted = true;
    // The duration is copied for each customer, so a later change of the setting doesn't shift the
    // display of those already waiting. The floor of 0.01 keeps the divisor away from zero.
    state.patienceDuration = std::max(0.01f, customerPatienceDuration);
    state.patienceRemainingTime = state.patienceDuration;
    if (CustomerPatienceDisplay* display = state.patienceDisplay.Get()) {
        display->SetVisible(true);
        display->SetRemaining01(1.0f);
    }
}

void CustomerOrderPanelManager::ExpireOrder(int index) {
    // Moved out and erased before anything else, so the slot, letter and source order no longer
    // count as in use when the successor is chosen. The local state also keeps the order alive for
    // the events at the end.
    ActiveOrderState state = std::move(activeOrderStates[index]);
    activeOrderStates.erase(activeOrderStates.begin() + index);
    DismissCustomer(state);
    ReplaceDepartedCustomer(state.sourceOrder, state.sellAreaSlotIndex);
    RefreshPanelScrollView();
    // Listeners are told last and find the departed customer gone and any successor or countdown
    // in place.
    OrderExpired.Invoke(*state.order);
    if (CustomerOrderPanel* panel = orderPanelView.Get()) {
        panel->OrderExpired.Invoke(*state.order);
    }
}

// Takes the same steps as ExpireOrder but raises the completion events. The state must have its
// final quality flag by now, because it is read from the moved copy.
void CustomerOrderPanelManager::ReplaceCompletedOrder(int index) {
    ActiveOrderState state = std::move(activeOrderStates[index]);
    activeOrderStates.erase(activeOrderStates.begin() + index);
    DismissCustomer(state);
    ReplaceDepartedCustomer(state.sourceOrder, state.sellAreaSlotIndex);
    RefreshPanelScrollView();
    // On the manager and on the panel alike, the event with the quality flag comes before the
    // plain one.
    OrderCompletedWithQuality.Invoke(*state.order, state.allProductsMatchedExactly);
    OrderCompleted.Invoke(*state.order);
    if (CustomerOrderPanel* panel = orderPanelView.Get()) {
        panel->OrderCompletedWithQuality.Invoke(*state.order, state.allProductsMatchedExactly);
        panel->OrderCompleted.Invoke(*state.order);
    }
}

// Serves both completed and expired orders. The area is told to retire and not destroyed here,
// unlike in ClearSpawnedOrders, so its patience display has to be hidden separately.
void CustomerOrderPanelManager::DismissCustomer(ActiveOrderState& state) {
    if (CustomerOrderPanel* panel = orderPanelView.Get()) {
        panel->DestroyOrderItem(state.item.Get());
    }
    if (SellArea* area = state.sellArea.Get()) {
        if (CustomerPatienceDisplay* display = state.patienceDisplay.Get()) {
            display->SetVisible(false);
        }
        area->RetireAfterCompletedOrder();
    }
}

void CustomerOrderPanelManager::ReplaceDepartedCustomer(const CustomerOrderDefinition* sourceOrder,
                                                        int slot) {
    if (!replaceCompletedOrdersRandomly) {
        return;
    }
    if (ShouldDelayRandomOrderReplacement()) {
        ScheduleReplacementOrder(sourceOrder, slot);
    } else {
        SpawnReplacementOrder(sourceOrder, slot);
    }
}

// Once the tutorial is completed, replacements are delayed even if the setting is off.
bool CustomerOrderPanelManager::ShouldDelayRandomOrderReplacement() const {
    const BeginnerTutorialManager* tutorial = BeginnerTutorialManager::Instance();
    return delayRandomOrderReplacements || (tutorial && tutorial->IsCompleted());
}

// Chooses the successor at random, preferring an order other than the one that just left. A null
// completedDefinition rules nothing out.
bool CustomerOrderPanelManager::SpawnReplacementOrder(const CustomerOrderDefinition* completedDefinition,
                                                      int preferredSlot) {
    CollectAvailableOrders();
    std::vector<const CustomerOrderDefinition*> candidates;
    auto collect = [&](bool allowCompleted) {
        for (const CustomerOrderDefinition* order : availableOrders) {
            // Compares catalogue entries, since the orders shown to customers are copies with
            // addresses of their own.
            bool waiting = std::ranges::any_of(
                activeOrderStates, [order](const ActiveOrderState& s) { return s.sourceOrder == order; });
            if ((allowCompleted || order != completedDefinition) && (allowDuplicateOrders || !waiting)) {
                candidates.push_back(order);
            }
        }
    };
    collect(false);
    if (candidates.empty()) {
        // Second try with the departed order allowed. With two orders in the catalogue, no
        // duplicates and the other one still waiting, this is what brings the departed one back.
        collect(true);
    }
    if (candidates.empty()) {
        engine::Log::Warning(NoReplacementWarning, this);
        return false;
    }
    return SpawnOrder(candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))],
                      preferredSlot);
}

bool CustomerOrderPanelManager::ScheduleReplacementOrder(const CustomerOrderDefinition* completedDefinition,
                                                         int preferredSlot) {
    // Only one countdown runs at a time, and a further gap is simply left open.
    // EnsureSingleReplacementCountdown picks it up when the current countdown ends.
    if (pendingReplacementOrder) {
        return true;
    }
    int slot = FindAvailableSellAreaSlot(preferredSlot);
    if (slot < 0) {
        engine::Log::Warning(NoCountdownSlotWarning, this);
        return false;
    }
    float duration = std::max(0.0f, replacementOrderDelay);
    PendingReplacementOrder pending{completedDefinition, slot, nullptr, nullptr, duration, duration};
    // Fills in the waiting area and its display, so it must come before the copy into the member;
    // otherwise CancelPendingReplacement would have nothing to remove.
    SpawnWaitingArea(pending);
    pendingReplacementOrder = pending;
    return true;
}

void CustomerOrderPanelManager::UpdatePendingReplacementOrders() {
    // A pause or a switch to fixed orders stops the clock without losing the time already counted.
    if (!replaceCompletedOrdersRandomly || !pendingReplacementOrder || MoonYearProgressBar::IsPaused()) {
        return;
    }
    PendingReplacementOrder& pending = *pendingReplacementOrder;
    pending.remainingTime -= GetScene().GetTime().DeltaTime();
    if (WaitingAreaProgress* display = pending.progressDisplay.Get()) {
        // With a duration of 5 and 2 left the display gets 0.6. A duration of 0 shows as full and
        // ends in this same update.
        display->SetProgress01(pending.duration <= 0.0f ? 1.0f
                                                        : 1.0f - pending.remainingTime / pending.duration);
    }
    if (pending.remainingTime > 0.0f) {
        return;
    }
    // Copied because cancelling resets the member that pending refers to. Cancelling has to come
    // before the spawn, since it gives up the hold on the slot the successor wants.
    PendingReplacementOrder finished = pending;
    CancelPendingReplacement();
    if (SpawnReplacementOrder(finished.completedDefinition, finished.sellAreaSlotIndex)) {
        RefreshPanelScrollView();
    }
    // Starts the next countdown if customers are still short, also when the spawn above failed.
    // With three wanted and one left waiting, the first countdown brings two and the next one
    // three.
    EnsureSingleReplacementCountdown();
}

// Keeps the number of customers moving towards the starting amount, one countdown after another.
// True means a countdown is running or the amount is reached; it is false when random or delayed
// replacement is off or the setup is refused.
bool CustomerOrderPanelManager::EnsureSingleReplacementCountdown() {
    if (!replaceCompletedOrdersRandomly || !ShouldDelayRandomOrderReplacement()) {
        return false;
    }
    CollectAvailableOrders();
    int count = GetRandomGenerationAmount(startingOrderCount);
    if (!ValidateRandomConfiguration(startingOrderCount, count)) {
        return false;
    }
    if (ActiveOrderCount() < count && !pendingReplacementOrder) {
        ScheduleReplacementOrder(nullptr, -1);
    }
    return pendingReplacementOrder || ActiveOrderCount() >= count;
}

void CustomerOrderPanelManager::SpawnWaitingArea(PendingReplacementOrder& pending) {
    // Without a waiting area prefab the countdown still runs, just with nothing to see.
    if (!waitingAreaPrefab || !IsSlotUsable(pending.sellAreaSlotIndex)) {
        return;
    }
    engine::Transform& point = sellAreaSpawnPoints[pending.sellAreaSlotIndex].point->GetTransform();
    engine::Transform* parent = sellAreaRoot ? &sellAreaRoot->GetTransform() : nullptr;
    engine::GameObject& object =
        waitingAreaPrefab->Instantiate(GetScene(), point.Position(), point.Rotation(), parent);
    object.SetActive(true);
    pending.waitingAreaInstance = &object;
    pending.progressDisplay = object.GetComponentInChildren<WaitingAreaProgress>(true);
    if (WaitingAreaProgress* display = pending.progressDisplay.Get()) {
        display->SetProgress01(0.0f);
    }
}

void CustomerOrderPanelManager::CancelPendingReplacement() {
    if (pendingReplacementOrder) {
        // The waiting area may never have been created, so the reference is checked; the pending
        // entry is dropped either way.
        if (engine::GameObject* waiting = pendingReplacementOrder->waitingAreaInstance.Get()) {
            waiting->SetActive(false);
            GetScene().Destroy(*waiting);
        }
    }
    pendingReplacementOrder.reset();
}

// Removes customers and countdown at once, raising no completion or expiry events and scheduling
// no replacements.
void CustomerOrderPanelManager::ClearSpawnedOrders() {
    CancelPendingReplacement();
    for (auto it = activeOrderStates.rbegin(); it != activeOrderStates.rend(); ++it) {
        if (SellArea* area = it->sellArea.Get()) {
            area->Owner().SetActive(false);
            GetScene().Destroy(area->Owner());
        }
    }
    activeOrderStates.clear();
    if (CustomerOrderPanel* panel = orderPanelView.Get()) {
        // Empties the whole content root, so the lines needn't be destroyed one by one through the
        // states.
        panel->ClearOrderItems();
    }
}

void CustomerOrderPanelManager::RefreshPanelScrollView() {
    if (CustomerOrderPanel* panel = orderPanelView.Get()) {
        panel->RefreshAndMoveToTop();
    }
}

// Finds the line a product should go to: the first open one when no cards are given, otherwise the
// one whose contents match best. A required id of 0 admits the lines of all active customers.
bool CustomerOrderPanelManager::TryFindIncompleteProduct(const std::string& productName,
                                                         const std::vector<CardDraggable*>* soldCards,
                                                         int requiredRuntimeOrderId,
                                                         ProductLineMatch& match) const {
    match = {};
    if (engine::IsBlank(productName)) {
        return false;
    }
    std::string tag = engine::Trimmed(productName);
    for (int s = 0; s < ActiveOrderCount(); ++s) {
        const ActiveOrderState& state = activeOrderStates[s];
        if (requiredRuntimeOrderId > 0 && state.runtimeId != requiredRuntimeOrderId) {
            continue;
        }
        const auto& products = state.order->Products();
        for (int line = 0; line < static_cast<int>(products.size()); ++line) {
            const CustomerOrderProductDefinition& product = products[line];
            // A line is open until one unit has been delivered. Tags are compared without regard
            // to case, and spaces around the given name are already gone.
            if (state.completedProductAmounts[line] >= 1 || !engine::EqualsIgnoreCase(product.SaleTag(), tag)) {
                continue;
            }
            // With cards given, only a product with third-level contents is noted before its
            // contents are compared. Such a line is found even if the cards don't fit, while other
            // products need a match better than the starting value.
            if (match.stateIndex < 0 && (product.ShowThirdLevelContents() || !soldCards)) {
                match.stateIndex = s;
                match.line = line;
            }
            if (!soldCards) {
                return true;
            }
            CustomerOrderContentsMatch contents =
                CustomerOrderContentsMatcher::GetProductContentsMatch(product, *soldCards);
            // Only a strictly better match takes over, so on a tie the earlier customer and line
            // win.
            if (contents > match.contentsMatch) {
                match = {s, line, contents};
            }
            // Nothing can beat an exact match, so the search ends here.
            if (contents == CustomerOrderContentsMatch::ExactOrder) {
                return true;
            }
        }
    }
    return match.stateIndex >= 0;
}

// Books one delivery on the best line and pays out only when the whole order is done. Until then
// the sale coins and tips collect in the customer's state.
bool CustomerOrderPanelManager::TrySubmitProduct(const std::string& productName,
                                                 const std::vector<CardDraggable*>& soldCards,
                                                 int requiredRuntimeOrderId, int submittedProductSaleCoins,
                                                 CustomerOrderSubmission& outcome) {
    outcome = {};
    ProductLineMatch match;
    if (!TryFindIncompleteProduct(productName, &soldCards, requiredRuntimeOrderId, match)) {
        return false;
    }
    outcome.contentsMatch = match.contentsMatch;
    ActiveOrderState& state = activeOrderStates[match.stateIndex];
    bool isBurger = state.order->Products()[match.line].ShowThirdLevelContents();
    bool exact = match.contentsMatch == CustomerOrderContentsMatch::ExactOrder;
    state.pendingProductSaleCoins += std::max(0, submittedProductSaleCoins);
    outcome.submittedProductIsBurger = isBurger;
    if (!exact) {
        state.allProductsMatchedExactly = false;
    }
    int& delivered = state.completedProductAmounts[match.line];
    // An inexact burger earns no tip of its own. The tip is looked up with the amount before this
    // delivery, so the first unit reads entry 0.
    if (exact || !isBurger) {
        state.pendingOrderBonusCoins += state.GetPlannedProductUnitTip(match.line, delivered);
    }
    delivered = std::min(delivered + 1, 1);
    if (CustomerOrderItemUI* item = state.item.Get()) {
        item->SetProductProgress(match.line, delivered, 1);
    }
    outcome.completedWholeOrder = state.IsOrderComplete();
    if (!outcome.completedWholeOrder) {
        return true;
    }
    // Sales of 10 and 8 with tips of 2 and 1 pay 21 when all products matched exactly. One inexact
    // product drops all the tips and leaves 18.
    outcome.orderCompletionRewardCoins =
        state.pendingProductSaleCoins + (state.allProductsMatchedExactly ? state.pendingOrderBonusCoins : 0);
    // This erases the state, so the outcome must be filled in beforehand and state and delivered
    // must not be touched afterwards.
    ReplaceCompletedOrder(match.stateIndex);
    return true;
}

bool CustomerOrderPanelManager::TrySubmitProductForOrderBySaleTag(
    int runtimeOrderId, const std::string& saleTag, const std::vector<CardDraggable*>& soldCards,
    int submittedProductSaleCoins, CustomerOrderSubmission& outcome) {
    // Reset here because an id of 0 or less skips TrySubmitProduct, which would otherwise do it.
    // Such ids are refused, since the search would take them as any customer.
    outcome = {};
    return runtimeOrderId > 0 &&
           TrySubmitProduct(saleTag, soldCards, runtimeOrderId, submittedProductSaleCoins, outcome);
}

bool CustomerOrderPanelManager::TrySubmitActiveProduct(const std::string& productName,
                                                       const std::vector<CardDraggable*>& soldCards,
                                                       CustomerOrderSubmission& outcome) {
    // The first 0 lets any customer take the product, and the second adds no sale coins, so
    // completing an order this way pays only for what was booked before plus any tips due.
    return TrySubmitProduct(productName, soldCards, 0, 0, outcome);
}

// Uses the same search as a submission but changes nothing. For an open line with third-level
// contents the tag alone is enough, so true doesn't promise an exact match.
bool CustomerOrderPanelManager::CanAcceptProductForOrder(int runtimeOrderId, const std::string& saleTag,
                                                         const std::vector<CardDraggable*>& cards) {
    ProductLineMatch match;
    return runtimeOrderId > 0 && !cards.empty() &&
           TryFindIncompleteProduct(saleTag, &cards, runtimeOrderId, match);
}

bool CustomerOrderPanelManager::HasActiveProductNamed(const std::string& productName) {
    ProductLineMatch match;
    // Passing null for the cards makes the search stop at the first open line with this tag.
    return TryFindIncompleteProduct(productName, nullptr, 0, match);
}

bool CustomerOrderPanelManager::TryGetActiveProductMatch(const std::string& productName,
                                                         const std::vector<CardDraggable*>& soldCards,
                                                         CustomerOrderContentsMatch& contentsMatch) {
    ProductLineMatch match;
    bool found = TryFindIncompleteProduct(productName, &soldCards, 0, match);
    // Written even when nothing was found; it then holds the value of an empty match.
    contentsMatch = match.contentsMatch;
    return found;
}

}  // namespace game
