/*
 * Counts down the uses of a card, mirrors the count on its label and destroys the card at 0. The
 * public methods go through EnsureInitialized before they touch the count, so they also work ahead
 * of Awake, and Awake then keeps the count it finds. LateUpdate re-sorts the label only; its text
 * is rewritten when the count changes.
 */
#include "game/production/CardRemainingUses.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/production/CardLabelSorting.h"

namespace game {

void CardRemainingUses::DeclareFields(engine::FieldList<CardRemainingUses>& fields) {
    fields.Add("maxUses", &CardRemainingUses::maxUses).AtLeast(1)
        .Add("remainingText", &CardRemainingUses::remainingText)
        .Add("visualRenderer", &CardRemainingUses::visualRenderer)
        .Add("sortingOrderOffset", &CardRemainingUses::sortingOrderOffset).AtLeast(1);
}

void CardRemainingUses::Awake() {
    if (!visualRenderer) {
        visualRenderer = Owner().GetComponentInChildren<engine::SpriteRenderer>(true);
    }
    EnsureInitialized();
    WriteLabel();
    ApplySorting();
}

void CardRemainingUses::LateUpdate() {
    ApplySorting();
}

void CardRemainingUses::EnsureInitialized() {
    if (initialized) {
        return;
    }
    maxUses = UsesOfFreshCard();
    remainingUses = maxUses;
    initialized = true;
}

int CardRemainingUses::RemainingUses() {
    EnsureInitialized();
    return remainingUses;
}

bool CardRemainingUses::IsEmpty() {
    return RemainingUses() <= 0;
}

bool CardRemainingUses::CanConsume(int amount) {
    return amount > 0 && !depleted && RemainingUses() >= amount;
}

// All or nothing: with 5 uses left, taking 6 returns false and leaves 5, while taking 5 returns
// true and destroys the card.
bool CardRemainingUses::TryConsume(int amount) {
    if (!CanConsume(amount)) {
        return false;
    }
    remainingUses -= amount;
    WriteLabel();
    if (remainingUses <= 0) {
        HandleDepletion();
    }
    return true;
}

void CardRemainingUses::ResetToMax() {
    EnsureInitialized();
    depleted = false;
    remainingUses = UsesOfFreshCard();
    WriteLabel();
}

void CardRemainingUses::SetRemainingUses(int value) {
    EnsureInitialized();
    // With a maximum of 5, a value of 9 becomes 5 and -2 becomes 0, which depletes the card.
    remainingUses = std::clamp(value, 0, UsesOfFreshCard());
    WriteLabel();
    if (remainingUses == 0) {
        HandleDepletion();
    }
}

void CardRemainingUses::HandleDepletion() {
    if (depleted) {
        return;
    }
    // Set before the card is destroyed, so that a repeated call does nothing and CanConsume
    // refuses from here on.
    depleted = true;
    remainingUses = 0;
    WriteLabel();
    GetScene().Destroy(Owner());
}

void CardRemainingUses::WriteLabel() {
    if (engine::TextRenderer* label = remainingText.Get()) {
        label->text = std::to_string(remainingUses);
    }
}

void CardRemainingUses::ApplySorting() {
    CardLabelSorting::Apply(visualRenderer.Get(), remainingText.Get(), sortingOrderOffset);
}

}  // namespace game
