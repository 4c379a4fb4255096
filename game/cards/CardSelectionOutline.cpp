/*
 * Keeps a shared list of the enabled card outlines, so that a drag can switch all of them at its
 * start and end without searching the scene.
 */
#include "game/cards/CardSelectionOutline.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/cards/CardDraggable.h"

namespace game {

void CardSelectionOutline::Awake() {
    cardDraggable = Owner().GetComponent<CardDraggable>();
    DashedOutline::Awake();
}

void CardSelectionOutline::OnEnable() {
    // Guards against a second entry for the same outline.
    if (std::find(allCards.begin(), allCards.end(), this) == allCards.end()) {
        allCards.push_back(this);
    }
}

void CardSelectionOutline::OnDisable() {
    // The list holds plain pointers, so an outline has to leave it when disabled.
    std::erase(allCards, this);
    DashedOutline::OnDisable();
}

bool CardSelectionOutline::CanShowAsStackTop() const {
    const CardDraggable* card = cardDraggable.Get();
    return !card || (card->IsTopOfStack() && !card->IsPartOfDraggedStack());
}

void CardSelectionOutline::ShowForOtherCards(CardDraggable& grabbed) {
    for (CardSelectionOutline* outline : allCards) {
        CardDraggable* card = outline->Card();
        // CanShowAsStackTop accepts an outline without a card, so the card is tested separately
        // before CanStackOn.
        outline->SetVisible(card != &grabbed && outline->CanShowAsStackTop() && card &&
                            grabbed.CanStackOn(card));
    }
}

void CardSelectionOutline::HideAll() {
    for (CardSelectionOutline* outline : allCards) {
        outline->SetVisible(false);
    }
}

}  // namespace game
