#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace game {

// A card that can be used a number of times (a syrup feeds a few drinks): shows the uses left on the card
// and destroys the card when the last one is taken.
class CardRemainingUses : public engine::Component {
public:
    int maxUses = 5;  // at least 1
    engine::Ref<engine::TextRenderer> remainingText;
    engine::Ref<engine::SpriteRenderer> visualRenderer;  // empty: the card's first sprite renderer
    int sortingOrderOffset = 1;                          // at least 1

    static void DeclareFields(engine::FieldList<CardRemainingUses>& fields);
    // After the components of default order, so the label sorts above a picture moved this frame.
    int ExecutionPriority() const override { return 100; }

    int MaxUses() const { return maxUses; }
    int RemainingUses();
    bool IsEmpty();
    // Whether that many uses can be taken now.
    bool CanConsume(int amount);
    // Takes that many uses; false takes none. The card is destroyed when none is left.
    bool TryConsume(int amount);
    bool TryConsumeOne() { return TryConsume(1); }
    // Back to a fresh card's uses.
    void ResetToMax();
    // Sets the uses left (a save's restore), within 0 and the most; 0 destroys the card.
    void SetRemainingUses(int value);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void EnsureInitialized();
    void WriteLabel();
    void ApplySorting();
    void HandleDepletion();
    int UsesOfFreshCard() const { return maxUses < 1 ? 1 : maxUses; }

    int remainingUses = 0;
    bool initialized = false;
    bool depleted = false;
};

}  // namespace game
