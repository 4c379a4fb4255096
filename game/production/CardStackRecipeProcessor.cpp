/*
 * Finds stacks that match a recipe, times them and swaps their consumed cards for the product.
 * Update advances the running processes, then, when a scan is due, looks for new stacks and drops
 * processes whose root was not met, and last refreshes the hover panel. The methods pass stacks
 * along in shared buffers: stackSnapshot holds the stack copied last and consumedSnapshot the
 * cards picked from it, so both must be filled for the same root right before ApplyRecipe. Recipes
 * without a duration get no process and are applied during the scan.
 */
#include "game/production/CardStackRecipeProcessor.h"

#include "engine/core/TextFormat.h"
#include "game/audio/CardAudioManager.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/orders/HoverInfoPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

using engine::Vec3;

void CardStackRecipeProcessor::DeclareFields(engine::FieldList<CardStackRecipeProcessor>& fields) {
    fields.Add("recipes", &CardStackRecipeProcessor::recipes)
        .Add("scanInterval", &CardStackRecipeProcessor::scanInterval).AtLeast(0.02)
        .Add("progressBarOffsetFromRootTop", &CardStackRecipeProcessor::progressBarOffsetFromRootTop)
        .Add("styledProgressBarSize", &CardStackRecipeProcessor::styledProgressBarSize).AtLeast(0)
        .Add("progressBarBorderThickness", &CardStackRecipeProcessor::progressBarBorderThickness).AtLeast(0.005)
        .Add("progressBarInnerPadding", &CardStackRecipeProcessor::progressBarInnerPadding).AtLeast(0)
        .Add("progressBarBorderColor", &CardStackRecipeProcessor::progressBarBorderColor)
        .Add("progressBarTrackColor", &CardStackRecipeProcessor::progressBarTrackColor)
        .Add("progressBarInkColor", &CardStackRecipeProcessor::progressBarInkColor)
        .Add("progressBarShadowColor", &CardStackRecipeProcessor::progressBarShadowColor)
        .Add("progressBarShadowOffset", &CardStackRecipeProcessor::progressBarShadowOffset)
        .Add("progressBarSortingOffset", &CardStackRecipeProcessor::progressBarSortingOffset).AtLeast(1);
}

// The index is checked against the list as it is now; none makes AdvanceProcesses cancel the
// process.
const CardStackRecipe* CardStackRecipeProcessor::RecipeOf(const ActiveRecipeProcess& process) const {
    bool held = process.recipeIndex >= 0 && static_cast<size_t>(process.recipeIndex) < recipes.size();
    return held ? &recipes[static_cast<size_t>(process.recipeIndex)] : nullptr;
}

void CardStackRecipeProcessor::Update() {
    // Advancing comes before scanning, so a process started by this frame's scan gains its first
    // time in the next update.
    AdvanceProcesses();
    double now = GetScene().GetTime().TimeSinceStart();
    if (now >= nextScanTime) {
        // Counted from now and not from the missed due time, so a long frame leads to one scan
        // instead of several in a row. The floor holds for an interval of 0 too, which gives 0.02
        // seconds.
        nextScanTime = now + std::max(scanInterval, MinimumScanInterval);
        ScanAllStacks();
    }
    RefreshHoverInformation();
}

void CardStackRecipeProcessor::OnDisable() {
    CancelAllProcesses();
    if (HoverInfoPanel* panel = HoverInfoPanel::Instance()) {
        panel->Hide(this);
    }
}

void CardStackRecipeProcessor::RefreshHoverInformation() {
    HoverInfoPanel* panel = HoverInfoPanel::Instance();
    if (!panel) {
        return;
    }
    // The oldest process with a card under the pointer wins, since the panel shows one at a time.
    for (const ActiveRecipeProcess& process : activeProcesses) {
        const CardStackRecipe* recipe = RecipeOf(process);
        bool hovered =
            std::any_of(process.stackCards.begin(), process.stackCards.end(),
                        [](const engine::Ref<CardDraggable>& c) { return c && c->IsPointerTarget(); });
        if (process.stackRoot && recipe && hovered) {
            // A full process that waits for busy cards keeps gaining time, so the difference can
            // drop below 0 and is held there.
            double remaining = std::max(recipe->ProcessingDuration() - process.elapsedTime, 0.0f);
            panel->Show(this, recipe->ProcessingTitle(), engine::FormatText("还剩{0:F1}秒", {remaining}));
            return;
        }
    }
    panel->Hide(this);
}

