/*
 * Drives the final goal through its locked, active and completed states and judges the stacks
 * offered for it. Start, and then Update for as long as the goal is locked, compare
 * SceneCardCounter's ingredient limit with the threshold; reaching it shows the goal's root and
 * makes the order active. A submission goes through TryCompleteOrder, which relies on
 * MatchesExactly to count cards by definition before it flips the flags and raises the events. The
 * text getters derive everything from the same three flags, so a restored save changes what the
 * player reads without further calls.
 */
#include "game/day/FinalBurgerOrderManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"
#include "game/cards/CardDraggable.h"
#include "game/common/SingleInstance.h"
#include "game/day/SceneCardCounter.h"

namespace game {

namespace {
constexpr const char* ConfigurationWarning = "最终汉堡订单配置不完整，请为每一项指定 CardDefinition。";
constexpr const char* GoalRootWarning =
    "[FinalBurgerOrderManager] Final Goal Root 不能包含本管理器，请传入最终出售区域的独立物体。";
constexpr const char* UnlockedMessage = "最终目标已解锁：仓库容量达到{0}。";
constexpr const char* CompletedMessage = "最终目标已完成：至尊牛肉皇堡提交成功。";

// Also true for an empty text, since nothing is found there either. Only ASCII white space counts
// as blank.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

// Every "{0}" replaced by the value, as plain text.
std::string ReplacePlaceholder(std::string text, const std::string& value) {
    const std::string placeholder = "{0}";
    // The search goes on behind the inserted value, so a value that itself contains "{0}" is not
    // replaced again and the loop ends.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}
}  // namespace

void FinalBurgerOrderManager::DeclareFields(engine::FieldList<FinalBurgerOrderManager>& fields) {
    fields.Add("requiredWarehouseCapacity", &FinalBurgerOrderManager::requiredWarehouseCapacity)
        .Add("finalGoalRoot", &FinalBurgerOrderManager::finalGoalRoot)
        .Add("lockedTaskTitle", &FinalBurgerOrderManager::lockedTaskTitle)
        .Add("lockedTaskDescription", &FinalBurgerOrderManager::lockedTaskDescription)
        .Add("orderTitle", &FinalBurgerOrderManager::orderTitle)
        .Add("orderIntroduction", &FinalBurgerOrderManager::orderIntroduction)
        .Add("completedTitle", &FinalBurgerOrderManager::completedTitle)
        .Add("completedDescription", &FinalBurgerOrderManager::completedDescription)
        .Add("requirementLineFormat", &FinalBurgerOrderManager::requirementLineFormat)
        .Add("requirements", &FinalBurgerOrderManager::requirements).NotEmpty();
}

// The empty check is needed because all_of is true for an empty list, which would make a goal
// without lines valid.
bool FinalBurgerOrderManager::HasValidConfiguration() const {
    return !requirements.empty() &&
           std::ranges::all_of(requirements, [](const auto& line) { return line.cardDefinition != nullptr; });
}

std::string FinalBurgerOrderManager::LockedTitle() const {
    return IsBlank(lockedTaskTitle) ? DefaultLockedTitle : lockedTaskTitle;
}

std::string FinalBurgerOrderManager::LockedDescription() const {
    // Uses the clamped threshold, so the text names the number the unlock compares with: a
    // configured 0 reads as 1.
    std::string threshold = std::to_string(Threshold());
    if (IsBlank(lockedTaskDescription)) {
        return ReplacePlaceholder(DefaultLockedDescription, threshold);
    }
    return ReplacePlaceholder(lockedTaskDescription, threshold);
}

// Unlike the hover title, this keeps the order's title after completion; only the locked state
// changes it.
std::string FinalBurgerOrderManager::CurrentTaskTitle() const {
    return orderIsUnlocked ? orderTitle : LockedTitle();
}

std::string FinalBurgerOrderManager::CurrentOrderDescription() const {
    return orderIsUnlocked ? orderIntroduction : LockedDescription();
}

std::string FinalBurgerOrderManager::CurrentHoverTitle() const {
    if (!orderIsUnlocked) {
        return LockedTitle();
    }
    return orderIsCompleted ? completedTitle : orderTitle;
}

// The requirement lines are added only while the order is open; the locked text gives none of them
// away and the completed text no longer needs them.
std::string FinalBurgerOrderManager::CurrentHoverDescription() const {
    if (!orderIsUnlocked) {
        return LockedDescription();
    }
    return orderIsCompleted ? completedDescription : orderIntroduction + "\n" + RequirementLines();
}

std::string FinalBurgerOrderManager::RequirementLines() const {
    // One line a kind, in the order the kinds first appear; lines naming the same card add up.
    std::vector<std::pair<const CardDefinition*, int>> kinds;
    // A linear search over a vector keeps the order of first appearance, which a hash map would
    // lose. With lines A 1, B 30, A 2 the result is A 3, then B 30.
    for (const FinalBurgerIngredientRequirement& line : requirements) {
        auto known =
            std::ranges::find(kinds, line.cardDefinition, &std::pair<const CardDefinition*, int>::first);
        if (known == kinds.end()) {
            kinds.emplace_back(line.cardDefinition, line.Amount());
        } else {
            known->second += line.Amount();
        }
    }
    std::string lines;
    for (const auto& [kind, amount] : kinds) {
        // A line without a card still gets its amount shown, with an empty name, so this text can
        // be built from an incomplete configuration.
        std::string name = kind ? kind->DisplayName() : "";
        engine::AppendLine(lines, engine::FormatText(requirementLineFormat, {static_cast<double>(amount), name}));
    }
    return lines;
}

// CanSubmit comes first: it guarantees that the order is open and that no requirement has a null
// card, so expectedCounts holds real definitions only. Cards are matched by the address of their
// definition, not by name. The two count maps are members refilled on each call, so their contents
// mean nothing between calls.
bool FinalBurgerOrderManager::MatchesExactly(const std::vector<CardDraggable*>& cards) {
    if (!CanSubmit() || cards.empty()) {
        return false;
    }
    expectedCounts.clear();
    int expectedTotal = 0;
    for (const FinalBurgerIngredientRequirement& line : requirements) {
        expectedCounts[line.cardDefinition] += line.Amount();
        expectedTotal += line.Amount();
    }
    // A cheap refusal before any card is counted. The default amounts add up to 1 + 30 + 1 + 1 + 1
    // + 1 + 1 = 36, so a stack of 35 or 37 stops here.
    if (static_cast<int>(cards.size()) != expectedTotal) {
        return false;
    }
    submittedCounts.clear();
    for (const CardDraggable* card : cards) {
        if (!card || !card->Definition()) {
            return false;
        }
        ++submittedCounts[card->Definition()];
    }
    // Equal totals are not enough: 2 A and 1 B has as many cards as 1 A and 2 B. Comparing the
    // maps ignores the order of the stack and also refuses a kind that is not required.
    return submittedCounts == expectedCounts;
}

bool FinalBurgerOrderManager::TryCompleteOrder(const std::vector<CardDraggable*>& cards) {
    if (!MatchesExactly(cards)) {
        return false;
    }
    // The flags change before the events are raised, so listeners already see a completed goal,
    // and a submission made from inside a listener is refused by CanSubmit.
    orderIsCompleted = true;
    orderIsActive = false;
    FinalOrderCompleted.Invoke();
    onFinalOrderCompleted.Invoke();
    engine::Log::Info(CompletedMessage, this);
    return true;
}

// Does nothing for a locked or completed goal. Clearing the warning flag lets each activation
// report a bad configuration once more.
void FinalBurgerOrderManager::ActivateOrder() {
    if (orderIsUnlocked && !orderIsCompleted) {
        orderIsActive = true;
        configurationWarningShown = false;
        WarnIfConfigurationInvalid();
    }
}

void FinalBurgerOrderManager::RestoreSaveData(const SaveData& data) {
    orderIsCompleted = data.isCompleted;
    // Inconsistent saves are brought back to a possible state: completed implies unlocked, and
    // active requires unlocked and not completed. A save of unlocked false, active true, completed
    // true becomes unlocked, inactive and completed. The unlock and completion events are not
    // raised here, so listeners don't take a load for a new success.
    orderIsUnlocked = data.isUnlocked || data.isCompleted;
    orderIsActive = !orderIsCompleted && orderIsUnlocked && data.isActive;
    configurationWarningShown = false;
    SetFinalGoalVisible(orderIsUnlocked);
    if (orderIsActive) {
        WarnIfConfigurationInvalid();
    }
}

void FinalBurgerOrderManager::Awake() {
    // An instance that fails to claim the slot leaves before it touches the goal's root, which the
    // registered manager controls.
    if (!ClaimSingleInstance(instance, *this, "FinalBurgerOrderManager")) {
        return;
    }
    orderIsActive = false;
    orderIsUnlocked = false;
    SetFinalGoalVisible(false);
}

void FinalBurgerOrderManager::Start() {
    // The scene may activate the goal's root after this manager woke.
    SetFinalGoalVisible(orderIsUnlocked);
    TryUnlockOrder();
}

void FinalBurgerOrderManager::Update() {
    // Polling stops with the unlock, so a capacity that falls below the threshold later does not
    // lock the goal again.
    if (!orderIsUnlocked) {
        TryUnlockOrder();
    }
}

void FinalBurgerOrderManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void FinalBurgerOrderManager::TryUnlockOrder() {
    SceneCardCounter* counter = SceneCardCounter::Instance();
    // Reaching the threshold exactly is enough: with 40 required, a limit of 39 stays locked and
    // 40 unlocks. Without a counter the goal stays locked and the next Update tries again.
    if (!counter || counter->IngredientCardLimit() < Threshold()) {
        return;
    }
    orderIsUnlocked = true;
    SetFinalGoalVisible(true);
    if (!orderIsCompleted) {
        orderIsActive = true;
        WarnIfConfigurationInvalid();
    }
    FinalOrderUnlocked.Invoke();
    engine::Log::Info(engine::FormatText(UnlockedMessage, {static_cast<double>(requiredWarehouseCapacity)}),
                      this);
}

void FinalBurgerOrderManager::SetFinalGoalVisible(bool visible) {
    engine::GameObject* root = finalGoalRoot.Get();
    if (!root) {
        return;
    }
    // Walks from this manager up through its parents. If the root is this object or one above it,
    // hiding it would switch this manager off too, and its Update could no longer unlock the goal;
    // so the root is left as it is and the warning is logged once.
    for (const engine::Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (t == &root->GetTransform()) {
            if (!invalidGoalRootWarningShown) {
                invalidGoalRootWarningShown = true;
                engine::Log::Warning(GoalRootWarning, this);
            }
            return;
        }
    }
    root->SetActive(visible);
}

// The flag keeps the log to one warning until ActivateOrder or RestoreSaveData clears it.
void FinalBurgerOrderManager::WarnIfConfigurationInvalid() {
    if (!HasValidConfiguration() && !configurationWarningShown) {
        configurationWarningShown = true;
        engine::Log::Warning(ConfigurationWarning, this);
    }
}

}  // namespace game
