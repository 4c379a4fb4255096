/*
 * Fries up to two cards above the fryer at once, each in its own job with its own timer. Update
 * rebuilds the list of cards above, drops jobs whose card has gone, fills free slots, advances
 * both jobs and places their bars. The later steps read cardsAboveFryer, so the list has to be
 * collected first. A finished job swaps its raw card for a product at the top of the stack while
 * the other job carries on.
 */
#include "game/production/DoubleFryerCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

namespace {
constexpr const char* TooManyCards = "炸锅上方超过两张卡或牌堆结构无效，取消全部任务。";
constexpr const char* NoProductWarning = "[DoubleFryerCard] 无法实例化";
constexpr const char* NoProductWarningEnd = "对应的熟制品预制体。";
constexpr const char* ReplaceFailedWarning = "[DoubleFryerCard] 置顶结算失败；对应原料不会被消耗。";
}  // namespace

void DoubleFryerCard::DeclareFields(engine::FieldList<DoubleFryerCard>& fields) {
    fields.Add("secondProgressBarExtraYOffset", &DoubleFryerCard::secondProgressBarExtraYOffset).AtLeast(0);
    DeclareFryingFields(fields);
}

// An idle slot is reported as 0, so the two values follow the job slots and not the order of cards
// in the stack.
void DoubleFryerCard::GetSaveProgress(float& first, float& second) const {
    first = firstJob.IsActive() ? std::max(0.0f, firstJob.timer.elapsedTime) : 0.0f;
    second = secondJob.IsActive() ? std::max(0.0f, secondJob.timer.elapsedTime) : 0.0f;
}

void DoubleFryerCard::RestoreSaveProgress(float first, float second) {
    firstJob.timer.pendingRestoredElapsedTime = std::max(0.0f, first);
    secondJob.timer.pendingRestoredElapsedTime = std::max(0.0f, second);
}

float DoubleFryerCard::JobProgress(const FryingJob& job) {
    return job.IsActive() ? Progress(job.timer.elapsedTime, job.ProcessingDuration) : 0.0f;
}

void DoubleFryerCard::Update() {
    // A stack that can't be read as valid cancels both jobs, since neither card can be matched to
    // it.
    if (!CollectCardsAbove()) {
        if (IsProcessing()) {
            DebugLog(TooManyCards);
        }
        CancelJob(firstJob);
        CancelJob(secondJob);
        return;
    }
    for (FryingJob* job : {&firstJob, &secondJob}) {
        if (job->IsActive() && !IsJobValid(*job)) {
            CancelJob(*job);
        }
    }
    TryStartJobs();
    AdvanceJob(firstJob);
    AdvanceJob(secondJob);
    PlaceBars();
}

void DoubleFryerCard::OnDisable() {
    CancelJob(firstJob);
    CancelJob(secondJob);
}

// False means a broken or overfull stack and leaves the list empty; an empty list with true just
// means nothing lies on the fryer. The size is tested before adding, so the list can't exceed
// MaximumCardsAbove, and the repeat test ends looping links.
bool DoubleFryerCard::CollectCardsAbove() {
    cardsAboveFryer.clear();
    CardDraggable* fryer = ownCard.Get();
    if (!IsPresent(fryer)) {
        return false;
    }
    for (CardDraggable* card = fryer->CardAbove(); card; card = card->CardAbove()) {
        bool repeated = card == fryer || std::ranges::find(cardsAboveFryer, card) != cardsAboveFryer.end();
        if (repeated || !IsPresent(card) || cardsAboveFryer.size() >= MaximumCardsAbove) {
            cardsAboveFryer.clear();
            return false;
        }
        cardsAboveFryer.push_back(card);
    }
    return true;
}

// Asks whether the card is in the list, not where, so a job survives when its card changes place
// above the fryer. A changed definition ends it.
bool DoubleFryerCard::IsJobValid(const FryingJob& job) const {
    CardDraggable* raw = job.RawIngredient.Get();
    return IsPresent(raw) && job.RawDefinition && job.CookedPrefab &&
           raw->Definition() == job.RawDefinition &&
           std::ranges::find(cardsAboveFryer, raw) != cardsAboveFryer.end();
}