void CardStackRecipeProcessor::AdvanceProcesses() {
    float deltaTime = GetScene().GetTime().DeltaTime();
    // Runs from the back because CancelProcess erases the entry: the ones still to visit keep
    // their indices. After a cancel `process` refers to an erased slot and must not be used again.
    for (size_t i = activeProcesses.size(); i-- > 0;) {
        ActiveRecipeProcess& process = activeProcesses[i];
        const CardStackRecipe* recipe = RecipeOf(process);
        ProcessStackState state = recipe ? StackStateOf(process) : ProcessStackState::Invalid;
        if (state == ProcessStackState::Invalid) {
            CancelProcess(i);
            continue;
        }
        // Extra cards on top hide the bar and stop the clock but keep the time gained, so the
        // process resumes where it was. A paused MoonYearProgressBar stops the clock only, and the
        // bar stays visible.
        process.isPausedByExtraTopCards = state == ProcessStackState::ExtraCardsOnTop;
        bool paused = process.isPausedByExtraTopCards;
        if (!paused && !MoonYearProgressBar::IsPaused()) {
            process.elapsedTime += deltaTime;
        }
        float duration = recipe->ProcessingDuration();
        // A duration of 0 counts as full, which also avoids the division. Otherwise 1 second of 4
        // gives 0.25.
        float progress = duration <= 0.0f ? 1.0f : std::clamp(process.elapsedTime / duration, 0.0f, 1.0f);
        if (CardStackRecipeProgressBar* bar = process.progressBar.Get()) {
            bar->Owner().SetActive(!paused);
            if (!paused) {
                bar->SetProgress(progress);
                PlaceBar(process);
            }
        }
        // WaitingForIdle keeps the process, so completion is tried again in the next update; both
        // other outcomes end it.
        if (progress >= 1.0f && !paused && TryComplete(process) != CompletionState::WaitingForIdle) {
            CancelProcess(i);
        }
    }
}

// Collects in matchedRoots the roots that have a process, old or new, then cancels the processes
// whose root is not among them, such as one that has since been stacked on another card or
// disabled.
void CardStackRecipeProcessor::ScanAllStacks() {
    matchedRoots.clear();
    if (recipes.empty()) {
        CancelAllProcesses();
        return;
    }
    CardDraggable::CopyLiveCards(listedCards);
    for (CardDraggable* card : listedCards) {
        if (!card->IsActiveAndEnabled() || card->IsStacked() ||
            !card->TryCopyStackBottomToTop(&stackSnapshot)) {
            continue;
        }
        // A known root is only marked here; whether its stack still fits is decided by
        // AdvanceProcesses.
        if (FindProcess(card)) {
            matchedRoots.insert(card);
        } else if (!AnyGoneOrBusy(stackSnapshot)) {
            TryStartRecipe(*card);
        }
    }
    for (size_t i = activeProcesses.size(); i-- > 0;) {
        CardDraggable* root = activeProcesses[i].stackRoot.Get();
        if (IsGone(root) || !matchedRoots.count(root)) {
            CancelProcess(i);
        }
    }
}

// Works on the stack that the scan has just copied into stackSnapshot, and stops at the first
// fitting recipe even when applying it fails.
void CardStackRecipeProcessor::TryStartRecipe(CardDraggable& root) {
    for (size_t i = 0; i < recipes.size(); ++i) {
        const CardStackRecipe& recipe = recipes[i];
        if (!MatchesRecipe(stackSnapshot, recipe) ||
            !CollectConsumedCards(stackSnapshot, recipe, consumedSnapshot)) {
            continue;
        }
        if (recipe.ProcessingDuration() <= 0.0f) {
            ApplyRecipe(root, recipe);
        } else {
            // Without this mark, the sweep at the end of the same scan would cancel the process
            // just started.
            matchedRoots.insert(&root);
            StartProcess(root, static_cast<int>(i));
        }
        return;
    }
}

