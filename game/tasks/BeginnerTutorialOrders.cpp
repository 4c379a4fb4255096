// The tutorial's fixed customers: first, second and third order, the final pair, then random customers.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "game/orders/CustomerOrderCatalog.h"
#include "game/orders/CustomerOrderPanel.h"
#include "game/tasks/BeginnerTutorialManager.h"

namespace game {

namespace {

std::string NotInCatalogue(const std::string& prefix, const std::string& names) {
    return prefix + "订单目录中没有找到仅包含“" + names + "”的汉堡单点订单。";
}

}  // namespace

// An assigned panel wins; otherwise the panel found in the scene is stored in orderPanel, so the
// search runs again only while that reference is empty.
CustomerOrderPanel* BeginnerTutorialManager::ResolveOrderPanel() {
    if (!orderPanel) {
        orderPanel = GetScene().FindObjectOfType<CustomerOrderPanel>(true);
    }
    return orderPanel.Get();
}

// The flag is set only once a panel was there to take over, so a call made too early changes
// nothing and a later one tries again.
void BeginnerTutorialManager::TakeOrderGenerationControl() {
    if (hasOrderGenerationControl) {
        return;
    }
    if (CustomerOrderPanel* panel = ResolveOrderPanel()) {
        panel->UseExternalOrderControl();
        hasOrderGenerationControl = true;
    }
}

void BeginnerTutorialManager::RenewOrderSubscription() {
    CustomerOrderPanel* panel = ResolveOrderPanel();
    // Nothing to do when the same panel is still held with a live handle, or when there was no
    // panel before and there is none now.
    if (panel == subscribedOrderPanel.Get() && (orderHandle != 0 || !panel)) {
        return;
    }
    Unsubscribe();
    if (panel) {
        orderHandle = panel->OrderCompleted.Subscribe(
            [this](const CustomerOrderDefinition& order) { OnOrderCompleted(order); });
        subscribedOrderPanel = panel;
    }
}

// The handle goes back to 0 even when the panel is already gone, because RenewOrderSubscription
// reads 0 as not subscribed.
void BeginnerTutorialManager::Unsubscribe() {
    if (CustomerOrderPanel* panel = subscribedOrderPanel.Get()) {
        panel->OrderCompleted.Unsubscribe(orderHandle);
    }
    subscribedOrderPanel = nullptr;
    orderHandle = 0;
}

// Every completed order is counted first, whatever the stage. After that, a completion starts the
// third order if the second has started and the third has not; once the final pair is out, the
// next completion, so already the first of the two, hands over to random customers. Between the
// third order and the final pair a completion only counts.
void BeginnerTutorialManager::OnOrderCompleted(const CustomerOrderDefinition&) {
    ++progress.completedOrderSerial;
    if (!progress.tutorialOrdersStarted || !ResolveOrderPanel() || progress.normalOrderModeStarted || !progress.secondTutorialOrderStarted) {
        return;
    }
    if (!progress.thirdTutorialOrderStarted) {
        StartThirdTutorialOrder();
    } else if (progress.finalTutorialOrderBatchStarted) {
        StartNormalOrderMode();
    }
}

// Takes the first catalogue order that holds exactly one product, shows its third-level contents
// and has exactly the wanted name. Only the wanted name is trimmed. The result is null without a
// panel, a catalogue, a name or a match, so callers must test it.
const CustomerOrderDefinition* BeginnerTutorialManager::TryFindTutorialOrder(const std::string& burgerDisplayName) {
    CustomerOrderPanel* panel = ResolveOrderPanel();
    const CustomerOrderCatalog* catalogue = panel ? panel->OrderCatalog() : nullptr;
    std::string wanted = engine::Trimmed(burgerDisplayName);
    if (!catalogue || wanted.empty()) {
        return nullptr;
    }
    for (const CustomerOrderDefinition& order : catalogue->Orders()) {
        if (order.Products().size() == 1 && order.Products().front().ShowThirdLevelContents() &&
            order.Products().front().DisplayName() == wanted) {
            return &order;
        }
    }
    return nullptr;
}

// Uses the panel without a test, so callers must have made sure that there is one.
bool BeginnerTutorialManager::SetOnlyOrder(const CustomerOrderDefinition* order) {
    return ResolveOrderPanel()->SetActiveOrderBatch({order});
}

void BeginnerTutorialManager::StartFirstTutorialOrder() {
    if (progress.tutorialOrdersStarted) {
        return;
    }
    TakeOrderGenerationControl();
    CustomerOrderPanel* panel = ResolveOrderPanel();
    if (!panel) {
        engine::Log::Error("无法生成新手教程订单：场景中没有找到 CustomerOrderPanel。", this);
        return;
    }
    const CustomerOrderDefinition* order = TryFindTutorialOrder(firstTutorialBurgerDisplayName);
    if (!order) {
        engine::Log::Error(NotInCatalogue("无法生成新手教程订单：", firstTutorialBurgerDisplayName), panel);
        return;
    }
    // Keeps the panel's answer: a refused batch leaves the flag false, and a later call may try
    // again. Unlike the later stages, this one does not fall back to random customers.
    progress.tutorialOrdersStarted = SetOnlyOrder(order);
    if (!progress.tutorialOrdersStarted) {
        engine::Log::Warning("新手教程第二条已经完成，但固定订单生成失败。请检查订单配置。", this);
    }
}

// The flag is passed by reference into progress, so a success is recorded straight in the saved
// state. A missing panel returns without the fallback, as random mode needs the panel too; a
// missing order and a refused batch both end in random mode.
void BeginnerTutorialManager::StartSingleFixedOrder(bool& started, const std::string& burgerName,
                                                    const char* ordinal) {
    if (started || progress.normalOrderModeStarted) {
        return;
    }
    CustomerOrderPanel* panel = ResolveOrderPanel();
    if (!panel) {
        engine::Log::Error(std::string("无法生成") + ordinal + "固定订单：场景中没有找到 CustomerOrderPanel。", this);
        return;
    }
    if (const CustomerOrderDefinition* order = TryFindTutorialOrder(burgerName)) {
        started = SetOnlyOrder(order);
    } else {
        engine::Log::Error(NotInCatalogue(std::string("无法生成") + ordinal + "固定订单：", burgerName), panel);
    }
    if (!started) {
        engine::Log::Warning(std::string(ordinal) + "固定订单生成失败，将直接切换到正常随机订单模式。", this);
        StartNormalOrderMode();
    }
}

void BeginnerTutorialManager::StartSecondTutorialOrder() {
    StartSingleFixedOrder(progress.secondTutorialOrderStarted, secondTutorialBurgerDisplayName, "第二个");
}

void BeginnerTutorialManager::StartThirdTutorialOrder() {
    StartSingleFixedOrder(progress.thirdTutorialOrderStarted, thirdTutorialBurgerDisplayName, "第三个");
}

void BeginnerTutorialManager::StartFinalTutorialOrderBatch() {
    if (progress.finalTutorialOrderBatchStarted || progress.normalOrderModeStarted) {
        return;
    }
    CustomerOrderPanel* panel = ResolveOrderPanel();
    if (!panel) {
        engine::Log::Error("无法生成教程双订单：场景中没有找到 CustomerOrderPanel。", this);
        return;
    }
    // Both orders are looked up before the panel is touched, so a missing one never leaves half of
    // the pair on the table.
    const CustomerOrderDefinition* first = TryFindTutorialOrder(finalBatchFirstBurgerDisplayName);
    const CustomerOrderDefinition* second = TryFindTutorialOrder(finalBatchSecondBurgerDisplayName);
    if (!first || !second) {
        std::string missing = !first && !second
                                  ? finalBatchFirstBurgerDisplayName + "、" + finalBatchSecondBurgerDisplayName
                                  : (first ? finalBatchSecondBurgerDisplayName : finalBatchFirstBurgerDisplayName);
        engine::Log::Error(NotInCatalogue("无法生成教程双订单：", missing), panel);
        StartNormalOrderMode();
        return;
    }
    progress.finalTutorialOrderBatchStarted = panel->SetActiveOrderBatch({first, second});
    if (!progress.finalTutorialOrderBatchStarted) {
        engine::Log::Warning("教程双订单生成失败，将直接切换到正常随机订单模式。", this);
        StartNormalOrderMode();
    }
}

void BeginnerTutorialManager::StartNormalOrderMode() {
    CustomerOrderPanel* panel = ResolveOrderPanel();
    if (progress.normalOrderModeStarted || !panel) {
        return;
    }
    panel->SetDelayedReplacementMode(true);
    // Only a successful switch sets the flag, so after a failure another call can still hand the
    // orders back.
    progress.normalOrderModeStarted = panel->ContinueWithRandomOrderMode();
    if (!progress.normalOrderModeStarted) {
        engine::Log::Warning("教程订单已完成，但切换到正常随机订单模式失败。", this);
    } else if (progress.tutorialCompleted && disableWhenCompleted) {
        // Reached when the tutorial ended before the handover: the manager stayed enabled for this
        // switch and can now stop.
        SetEnabled(false);
    }
}

}  // namespace game
