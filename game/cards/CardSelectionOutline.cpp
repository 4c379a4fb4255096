/*
 * Keeps every enabled outline in one shared list, which lets a drag switch all rings on or off in
 * a single pass. OnEnable and OnDisable maintain that list.
 */
#include "game/cards/CardSelectionOutline.h"

#include "engine/core/GameObject.h"
#include "game/cards/CardDraggable.h"

namespace game {

void CardSelectionOutline::Awake() {
    cardDraggable = Owner().GetComponent<CardDraggable>();
    DashedOutline::Awake();
}

void CardSelectionOutline::OnEnable() {
    allCards.Add(this, allCardsSlot);
}

void CardSelectionOutline::OnDisable() {
    allCards.Remove(allCardsSlot);
    DashedOutline::OnDisable();
}

bool CardSelectionOutline::CanShowAsStackTop() const {
    const CardDraggable* card = cardDraggable.Get();
    return !card || (card->IsTopOfStack() && !card->IsPartOfDraggedStack());
}

void CardSelectionOutline::ShowForOtherCards(CardDraggable& grabbed) {
    for (CardSelectionOutline* outline : allCards.Items()) {
        CardDraggable* card = outline->Card();
        // An outline without a card passes CanShowAsStackTop, so card is tested separately before
        // CanStackOn. Outlines that fail are hidden explicitly, which clears rings left from
        // earlier.
        outline->SetVisible(card != &grabbed && outline->CanShowAsStackTop() && card &&
                            grabbed.CanStackOn(card));
    }
}

void CardSelectionOutline::HideAll() {
    for (CardSelectionOutline* outline : allCards.Items()) {
        outline->SetVisible(false);
    }
}

}  // namespace game