void CardStackRecipeProcessor::StartProcess(CardDraggable& root, int recipeIndex) {
    ActiveRecipeProcess process;
    process.stackRoot = &root;
    process.recipeIndex = recipeIndex;
    process.progressBar = &CardStackRecipeProgressBar::Create(
        GetScene(), styledProgressBarSize, progressBarBorderThickness, progressBarInnerPadding,
        progressBarBorderColor, progressBarTrackColor, progressBarInkColor, progressBarShadowColor,
        progressBarShadowOffset);
    // Records the actual cards, not their kinds; StackStateOf and SameCards later compare against
    // this list.
    process.stackCards.assign(stackSnapshot.begin(), stackSnapshot.end());
    // Placed at once, because AdvanceProcesses does not reach the new process before the next
    // update.
    PlaceBar(process);
    activeProcesses.push_back(std::move(process));
}

// Compares card by card with the recorded stack, by identity, so swapping a card for another of
// the same kind also cancels. For a recorded A, B: A, B, C is ExtraCardsOnTop, while A alone or A,
// C is Invalid. Overwrites stackSnapshot.
CardStackRecipeProcessor::ProcessStackState CardStackRecipeProcessor::StackStateOf(
    const ActiveRecipeProcess& process) {
    CardDraggable* root = process.stackRoot.Get();
    if (IsGone(root) || process.stackCards.empty() || !root->TryCopyStackBottomToTop(&stackSnapshot) ||
        stackSnapshot.size() < process.stackCards.size()) {
        return ProcessStackState::Invalid;
    }
    for (size_t i = 0; i < process.stackCards.size(); ++i) {
        CardDraggable* recorded = process.stackCards[i].Get();
        if (IsGone(recorded) || recorded != stackSnapshot[i]) {
            return ProcessStackState::Invalid;
        }
    }
    return stackSnapshot.size() == process.stackCards.size() ? ProcessStackState::ExactMatch
                                                             : ProcessStackState::ExtraCardsOnTop;
}

// Checks the stack afresh against both the recipe and the recorded cards, which also refills the
// two buffers for ApplyRecipe. The busy check comes last, so a stack that no longer fits is
// dropped rather than kept waiting.
CardStackRecipeProcessor::CompletionState CardStackRecipeProcessor::TryComplete(
    const ActiveRecipeProcess& process) {
    CardDraggable* root = process.stackRoot.Get();
    const CardStackRecipe* recipe = RecipeOf(process);
    if (IsGone(root) || !recipe || !root->TryCopyStackBottomToTop(&stackSnapshot) ||
        !MatchesRecipe(stackSnapshot, *recipe)) {
        return CompletionState::Invalid;
    }
    if (!SameCards(process.stackCards, stackSnapshot) ||
        !CollectConsumedCards(stackSnapshot, *recipe, consumedSnapshot)) {
        return CompletionState::Invalid;
    }
    if (AnyGoneOrBusy(stackSnapshot)) {
        return CompletionState::WaitingForIdle;
    }
    ApplyRecipe(*root, *recipe);
    return CompletionState::Completed;
}

// Needs a successful MatchesRecipe, which ensures a product template, and a successful
// CollectConsumedCards, which ensures that the search below finds a card. The product appears at
// the lowest consumed card: in a stack A, B, C that uses up C and B, it is placed at B.
void CardStackRecipeProcessor::ApplyRecipe(CardDraggable& root, const CardStackRecipe& recipe) {
    auto anchor = std::find_if(stackSnapshot.begin(), stackSnapshot.end(), [&](CardDraggable* card) {
        return std::find(consumedSnapshot.begin(), consumedSnapshot.end(), card) != consumedSnapshot.end();
    });
    engine::Transform& anchorTransform = (*anchor)->GetTransform();
    engine::GameObject& product = recipe.ResultCardPrefab()->Instantiate(
        GetScene(), anchorTransform.Position(), anchorTransform.Rotation());
    // The product already stands in the scene when the replacement is refused, so it has to be
    // taken out again. TryComplete still reports Completed, which ends the process; a later scan
    // may match the stack anew.
    if (!root.ReplaceCardsForRecipe(consumedSnapshot, product.GetComponent<CardDraggable>())) {
        product.SetActive(false);
        GetScene().Destroy(product);
        engine::Log::Warning(FailureWarning + recipe.RecipeName(), &root);
        return;
    }
    if (CardAudioManager* audio = CardAudioManager::Instance()) {
        audio->PlayHeap();
    }
}

