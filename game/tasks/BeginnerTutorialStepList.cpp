/*
 * Supplies the nine default steps of the tutorial and mends an authored list in place. Repair
 * first removes outdated steps, then extends a short list from the defaults, and last checks the
 * step at the completion index. Authored steps that pass these tests keep their own text and
 * conditions.
 */
#include "game/tasks/BeginnerTutorialStepList.h"

#include <cstddef>
#include <string>

namespace game {

namespace {

using Condition = TutorialCompletionCondition;

constexpr const char* ObsoleteBurgerTitle = "至尊牛肉皇堡";
constexpr const char* ObsoleteCoinBoxTitle = "教程：获得金币箱";
constexpr const char* CompletionTitle = "新手教程完成";
constexpr int ObsoleteConditionValue = 8;
constexpr std::size_t CompletionIndex = 8;

// One sign is enough: the old burger name anywhere in the title, or the old numeric condition
// value.
bool IsObsolete(const BeginnerTutorialStep& step) {
    return step.Title().find(ObsoleteBurgerTitle) != std::string::npos ||
           static_cast<int>(step.Condition()) == ObsoleteConditionValue;
}

bool NeedsDefaultCompletion(const BeginnerTutorialStep& step) {
    return step.Title() == ObsoleteCoinBoxTitle ||
           (step.Condition() == Condition::SceneContainsCardDefinition && !step.TargetCardDefinition()) ||
           (step.Title() == CompletionTitle && step.Condition() != Condition::TaskButtonClicked);
}

}  // namespace

// Repair takes these by position, so the completion step must stay at index 8, the ninth entry.
std::vector<BeginnerTutorialStep> BeginnerTutorialStepList::DefaultSteps() {
    return {
        {"新手教程——获取食材", "点击黑色卡包，获取食材。", Condition::TargetObjectDestroyed},
        {"新手教程——煎牛排", "把平底锅放到炉灶上，再把牛肉(生)放到平底锅上。", Condition::CardDefinitionCreated},
        {"新手教程——提交订单", "把牛排放到两片面包中间，拖拽给顾客（两边面包是不同的，注意区分上下）。",
         Condition::CustomerOrderCompleted},
        {"新手教程：购买卡包", "获得了金币，把金币拖拽到商店上，再购买一个卡包", Condition::CardPackPurchased},
        {"新手教程：善良的顾客", "即使不满足顾客的要求，仍会得到基于食材价格的金币", Condition::CustomerOrderCompleted},
        {"新手教程：解锁新商店", "再完成一个订单，累计拥有8枚金币", Condition::CustomerOrderCompleted},
        {"新手教程：新的汉堡", "完成任一订单", Condition::CustomerOrderCompleted},
        {"教程：等待今天结束", "右上角有今天的进度，继续营业至结束吧", Condition::DayEnded},
        {CompletionTitle, "点击左上角任务按钮，看看还有哪些目标吧", Condition::TaskButtonClicked},
    };
}

void BeginnerTutorialStepList::Repair(std::vector<BeginnerTutorialStep>& steps) {
    // Erasing comes first because it shifts the later steps down, and the fill and the completion
    // test go by index.
    std::erase_if(steps, IsObsolete);
    const std::vector<BeginnerTutorialStep> defaults = DefaultSteps();
    // A short list keeps its own first steps and takes the defaults from where it ends.
    while (steps.size() <= CompletionIndex) {
        // With five steps left, this appends defaults 5, 6, 7 and 8 and stops at nine.
        steps.push_back(defaults[steps.size()]);
    }
    if (NeedsDefaultCompletion(steps[CompletionIndex])) {
        steps[CompletionIndex] = defaults[CompletionIndex];
    }
}

}  // namespace game
