/*
 * Runs a dispenser that turns uses of the card below it into drinks on top of its stack. Each
 * frame first settles any re-seating left over from the last drink, and only then passes to the
 * base machine. A job is a source card, its uses component and a product, all stored together at
 * the start, checked against the live stack before each advance and cleared together by
 * CancelProcessing. Finishing a drink takes one use and opens a limited number of re-seating
 * attempts.
 */
#include "game/production/DrinkDispenserCard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Text.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"
#include "engine/data/PrefabData.h"
#include "engine/physics/Physics2D.h"
#include "game/day/MoonYearProgressBar.h"

namespace game {

namespace {

// A template is named by its asset name, as content gives it.
std::string NameOf(const engine::Prefab* prefab) { return prefab ? prefab->Name() : "<null>"; }

// Blank text becomes the word null, so a part of a log key is not left empty.
std::string TrimmedOr(const std::string& text) {
    std::string trimmed = engine::Trimmed(text);
    return trimmed.empty() ? "null" : trimmed;
}

// 8 hexadecimal digits, red, green, blue, alpha.
std::string Hex(engine::Color c) {
    // Clamped before scaling, so each channel gives exactly two digits: 0.18 * 255 = 45.9 rounds
    // to 46, printed as 2E. Eight digits and the terminator fill the nine chars of the buffer.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

// Compares squared distance, so colors less than 0.00001 apart count as equal and float noise does
// not cancel a running job.
bool SameColor(engine::Color a, engine::Color b) {
    float d = (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) +
              (a.a - b.a) * (a.a - b.a);
    return d < 1e-10f;
}

std::string IdentifierOf(const CardDraggable* card) {
    return card ? std::to_string(card->Owner().InstanceId()) : "null";
}

// The card's object, its kind's id and display name, and the name a mapping is compared with.
std::string SourceLabel(const CardDraggable* card) {
    if (!card) {
        return "（卡牌=<null>）";
    }
    const CardDefinition* kind = card->Definition();
    std::string display = kind ? kind->DisplayName() : "<null>";
    return "（卡牌='" + card->Owner().Name() + "'，定义='" + (kind ? kind->Id() : "<null>") + "'，DisplayName='" +
           display + "'，比较值='" + (kind ? engine::Trimmed(display) : "<null>") + "'）";
}

// Joins the instance id with the kind's id and name, so a card that changes kind gets a new key
// and its failed match is logged again.
std::string SourceKey(const CardDraggable* card) {
    const CardDefinition* kind = card ? card->Definition() : nullptr;
    return IdentifierOf(card) + "_" + (kind ? TrimmedOr(kind->Id()) : "null") + "_" +
           (kind ? TrimmedOr(kind->DisplayName()) : "null");
}

std::string Seconds(float value) { return engine::FormatText("{0:F2}", {static_cast<double>(value)}); }

}  // namespace

void DrinkDispenserCard::DeclareFields(engine::FieldList<DrinkDispenserCard>& fields) {
    fields.Add("drinkOutputs", &DrinkDispenserCard::drinkOutputs)
        .Add("processingDuration", &DrinkDispenserCard::processingDuration).AtLeast(0)
        .Add("progressBarExtraYOffsetWhenStackerWorking",
             &DrinkDispenserCard::progressBarExtraYOffsetWhenStackerWorking).AtLeast(0);
    DeclareMachineFields(fields);
}

// Entries without a product are passed over, so a later entry with the same name can still match.
// Among complete entries with the same name the first wins.
const DrinkOutputMapping* DrinkDispenserCard::FindMapping(const CardDraggable* source) const {
    for (const DrinkOutputMapping& mapping : drinkOutputs) {
        if (mapping.resultPrefab && mapping.Matches(source)) {
            return &mapping;
        }
    }
    return nullptr;
}

void DrinkDispenserCard::Awake() {
    SingleJobMachineCard::Awake();
    DebugLog("初始化完成。当前三组配置：" + MappingText());
}

void DrinkDispenserCard::OnEnable() {
    activeInstances.emplace_back(this);
}

void DrinkDispenserCard::OnDisable() {
    std::erase_if(activeInstances, [this](const engine::Ref<DrinkDispenserCard>& d) { return d.Get() == this; });
    if (IsProcessing() || timer.progressBar) {
        DebugLog("组件被停用，取消当前生产。");
    }
    CancelProcessing();
}

// While the re-seating reports true the base update is skipped, so no job starts or advances on a
// stack that is still settling.
void DrinkDispenserCard::Update() {
    if (!TryRestoreStackConnectionAfterConsumption()) {
        SingleJobMachineCard::Update();
    }
}

// Tests every condition before storing anything, so a refusal leaves the machine idle. Each
// refusal only logs its state.
void DrinkDispenserCard::TryStartProcessing() {
    CardDraggable* dispenser = ownCard.Get();
    if (!dispenser) {
        LogState("missing_dispenser_card", "无法工作：当前物体没有取得 CardDraggable。");
        return;
    }
    if (dispenser->IsBusyForRecipe()) {
        LogState("dispenser_busy", "等待：饮料机正在被拖动或正在处理牌堆状态。");
        return;
    }
    CardDraggable* source = dispenser->CardBelow();
    if (!source) {
        LogState("no_source_below", "无法开始：饮料机紧邻下方没有卡牌。");
        return;
    }
    // The id is part of the keys below, so a different card in the same state gets its own log
    // line.
    std::string id = IdentifierOf(source);
    if (!IsPresent(source)) {
        LogState("source_inactive_" + id, "无法开始：下方卡牌未启用。" + SourceLabel(source));
        return;
    }
    if (source->IsBusyForRecipe()) {
        LogState("source_busy_" + id, "等待：下方卡牌正处于拖动或牌堆处理中。" + SourceLabel(source));
        return;
    }
    const DrinkOutputMapping* mapping = FindMapping(source);
    if (!mapping) {
        LogState("mapping_not_found_" + SourceKey(source), "无法开始：没有找到与下方卡牌 DisplayName 匹配的配置。" +
                                                               SourceLabel(source) + "；当前配置：" + MappingText());
        return;
    }
    auto* uses = source->Owner().GetComponent<CardRemainingUses>();
    if (!uses) {
        LogState("remaining_component_missing_" + id,
                 "无法开始：下方卡牌没有 CardRemainingUses 组件。" + SourceLabel(source));
        return;
    }
    // This only asks whether a use is left. The use itself is taken in CompleteProcessing, after
    // the drink has been stacked, so a cancelled job costs nothing.
    if (!uses->CanConsume(1)) {
        LogState("remaining_empty_" + id, "无法开始：下方卡牌剩余量不足。" + SourceLabel(source));
        return;
    }
    // The top card is checked but not stored, since cards may be added during the job.
    // AdvanceProcessing asks for it again when the drink is due.
    CardDraggable* top = dispenser->TopCard();
    if (!top) {
        LogState("destination_missing", "无法开始：没有取得饮料机所在牌堆的顶部卡牌。");
        return;
    }
    if (top->IsBusyForRecipe()) {
        LogState("destination_busy_" + IdentifierOf(top), "等待：当前牌堆顶部卡牌正处于拖动或处理中。");
        return;
    }
    // The product and color are copied instead of keeping a pointer to the mapping. InvalidReason
    // can then compare them with the current settings, and a change to the mapping list leaves no
    // dangling pointer.
    processingSourceCard = source;
    processingRemainingUses = uses;
    processingResultPrefab = mapping->resultPrefab;
    processingProgressBarColor = mapping->progressBarColor;
    // Starting at quarter 0 makes 25% the first progress line, as the start has its own message.
    lastDebugProgressBucket = 0;
    BeginJob(processingProgressBarColor);
    DebugLog("进度条创建成功。");
    LogState("processing_" + id, "开始生产：" + SourceLabel(source) + "；匹配预制体='" +
                                     NameOf(processingResultPrefab) + "'；进度条颜色=#" +
                                     Hex(processingProgressBarColor) + "；生产时间=" +
                                     engine::FormatText("{0}", {static_cast<double>(processingDuration)}) +
                                     "秒。");
}

// Returns the first broken condition. The references are tested first because the later checks
// dereference them, and AdvanceProcessing relies on them too once this returns empty.
std::string DrinkDispenserCard::InvalidReason() const {
    CardDraggable* dispenser = ownCard.Get();
    CardDraggable* source = processingSourceCard.Get();
    CardRemainingUses* uses = processingRemainingUses.Get();
    if (!dispenser || !source || !uses) {
        return "运行时引用丢失。";
    }
    if (!dispenser->IsActiveAndEnabled()) {
        return "饮料机 CardDraggable 已停用。";
    }
    if (!IsPresent(source)) {
        return "原浆卡牌已停用。" + SourceLabel(source);
    }
    if (dispenser->CardBelow() != source) {
        return "饮料机紧邻下方的卡牌发生变化。原目标：" + SourceLabel(source) + "；当前下方：" +
               SourceLabel(dispenser->CardBelow());
    }
    // The mapping is looked up afresh, so renaming the card's kind or editing its product or color
    // during a job ends that job.
    const DrinkOutputMapping* mapping = FindMapping(source);
    if (!mapping || mapping->resultPrefab != processingResultPrefab ||
        !SameColor(mapping->progressBarColor, processingProgressBarColor)) {
        return "原浆名称映射、产物预制体或进度条颜色发生变化。" + SourceLabel(source);
    }
    if (source->Owner().GetComponent<CardRemainingUses>() != uses) {
        return "原浆卡牌上的 CardRemainingUses 组件发生变化。";
    }
    if (!uses->CanConsume(1)) {
        return "原浆剩余量已经不足。";
    }
    return {};
}

// Validity is checked on each call, also while a finished drink waits for idle cards. The pointers
// used further down are therefore known to be set.
void DrinkDispenserCard::AdvanceProcessing() {
    if (std::string reason = InvalidReason(); !reason.empty()) {
        LogState("production_invalid_" + reason, "取消生产：" + reason);
        CancelProcessing();
        return;
    }
    // These branches only log. Control goes on to AdvanceJob whether or not the game is paused.
    if (MoonYearProgressBar::IsPaused()) {
        LogState("production_paused", "生产暂停：MoonYearProgressBar.IsPaused=true。");
    } else if (lastDebugStateKey == "production_paused") {
        LogState("production_resumed", "生产继续。");
    }
    float progress =
        AdvanceJob(IsStackerWorkingInStack() ? progressBarExtraYOffsetWhenStackerWorking : 0.0f);
    ReportProgressQuarter(progress);
    if (progress < 1.0f) {
        return;
    }
    CardDraggable* top = ownCard->TopCard();
    if (!top) {
        LogState("completion_destination_missing", "进度已完成，但无法取得当前牌堆顶部。");
        return;
    }
    // A finished job is kept while one of these cards is busy, and completion is tried again on a
    // later update.
    if (ownCard->IsBusyForRecipe() || processingSourceCard->IsBusyForRecipe() || top->IsBusyForRecipe()) {
        LogState("completion_waiting_for_idle", "进度已达到100%，等待饮料机、原浆卡和牌堆顶部停止拖动。");
        return;
    }
    LogState("completing_production", "所有完成条件满足，准备实例化并接入牌堆。");
    CompleteProcessing(*top);
}

// Stacks the drink first and takes the use second, so a drink that cannot be placed is discarded
// without costing a use. Every path ends in CancelProcessing, which leaves the machine idle for
// the next job.
void DrinkDispenserCard::CompleteProcessing(CardDraggable& top) {
    CardRemainingUses* uses = processingRemainingUses.Get();
    CardDraggable* source = processingSourceCard.Get();
    if (!processingResultPrefab || !uses || !source || !uses->CanConsume(1)) {
        LogState("completion_reference_invalid", "完成失败：产物预制体、目标顶部或剩余量状态无效。");
        CancelProcessing();
        return;
    }
    CardDraggable* drink = InstantiateProduct(*processingResultPrefab, top);
    if (drink) {
        drink->GetTransform().SetRotation(engine::Quat::FromZDegrees(processingResultPrefab->Data()->root.rotation));
        DebugLog("已实例化产物：实例='" + drink->Owner().Name() + "'，预制体='" + NameOf(processingResultPrefab) +
                 "'，目标顶部='" + top.Owner().Name() + "'。");
    }
    if (drink && drink->TryMoveSingleCardOnTopOf(&top)) {
        PlayHeapSound();
        // Read before the use is taken, so the id does not depend on the source card still being
        // there afterwards.
        std::int64_t sourceId = source->Owner().InstanceId();
        bool consumed = uses->TryConsumeOne();
        if (consumed) {
            // Set after every use taken, even if more are left. The next update sees a source with
            // uses remaining and ends the re-seating at once.
            pendingConsumedSourceInstanceId = sourceId;
            autoReconnectAttemptsRemaining = AutoReconnectMaxAttempts;
        }
        DebugLog(std::string("饮料生成并接入牌堆成功。剩余量扣除结果=") + (consumed ? "True" : "False") + "。");
    } else {
        if (drink) {
            DiscardProduct(*drink);
        }
        engine::Log::Warning(Prefix() + "生成饮料失败：产物无法堆叠到当前牌堆顶部。产物='" +
                                 NameOf(processingResultPrefab) + "'，目标顶部='" + top.Owner().Name() +
                                 "'。请检查 CardStackRuleMatrix 中的堆叠规则。",
                             this);
    }
    CancelProcessing();
}

// Clears the job after success as well as failure. The re-seating fields must stay untouched here,
// because CompleteProcessing sets them just before calling this.
void DrinkDispenserCard::CancelProcessing() {
    CancelTimer(timer);
    processingSourceCard = nullptr;
    processingRemainingUses = nullptr;
    processingResultPrefab = nullptr;
    processingProgressBarColor = {0.0f, 0.0f, 0.0f, 0.0f};
    lastDebugProgressBucket = -1;
}

// Returns true to hold the machine for this frame and false to let it run. Each held frame costs
// one of the 30 attempts, so a stack that does not settle cannot block the dispenser forever.
bool DrinkDispenserCard::TryRestoreStackConnectionAfterConsumption() {
    if (autoReconnectAttemptsRemaining <= 0) {
        return false;
    }
    CardDraggable* dispenser = ownCard.Get();
    if (!IsPresent(dispenser)) {
        EndReconnection();
        return false;
    }
    if (CardDraggable* below = dispenser->CardBelow()) {
        // A different card below means the dispenser already rests on its next neighbour, so
        // nothing has to be moved.
        if (below->Owner().InstanceId() != pendingConsumedSourceInstanceId) {
            DebugLog("消耗后饮料机已经连接到下一张卡牌，无需额外吸附。");
            EndReconnection();
            return false;
        }
        auto* uses = below->Owner().GetComponent<CardRemainingUses>();
        if (uses && uses->CanConsume(1)) {
            DebugLog("原浆仍有剩余次数，保持当前连接并继续生产。");
            EndReconnection();
            return false;
        }
        // The spent source is still directly below, so wait for it to go before looking for
        // another card.
        return WaitForReconnection();
    }
    if (dispenser->IsBusyForRecipe()) {
        return WaitForReconnection();
    }
    carriedAbove.clear();
    std::unordered_set<const CardDraggable*> seen;
    // Lists the cards above before anything moves. The size limit and the set of cards already
    // seen both end the walk, even if the links form a loop.
    for (CardDraggable* c = dispenser->CardAbove();
         c && carriedAbove.size() < CardDraggable::MaximumCardsPerStack && seen.insert(c).second; c = c->CardAbove()) {
        carriedAbove.push_back(c);
    }
    if (std::ranges::any_of(carriedAbove, [](const CardDraggable* c) { return c->IsBusyForRecipe(); })) {
        return WaitForReconnection();
    }
    // The dispenser's own shift is measured and applied to each card above, so the pile keeps its
    // shape. If it goes from (2, 3) to (2.5, 2), every carried card moves by (0.5, -1).
    engine::Vec3 before = dispenser->GetTransform().Position();
    if (dispenser->TryStackAtCurrentPosition() && dispenser->CardBelow()) {
        engine::Vec3 moved = dispenser->GetTransform().Position() - before;
        for (CardDraggable* card : carriedAbove) {
            card->GetTransform().Translate(moved);
        }
        // Called after the last card has moved, so one sync covers the whole pile.
        engine::Physics2D::SyncTransforms();
        DebugLog("原浆耗尽后，饮料机及其上方牌堆已整体恢复连接。");
        EndReconnection();
        return false;
    }
    // A failed search costs one attempt. If all 30 fail this way, the first 29 return true and the
    // last brings the count to 0, logs the failure and lets the machine run.
    if (--autoReconnectAttemptsRemaining > 0) {
        return true;
    }
    LogState("auto_reconnect_failed", "原浆耗尽后自动吸附失败：当前位置没有找到可连接的下方牌堆。");
    EndReconnection();
    return false;
}

// Returns true even when it uses the last attempt. The next call then finds a count of 0 and
// returns false straight away.
bool DrinkDispenserCard::WaitForReconnection() {
    --autoReconnectAttemptsRemaining;
    return true;
}

// A count of 0 is what marks re-seating as finished.
void DrinkDispenserCard::EndReconnection() {
    pendingConsumedSourceInstanceId = 0;
    autoReconnectAttemptsRemaining = 0;
}

void DrinkDispenserCard::ReportProgressQuarter(float progress) {
    // Progress 0.6 gives 2.4, so quarter 2 and 50%. A jump from 0.2 to 0.8 logs 75% alone, and a
    // quarter already reached is not logged again.
    int bucket = static_cast<int>(std::floor(4.0f * std::clamp(progress, 0.0f, 1.0f)));
    if (bucket <= lastDebugProgressBucket) {
        return;
    }
    lastDebugProgressBucket = bucket;
    DebugLog("生产进度达到 " + std::to_string(bucket * 25) + "%：" + Seconds(timer.elapsedTime) + "/" +
             Seconds(processingDuration) + " 秒。");
}

// Only the key is compared, and only with the last one, so two alternating states are logged at
// each switch. With logging off the key is not stored either.
void DrinkDispenserCard::LogState(const std::string& key, const std::string& message) {
    if (!enableDebugLogs || key == lastDebugStateKey) {
        return;
    }
    lastDebugStateKey = key;
    engine::Log::Info(Prefix() + message, this);
}

std::string DrinkDispenserCard::Prefix() const {
    return "[DrinkDispenserCard:" + Owner().Name() + "] ";
}

std::string DrinkDispenserCard::MappingText() const {
    if (drinkOutputs.empty()) {
        return "<没有配置>";
    }
    std::string text;
    for (std::size_t i = 0; i < drinkOutputs.size(); ++i) {
        const DrinkOutputMapping& m = drinkOutputs[i];
        text += (i ? "；" : "") + std::string("[") + std::to_string(i) + "] DisplayName配置='" + m.sourceDisplayName +
                "'，预制体='" + NameOf(m.resultPrefab) + "'，颜色=#" + Hex(m.progressBarColor);
    }
    return text;
}

}  // namespace game