// Repeated on each unpaused advance, so the bar follows a stack that is moved. A sorting offset
// below 1 is raised to 1 to stay above the card.
void CardStackRecipeProcessor::PlaceBar(const ActiveRecipeProcess& process) {
    CardDraggable* root = process.stackRoot.Get();
    if (CardStackRecipeProgressBar* bar = process.progressBar.Get(); root && bar) {
        bar->PlaceAbove(*root, progressBarOffsetFromRootTop, std::max(progressBarSortingOffset, 1));
    }
}

// The pointer is valid only until a process is added or removed.
CardStackRecipeProcessor::ActiveRecipeProcess* CardStackRecipeProcessor::FindProcess(
    const CardDraggable* root) {
    auto it = std::find_if(activeProcesses.begin(), activeProcesses.end(),
                           [&](const ActiveRecipeProcess& p) { return p.stackRoot.Get() == root; });
    return it == activeProcesses.end() ? nullptr : &*it;
}

void CardStackRecipeProcessor::CancelProcess(size_t index) {
    if (CardStackRecipeProgressBar* bar = activeProcesses[index].progressBar.Get()) {
        GetScene().Destroy(bar->Owner());
    }
    // Erasing in place, rather than swapping with the last entry, keeps the processes oldest
    // first.
    activeProcesses.erase(activeProcesses.begin() + static_cast<std::ptrdiff_t>(index));
}

void CardStackRecipeProcessor::CancelAllProcesses() {
    for (size_t i = activeProcesses.size(); i-- > 0;) {
        CancelProcess(i);
    }
}

// Length, order and kinds must all agree. A recipe lacking a product, required cards or consumed
// cards never matches.
bool CardStackRecipeProcessor::MatchesRecipe(const std::vector<CardDraggable*>& stack,
                                             const CardStackRecipe& recipe) {
    const auto& required = recipe.RequiredCardsBottomToTop();
    if (!recipe.ResultCardPrefab() || required.empty() || recipe.ConsumedCards().empty() ||
        stack.size() != required.size()) {
        return false;
    }
    for (size_t i = 0; i < stack.size(); ++i) {
        if (stack[i]->Definition() != required[i]) {
            return false;
        }
    }
    return true;
}

// Gives each entry a card of its own, lowest first, so a kind listed twice needs two cards. From
// A, B, B the entries B, B take both B cards, while B, B, B fails. On failure, including an empty
// kind, `consumed` is left empty.
bool CardStackRecipeProcessor::CollectConsumedCards(const std::vector<CardDraggable*>& stack,
                                                    const CardStackRecipe& recipe,
                                                    std::vector<CardDraggable*>& consumed) {
    consumed.clear();
    for (const CardDefinition* kind : recipe.ConsumedCards()) {
        auto card = std::find_if(stack.begin(), stack.end(), [&](CardDraggable* c) {
            return c->Definition() == kind &&
                   std::find(consumed.begin(), consumed.end(), c) == consumed.end();
        });
        if (!kind || card == stack.end()) {
            consumed.clear();
            return false;
        }
        consumed.push_back(*card);
    }
    return !consumed.empty();
}

bool CardStackRecipeProcessor::SameCards(const std::vector<engine::Ref<CardDraggable>>& recorded,
                                         const std::vector<CardDraggable*>& stack) {
    // The form with both ends also compares lengths, so an extra or missing card makes the lists
    // differ.
    return std::equal(
        recorded.begin(), recorded.end(), stack.begin(), stack.end(),
        [](const engine::Ref<CardDraggable>& a, const CardDraggable* b) { return a.Get() == b; });
}

// Tests the component and its owner separately, since either may have been destroyed.
bool CardStackRecipeProcessor::IsGone(const CardDraggable* card) {
    return !card || card->IsDestroyed() || card->Owner().IsDestroyed();
}

bool CardStackRecipeProcessor::AnyGoneOrBusy(const std::vector<CardDraggable*>& stack) {
    return std::any_of(stack.begin(), stack.end(),
                       [](const CardDraggable* c) { return IsGone(c) || c->IsBusyForRecipe(); });
}

}  // namespace game
