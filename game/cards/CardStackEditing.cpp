// Stack edits without a drag, used by recipes, machines, packs, areas and the save manager.
#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardStackRuleProvider.h"
#include "game/cards/StackLayout.h"

namespace game {

namespace {
// A null pointer counts as not live, so callers can test a neighbour without a separate null
// check.
bool IsLive(const CardDraggable* card) {
    return card && card->IsActiveAndEnabled();
}
}  // namespace

// Walks up from this card and places each card onto the one directly below it. This card itself
// stays where it is and serves as the fixed base, so it must already be in position. The step cap
// ends the walk even if the links form a loop.
void CardDraggable::RebuildStackAbove() {
    int steps = StepCap();
    for (CardDraggable* lower = this; lower->CardAbove() && steps > 0; lower = lower->CardAbove(), --steps) {
        StackLayout::PlaceOnto(*lower->CardAbove(), *lower);
    }
}

// Tries to stack this card where it already lies, without a drag. It is entered in draggedCards as
// if it were a one-card drag for the length of the attempt, and the list is emptied again whether
// or not the attempt succeeds.
bool CardDraggable::TryStackAtCurrentPosition() {
    engine::BoxCollider2D* collider = Collider();
    if (!collider || !collider->Enabled()) {
        return false;
    }
    draggedCards.assign(1, engine::Ref<CardDraggable>(this));
    bool stacked = TryStackOnMostOverlappedCard();
    draggedCards.clear();
    InvalidatePointerTargetCache();
    return stacked;
}

// Takes this one card out of its stack, closes the gap and puts it on top of the target's stack.
// With stacks A-B-C and X-Y, moving B leaves A-C and X-Y-B. Sharing a bottom card means both are
// already in one stack, which is refused. All checks come before the first link is changed, so a
// refusal leaves both stacks as they were.
bool CardDraggable::TryMoveSingleCardOnTopOf(CardDraggable* targetCard) {
    if (!targetCard || targetCard == this || !IsLive(this) || !IsLive(targetCard) || IsBusyForRecipe() ||
        targetCard->IsStackBeingCarried() || BottomCard() == targetCard->BottomCard() ||
        !CanStackOn(targetCard)) {
        return false;
    }
    CardDraggable* below = CardBelow();
    CardDraggable* above = CardAbove();
    stackedOn = nullptr;
    stackedAbove = nullptr;
    if (below) {
        below->stackedAbove = above;
    }
    if (above) {
        above->stackedOn = below;
    }
    // Only a gap in the middle needs closing. If nothing was below, the card above becomes a
    // bottom card and stays where it lies; if nothing was above, no card has to move.
    if (below && above) {
        below->RebuildStackAbove();
    }
    CardDraggable* top = targetCard->TopCard();
    stackedOn = top;
    top->stackedAbove = this;
    StackLayout::PlaceOnto(*this, *top);
    engine::Physics2D::SyncTransforms();
    InvalidatePointerTargetCache();
    return true;
}

// Checks, without changing anything, whether this card could go between the target and whatever
// lies on it. This card must have nothing on top, the stacks must differ and the target's stack
// must have room. Passing ignoreBusyState skips the recipe and carrying checks, but not the link,
// liveness or rule checks.
bool CardDraggable::CanExtractAndInsertSingleCardDirectlyAbove(CardDraggable* targetCard,
                                                               bool ignoreBusyState) {
    if (!targetCard || targetCard == this || !IsLive(this) || !IsLive(targetCard) || !cardDefinition ||
        !targetCard->cardDefinition || CardAbove()) {
        return false;
    }
    if (!ignoreBusyState &&
        (IsBusyForRecipe() || targetCard->IsBusyForRecipe() || targetCard->IsStackBeingCarried())) {
        return false;
    }
    CardDraggable* below = CardBelow();
    if (BottomCard() == targetCard->BottomCard() || (below && below->CardAbove() != this) ||
        targetCard->TopCard()->StackCardCount() >= MaximumCardsPerStack) {
        return false;
    }
    CardDraggable* above = targetCard->CardAbove();
    if (above && (above->CardBelow() != targetCard || !IsLive(above) ||
                  (!ignoreBusyState && above->IsBusyForRecipe()) || !above->cardDefinition)) {
        return false;
    }
    // Both new contacts must be allowed: for T with U on it, T must accept this card and this card
    // must accept U. With no card above the target only the first applies, and without a provider
    // the answer is no.
    CardStackRuleProvider* provider = CardStackRuleProvider::Instance();
    return provider && provider->CanPlace(targetCard->cardDefinition, cardDefinition) &&
           (!above || provider->CanPlace(cardDefinition, above->cardDefinition));
}

bool CardDraggable::TryExtractAndInsertSingleCardDirectlyAbove(CardDraggable* targetCard) {
    if (!CanExtractAndInsertSingleCardDirectlyAbove(targetCard, false)) {
        return false;
    }
    // The check has established that nothing lies on this card, so only the link from below has to
    // be cut, and stackedAbove can be overwritten further down without losing a card.
    if (CardDraggable* below = CardBelow()) {
        below->stackedAbove = nullptr;
    }
    CardDraggable* above = targetCard->CardAbove();
    stackedOn = targetCard;
    targetCard->stackedAbove = this;
    stackedAbove = above;
    if (above) {
        above->stackedOn = this;
    }
    // Starting from the target places this card first and then lifts every card that was above the
    // target by one place.
    targetCard->RebuildStackAbove();
    engine::Physics2D::SyncTransforms();
    InvalidatePointerTargetCache();
    return true;
}

void CardDraggable::ClearBusyFlags(CardDraggable& card) {
    card.isDragging = false;
    card.isCarried = false;
    card.SetPendingStackCheck(false);
    card.isSeparationSuppressed = false;
}

// Clears every old link before setting the new ones, so a card that is in oldStack but not in
// chain ends up with no neighbours. Going from A, B, C to the chain A, R links A with R and leaves
// B and C loose.
void CardDraggable::RelinkChain(const std::vector<CardDraggable*>& oldStack,
                                const std::vector<CardDraggable*>& chain) {
    for (CardDraggable* card : oldStack) {
        card->stackedOn = nullptr;
        card->stackedAbove = nullptr;
    }
    for (size_t i = 0; i < chain.size(); ++i) {
        chain[i]->stackedOn = i > 0 ? chain[i - 1] : nullptr;
        chain[i]->stackedAbove = i + 1 < chain.size() ? chain[i + 1] : nullptr;
    }
}

// Removes one card from the stack and puts the replacement on top. Must be called on the bottom
// card, with a replacement from outside the stack. Consuming B from A, B, C gives A, C, R; placing
// starts at index 1, where C moves down onto A and R follows onto C.
bool CardDraggable::ReplaceCardForRecipeAtStackTop(CardDraggable* cardToConsume, CardDraggable* replacement) {
    std::vector<CardDraggable*> stack;
    if (!cardToConsume || !replacement || cardToConsume == replacement || IsStacked() ||
        !TryCopyStackBottomToTop(&stack)) {
        return false;
    }
    auto consumed = std::find(stack.begin(), stack.end(), cardToConsume);
    if (std::find(stack.begin(), stack.end(), replacement) != stack.end() || consumed == stack.end() ||
        std::any_of(stack.begin(), stack.end(), [](CardDraggable* c) { return c->IsBusyForRecipe(); })) {
        return false;
    }
    size_t consumedIndex = static_cast<size_t>(consumed - stack.begin());
    std::vector<CardDraggable*> chain;
    for (CardDraggable* card : stack) {
        if (card != cardToConsume) {
            chain.push_back(card);
        }
    }
    chain.push_back(replacement);
    SpliceReplacement(stack, chain, *replacement, *cardToConsume, consumedIndex, {cardToConsume});
    return true;
}

// Removes several cards and puts the replacement where the lowest of them lay. Consuming C and B
// from A, B, C, D gives anchor index 1 and the chain A, R, D. A card that is null or not in the
// stack refuses the whole call before anything is changed.
bool CardDraggable::ReplaceCardsForRecipe(const std::vector<CardDraggable*>& cardsToConsume,
                                          CardDraggable* replacement) {
    std::vector<CardDraggable*> stack;
    if (cardsToConsume.empty() || !replacement || IsStacked() || !TryCopyStackBottomToTop(&stack) ||
        std::any_of(stack.begin(), stack.end(), [](CardDraggable* c) { return c->IsBusyForRecipe(); })) {
        return false;
    }
    std::unordered_set<CardDraggable*> consumed;
    std::vector<CardDraggable*> consumedInOrder;
    size_t anchorIndex = stack.size();
    for (CardDraggable* card : cardsToConsume) {
        auto at = std::find(stack.begin(), stack.end(), card);
        if (!card || at == stack.end()) {
            return false;
        }
        // A card listed twice is kept once, so it is not destroyed twice later.
        if (consumed.insert(card).second) {
            consumedInOrder.push_back(card);
        }
        anchorIndex = std::min(anchorIndex, static_cast<size_t>(at - stack.begin()));
    }
    CardDraggable* anchor = stack[anchorIndex];
    std::vector<CardDraggable*> chain;
    for (size_t i = 0; i < stack.size(); ++i) {
        if (i == anchorIndex) {
            chain.push_back(replacement);
        }
        if (!consumed.count(stack[i])) {
            chain.push_back(stack[i]);
        }
    }
    SpliceReplacement(stack, chain, *replacement, *anchor, anchorIndex, consumedInOrder);
    return true;
}

void CardDraggable::SpliceReplacement(const std::vector<CardDraggable*>& stack,
                                      const std::vector<CardDraggable*>& chain, CardDraggable& replacement,
                                      const CardDraggable& anchor, size_t firstMoved,
                                      const std::vector<CardDraggable*>& consumed) {
    // The replacement may come from another stack, whose cards RelinkChain does not touch, so its
    // links are cut here first.
    replacement.CutBothLinks();
    replacement.GetTransform().SetPosition(anchor.GetTransform().Position());
    replacement.GetTransform().SetRotation(anchor.GetTransform().Rotation());
    ClearBusyFlags(replacement);
    RelinkChain(stack, chain);
    // Cards below firstMoved keep their places. The start is at least 1 because the bottom card
    // has nothing to be placed onto; a replacement that becomes the bottom keeps the anchor's
    // position set above.
    for (size_t i = std::max<size_t>(firstMoved, 1); i < chain.size(); ++i) {
        StackLayout::PlaceOnto(*chain[i], *chain[i - 1]);
    }
    for (CardDraggable* card : consumed) {
        card->Owner().SetActive(false);
        GetScene().Destroy(card->Owner());
    }
    engine::Physics2D::SyncTransforms();
    InvalidatePointerTargetCache();
}

// Joins this card, with whatever lies on it, to the given card without asking the stacking rules
// or busy state. A card already lying on cardBelow is cut loose first, so no two cards claim the
// same place.
bool CardDraggable::RestoreStackConnection(CardDraggable* cardBelow) {
    if (!cardBelow || cardBelow == this) {
        return false;
    }
    CutFromBelow();
    if (CardDraggable* occupant = cardBelow->CardAbove()) {
        occupant->CutFromBelow();
        cardBelow->stackedAbove = nullptr;
    }
    stackedOn = cardBelow;
    cardBelow->stackedAbove = this;
    cardBelow->RebuildStackAbove();
    engine::Physics2D::SyncTransforms();
    InvalidatePointerTargetCache();
    return true;
}

// Succeeds only on a bottom card whose stack ends within the step cap. The destination is cleared
// even on refusal, and if the cap runs out it holds a partial stack, so its contents count only
// when this returns true.
bool CardDraggable::TryCopyStackBottomToTop(std::vector<CardDraggable*>* destination) {
    if (!destination) {
        return false;
    }
    destination->clear();
    if (IsStacked()) {
        return false;
    }
    int steps = StepCap();
    CardDraggable* card = this;
    for (; card && steps > 0; card = card->CardAbove(), --steps) {
        destination->push_back(card);
    }
    return card == nullptr && !destination->empty();
}

// Can be called on any card of the stack, since it goes down to the bottom card first.
bool CardDraggable::TryCopyContainingStackBottomToTop(std::vector<CardDraggable*>* destination) {
    return destination && BottomCard()->TryCopyStackBottomToTop(destination);
}

}  // namespace game
