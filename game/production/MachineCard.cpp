/*
 * Shared machinery of the machine cards: stack listing, job timing, the progress bar and product
 * handling. A derived machine starts a Timer, advances it each frame and cancels it at the end,
 * while the Timer holds the clock and a reference to the bar object living in the scene. Placement
 * reads the root from stackSnapshot, so a fresh snapshot has to be taken before the bar is placed.
 */
#include "game/production/MachineCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/audio/CardAudioManager.h"
#include "game/day/MoonYearProgressBar.h"

namespace game {

float MachineCard::Progress(float elapsed, float duration) {
    // A negative duration counts as zero, which also keeps the division below away from zero: a
    // duration of -3 reports 1 at once, while 1 second of 4 reports 0.25.
    duration = std::max(0.0f, duration);
    return duration == 0.0f ? 1.0f : std::clamp(elapsed / duration, 0.0f, 1.0f);
}

void MachineCard::Awake() {
    ownCard = Owner().GetComponent<CardDraggable>();
}

bool MachineCard::TakeStackSnapshot() {
    CardDraggable* card = ownCard.Get();
    if (!card || !card->TryCopyContainingStackBottomToTop(&stackSnapshot)) {
        // Drops the cards of an earlier snapshot, so that StackRoot() gives null instead of a card
        // from an outdated stack.
        stackSnapshot.clear();
        return false;
    }
    return true;
}

bool MachineCard::IsAnyStackCardBusy() {
    if (!TakeStackSnapshot()) {
        // An unlistable stack counts as busy, which makes a caller wait rather than change it.
        return true;
    }
    return std::ranges::any_of(stackSnapshot, [](const CardDraggable* c) {
        return !c || c->Owner().IsDestroyed() || c->IsBusyForRecipe();
    });
}

void MachineCard::StartTimer(Timer& timer, float duration, engine::Color fillColor) {
    timer.elapsedTime = 0.0f;
    if (timer.pendingRestoredElapsedTime >= 0.0f) {
        // Capped at the duration: 5 restored seconds on a 2 second job start it at 2, already
        // full. The -1 set next makes the restored value serve one job only.
        timer.elapsedTime = std::min(timer.pendingRestoredElapsedTime, std::max(0.0f, duration));
        timer.pendingRestoredElapsedTime = -1.0f;
    }
    // The old bar goes before its reference is overwritten; otherwise it would stay in the scene
    // with no timer to remove it.
    if (CardStackRecipeProgressBar* old = timer.progressBar.Get()) {
        GetScene().Destroy(old->Owner());
    }
    CardStackRecipeProgressBar& bar = CardStackRecipeProgressBar::Create(
        GetScene(), progressBarSize, std::max(progressBarBorderThickness, MinimumBorderThickness),
        std::max(progressBarInnerPadding, 0.0f), progressBarBorderColor, progressBarTrackColor,
        fillColor, progressBarShadowColor, progressBarShadowOffset);
    bar.SetProgress(Progress(timer.elapsedTime, duration));
    timer.progressBar = &bar;
}

float MachineCard::AdvanceTimer(Timer& timer, float duration) {
    if (!MoonYearProgressBar::IsPaused()) {
        timer.elapsedTime += GetScene().GetTime().DeltaTime();
    }
    float progress = Progress(timer.elapsedTime, duration);
    if (CardStackRecipeProgressBar* bar = timer.progressBar.Get()) {
        bar->SetProgress(progress);
    }
    return progress;
}

void MachineCard::PlaceBar(const Timer& timer, engine::Vec2 extraOffset, int extraSortingOffset) {
    CardStackRecipeProgressBar* bar = timer.progressBar.Get();
    CardDraggable* root = StackRoot();
    if (!root) {
        // With an empty snapshot the bar hangs above the machine's own card instead.
        root = ownCard.Get();
    }
    if (bar && root) {
        bar->PlaceAbove(*root, progressBarOffsetFromRootTop + extraOffset,
                        std::max(progressBarSortingOffset, 1) + extraSortingOffset);
    }
}

void MachineCard::CancelTimer(Timer& timer) {
    if (CardStackRecipeProgressBar* bar = timer.progressBar.Get()) {
        GetScene().Destroy(bar->Owner());
    }
    timer.progressBar = nullptr;
    timer.elapsedTime = 0.0f;
}

CardDraggable* MachineCard::InstantiateProduct(const engine::Prefab& prefab, const CardDraggable& at) {
    const engine::Transform& place = at.GetTransform();
    engine::GameObject& product = prefab.Instantiate(GetScene(), place.Position(), place.Rotation());
    product.GetTransform().SetParent(nullptr, true);
    auto* card = product.GetComponent<CardDraggable>();
    if (!card) {
        // The copy is removed here, so a caller that gets null has nothing to clean up.
        product.SetActive(false);
        GetScene().Destroy(product);
    }
    return card;
}

void MachineCard::DiscardProduct(CardDraggable& product) {
    product.Owner().SetActive(false);
    GetScene().Destroy(product.Owner());
}

void MachineCard::PlayHeapSound() {
    if (CardAudioManager* audio = CardAudioManager::Instance()) {
        audio->PlayHeap();
    }
}

void MachineCard::DebugLog(const std::string& message) const {
    if (enableDebugLogs) {
        std::string line = "[";
        line.append(MachineName()).append(":").append(Owner().Name()).append("] ").append(message);
        engine::Log::Info(line, this);
    }
}

bool MachineCard::IsPresent(const CardDraggable* card) {
    return card && card->IsActiveAndEnabled() && !card->Owner().IsDestroyed();
}

}  // namespace game