bool DoubleFryerCard::HasJobFor(const CardDraggable* card) const {
    return (firstJob.IsActive() && firstJob.RawIngredient.Get() == card) ||
           (secondJob.IsActive() && secondJob.RawIngredient.Get() == card);
}

void DoubleFryerCard::TryStartJobs() {
    if (cardsAboveFryer.empty() || IsAnyStackCardBusy()) {
        return;
    }
    // Goes from the lowest card up. Cards already frying or without a recipe are skipped, so a
    // finished product with no recipe doesn't keep the other card from starting.
    for (CardDraggable* card : cardsAboveFryer) {
        if (HasJobFor(card)) {
            continue;
        }
        FryingRecipe recipe = RecipeFor(card->Definition());
        if (!recipe.cooked) {
            continue;
        }
        FryingJob* slot = !firstJob.IsActive() ? &firstJob : !secondJob.IsActive() ? &secondJob : nullptr;
        if (!slot) {
            return;
        }
        slot->RawIngredient = card;
        slot->RawDefinition = card->Definition();
        slot->CookedPrefab = recipe.cooked;
        slot->ProcessingDuration = recipe.duration;
        slot->RecipeName = recipe.name;
        StartTimer(slot->timer, recipe.duration);
        DebugLog("开始独立炸制：" + slot->RecipeName + " / " + card->Owner().Name());
    }
}

void DoubleFryerCard::AdvanceJob(FryingJob& job) {
    if (!job.IsActive()) {
        return;
    }
    // Checked again although Update has done so, because completing the first job changes the
    // stack before the second one advances.
    if (!IsJobValid(job)) {
        CancelJob(job);
        return;
    }
    // While a card in the stack is busy, a finished job stays in its slot and completes on a later
    // frame.
    if (AdvanceTimer(job.timer, job.ProcessingDuration) >= 1.0f && !IsAnyStackCardBusy()) {
        CompleteJob(job);
    }
}

void DoubleFryerCard::CompleteJob(FryingJob& job) {
    CardDraggable* raw = job.RawIngredient.Get();
    CardDraggable* root = StackRoot();
    if (!raw || !root || !job.CookedPrefab) {
        CancelJob(job);
        return;
    }
    // The product is made before the raw card is touched. If the replacement fails, the product is
    // discarded and the raw card stays, free to start a new job.
    CardDraggable* product = InstantiateProduct(*job.CookedPrefab, *raw);
    if (!product) {
        engine::Log::Warning(NoProductWarning + job.RecipeName + NoProductWarningEnd, this);
        CancelJob(job);
        return;
    }
    if (!root->ReplaceCardForRecipeAtStackTop(raw, product)) {
        DiscardProduct(*product);
        engine::Log::Warning(ReplaceFailedWarning, this);
        CancelJob(job);
        return;
    }
    PlayHeapSound();
    DebugLog(job.RecipeName + "完成独立结算，成品已放到牌堆顶部。");
    CancelJob(job);
    // The list still holds the replaced raw card, and the second job is checked against it in this
    // same Update, so it is collected again.
    CollectCardsAbove();
}

void DoubleFryerCard::CancelJob(FryingJob& job) {
    CancelTimer(job.timer);
    job.RawIngredient = nullptr;
    job.RawDefinition = nullptr;
    job.CookedPrefab = nullptr;
    job.ProcessingDuration = 0.0f;
    job.RecipeName.clear();
}

// Follows stack order, not slot order, and counts bars actually placed. A single bar gets offset 0
// even if its card is the upper one; with two, the second is raised by
// secondProgressBarExtraYOffset.
void DoubleFryerCard::PlaceBars() {
    TakeStackSnapshot();
    int placed = 0;
    for (CardDraggable* card : cardsAboveFryer) {
        for (FryingJob* job : {&firstJob, &secondJob}) {
            if (job->IsActive() && job->RawIngredient.Get() == card && job->timer.progressBar) {
                PlaceBar(job->timer, {0.0f, secondProgressBarExtraYOffset * static_cast<float>(placed)},
                         placed);
                ++placed;
            }
        }
    }
}

}  // namespace game
