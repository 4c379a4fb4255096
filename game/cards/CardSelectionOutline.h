#pragma once

#include <vector>

#include "engine/core/Registry.h"
#include "game/cards/DashedOutline.h"

namespace game {

class CardDraggable;

// The dashed ring round a stack's top card that the carried stack may be stacked onto.
class CardSelectionOutline : public DashedOutline {
public:
    static constexpr const char* ObjectName = "Card Dashed Outline";

    static void DeclareFields(engine::FieldList<CardSelectionOutline>& fields) {
        DeclareOutlineFields(fields);
    }

    // At a drag's start: rings every other card the grabbed card may be stacked onto, hides the rest.
    // Asked with the grabbed card itself, so a card without an outline of its own still shows others.
    static void ShowForOtherCards(CardDraggable& grabbed);
    // At a drag's end: hides every card outline.
    static void HideAll();
    // Every enabled card outline.
    static const std::vector<CardSelectionOutline*>& AllCards() { return allCards.Items(); }

    // Whether the card is a stack top lying on the table (or there is no card).
    bool CanShowAsStackTop() const;
    CardDraggable* Card() const { return cardDraggable.Get(); }

    const char* OutlineObjectName() const override { return ObjectName; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { DrawIfVisible(); }

private:
    engine::Ref<CardDraggable> cardDraggable;
    int allCardsSlot = -1;  // place in `allCards`
    static inline engine::Registry<CardSelectionOutline> allCards;
};

}  // namespace game
