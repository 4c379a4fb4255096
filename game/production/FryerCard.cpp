/*
 * Fries the single raw card lying on the fryer and swaps it for its cooked card. Each update
 * either looks for a job or advances the current one, which is cancelled as soon as the stack no
 * longer matches what was stored at the start. Success, failure and disabling all end in
 * CancelProcessing, so no job data outlives its job.
 */
#include "game/production/FryerCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

namespace {
constexpr const char* StructureChanged = "牌堆结构发生变化，取消本次炸制。";
constexpr const char* NoProductWarning = "[FryerCard] 无法实例化";
constexpr const char* NoProductWarningEnd = "对应的熟制品预制体。";
constexpr const char* ReplaceFailedWarning =
    "[FryerCard] 配方替换失败；原料不会被消耗。请确认炸锅和原料仍处于原牌堆中。";
}  // namespace

void FryerCard::DeclareFields(engine::FieldList<FryerCard>& fields) {
    DeclareFryingFields(fields);
}

float FryerCard::GetSaveProgress() const {
    return IsProcessing() ? std::max(0.0f, timer.elapsedTime) : 0.0f;
}

void FryerCard::RestoreSaveProgress(float savedElapsedTime) {
    timer.pendingRestoredElapsedTime = std::max(0.0f, savedElapsedTime);
}

float FryerCard::CurrentProgress() const {
    return IsProcessing() ? Progress(timer.elapsedTime, activeProcessingDuration) : 0.0f;
}

void FryerCard::Update() {
    // The bar is tested too: if the raw card is gone but its bar remains, AdvanceProcessing finds
    // the job invalid and cancels it.
    if (processingRawIngredient || timer.progressBar) {
        AdvanceProcessing();
    } else {
        TryStartProcessing();
    }
}

void FryerCard::OnDisable() {
    CancelProcessing();
}

void FryerCard::TryStartProcessing() {
    CardDraggable* fryer = ownCard.Get();
    if (!IsPresent(fryer) || fryer->IsBusyForRecipe()) {
        return;
    }
    CardDraggable* raw = fryer->CardAbove();
    // The link must hold in both directions and nothing may lie on the raw card. IsJobStillValid
    // keeps testing the same shape while frying.
    if (!IsPresent(raw) || raw->CardBelow() != fryer || raw->CardAbove() || raw->IsBusyForRecipe()) {
        return;
    }
    FryingRecipe recipe = RecipeFor(raw->Definition());
    if (!recipe.cooked) {
        return;
    }
    processingRawIngredient = raw;
    // Kept to notice a card that turns into another kind during frying.
    processingRawDefinition = raw->Definition();
    processingCookedPrefab = recipe.cooked;
    activeProcessingDuration = recipe.duration;
    processingRecipeName = recipe.name;
    StartTimer(timer, activeProcessingDuration);
    TakeStackSnapshot();
    PlaceBar(timer, {}, 0);
    DebugLog("开始炸制" + processingRecipeName + "。");
}

void FryerCard::AdvanceProcessing() {
    if (!IsJobStillValid()) {
        DebugLog(StructureChanged);
        CancelProcessing();
        return;
    }
    float progress = AdvanceTimer(timer, activeProcessingDuration);
    TakeStackSnapshot();
    PlaceBar(timer, {}, 0);
    // With a busy card in the stack the finished job stays, and completion is tried again on the
    // next update.
    if (progress >= 1.0f && !IsAnyStackCardBusy()) {
        CompleteProcessing();
    }
}

bool FryerCard::IsJobStillValid() const {
    CardDraggable* fryer = ownCard.Get();
    CardDraggable* raw = processingRawIngredient.Get();
    return IsPresent(fryer) && IsPresent(raw) && fryer->CardAbove() == raw && raw->CardBelow() == fryer &&
           !raw->CardAbove() && raw->Definition() == processingRawDefinition;
}

void FryerCard::CompleteProcessing() {
    CardDraggable* root = StackRoot();
    CardDraggable* raw = processingRawIngredient.Get();
    if (root && raw && processingCookedPrefab) {
        // The product is made before the raw card is given up. If the replacement is refused, the
        // product is discarded and the raw card stays.
        CardDraggable* product = InstantiateProduct(*processingCookedPrefab, *raw);
        if (!product) {
            engine::Log::Warning(NoProductWarning + processingRecipeName + NoProductWarningEnd, this);
        } else {
            cardsToConsume.assign(1, raw);
            if (root->ReplaceCardsForRecipe(cardsToConsume, product)) {
                PlayHeapSound();
                DebugLog("炸制完成：" + processingRecipeName + "。成品已放到牌堆顶部。");
            } else {
                DiscardProduct(*product);
                engine::Log::Warning(ReplaceFailedWarning, this);
            }
            // Drops the plain pointer, so none to a consumed card is kept between jobs.
            cardsToConsume.clear();
        }
    }
    CancelProcessing();
}

void FryerCard::CancelProcessing() {
    CancelTimer(timer);
    processingRawIngredient = nullptr;
    processingRawDefinition = nullptr;
    processingCookedPrefab = nullptr;
    activeProcessingDuration = 0.0f;
    processingRecipeName.clear();
}

}  // namespace game
