#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Watched.h"
#include "engine/data/FieldList.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/cards/CardDefinition.h"
#include "game/cards/CardSnapArea.h"
#include "game/cards/StackRest.h"

namespace game {

class CardHover;

// One card on the table: its kind, its place in a stack (a doubly linked chain from the bottom card,
// the stack's root, up to the top card), and picking it up with the cards lying on it, carrying and
// dropping them. Every walk along a stack stops after (number of cards + 1) steps.
class CardDraggable : public engine::Component {
public:
    // Settings.
    int draggingSortingOrderOffset = 1000;
    float firstFollowerSpeed = 24.0f;
    float followerSpeedMultiplier = 0.88f;
    engine::Vec2 stackedOffset{0.0f, -0.35f};
    int stackedSortingOrderOffset = 1;
    float stackedDepthOffset = 0.01f;

    static constexpr int MaximumCardsPerStack = 40;
    static constexpr float NonStackableSeparationPadding = 0.03f;
    static constexpr float NonStackableSeparationSpeed = 12.0f;
    static constexpr float SplitStackGap = 0.15f;

    int ExecutionPriority() const override { return -100; }
    static void DeclareFields(engine::FieldList<CardDraggable>& fields);

    bool IsDragging() const { return isDragging; }
    bool IsPartOfDraggedStack() const { return isCarried; }
    bool IsPointerInteractionSuppressed() const { return isPointerInteractionSuppressed; }
    bool IsSeparationSuppressed() const { return isSeparationSuppressed; }
    bool IsStacked() const { return CardBelow() != nullptr; }
    bool IsTopOfStack() const { return CardAbove() == nullptr; }
    CardDraggable* CardBelow() const { return stackedOn->Get(); }
    CardDraggable* CardAbove() const { return stackedAbove->Get(); }
    const CardDefinition* Definition() const { return cardDefinition; }
    // Gives the card another kind; the list of enabled cards of each kind follows.
    void SetDefinition(const CardDefinition* definition);
    // Dragged, carried, waiting for its drop, or separation-suppressed: recipes and machines leave it alone.
    bool IsBusyForRecipe() const;
    // Cards from this one down to the bottom of its stack, this one included.
    int StackCardCount() const;
    bool IsPointerTarget() const;
    // The pointer is over a stack's bottom card and this card is in that stack.
    bool ReceivesStackHover() const;
    engine::BoxCollider2D* Collider();
    // The area the carried stack rests in while this card is dragged, or none.
    CardSnapArea* SnappedTransactionArea() const { return snappedTransactionArea.Get(); }
    // The area this card's released stack is to be handed to while its drop is resolved, or none.
    CardSnapArea* PendingTransactionArea() const { return pendingTransactionArea.Get(); }

    bool CanStackOn(CardDraggable* targetCard);
    void SetPointerInteractionSuppressed(bool value);
    void SetSeparationSuppressed(bool value) { isSeparationSuppressed = value; }

    // Stack walks.
    CardDraggable* TopCard();
    CardDraggable* BottomCard();
    // Whether `card` is this card or lies somewhere above it.
    bool ContainsCardAbove(const CardDraggable* card) const;
    // Some card of this stack is dragged, carried or separation-suppressed.
    bool IsStackBeingCarried();

    // Stack editing without a drag. Each checks everything first and changes nothing when it refuses.
    bool TryStackAtCurrentPosition();
    bool TryMoveSingleCardOnTopOf(CardDraggable* targetCard);
    bool CanExtractAndInsertSingleCardDirectlyAbove(CardDraggable* targetCard, bool ignoreBusyState);
    bool TryExtractAndInsertSingleCardDirectlyAbove(CardDraggable* targetCard);
    bool ReplaceCardForRecipeAtStackTop(CardDraggable* cardToConsume, CardDraggable* replacement);
    bool ReplaceCardsForRecipe(const std::vector<CardDraggable*>& cardsToConsume, CardDraggable* replacement);
    bool RestoreStackConnection(CardDraggable* cardBelow);
    bool TryCopyStackBottomToTop(std::vector<CardDraggable*>* destination);
    bool TryCopyContainingStackBottomToTop(std::vector<CardDraggable*>* destination);

    // Splits the stack below this card: when the card below links back to it, both links between them
    // are cut and this card becomes the bottom card of the cards above; true when it cut.
    bool TrySplitFromBelow();

    // What the separation remembers of this card's stack while this card is its bottom card.
    StackRest& Rest() { return rest; }

    // Lays the cards above this one out by the stack layout rule, bottom to top.
    void RebuildStackAbove();

    // Class-wide.
    // Every enabled card, in the order they were enabled. Enabling or disabling a card while walking it
    // invalidates it.
    static const std::vector<CardDraggable*>& AllCards() { return allCards.Items(); }
    // The same, as a copy.
    static std::vector<CardDraggable*> LiveCards();
    // The same into a buffer the caller keeps between frames, so that a steady frame allocates nothing.
    static void CopyLiveCards(std::vector<CardDraggable*>& cards);
    // Every enabled card of the kind, in the order of `AllCards`. Enabling or disabling a card, or giving
    // one another kind, while walking it invalidates it.
    static const std::vector<CardDraggable*>& CardsOfKind(const CardDefinition* kind);
    // How many enabled cards have a kind of the type; counted from the kinds' lists, without a walk.
    static int CountOfType(CardType type);
    // The card under the pointer for a camera (none: the main camera), computed once per frame.
    static CardDraggable* PointerTarget(engine::Scene& scene, engine::Camera* camera = nullptr);
    static void InvalidatePointerTargetCache() {
        pointerCacheFrame = -1;
        joinedCards.clear();
    }
    static void RestoreAllDelayedSorting();
    // Some dropped stack waits for its drop to be resolved later in this frame.
    static bool AnyDropPending() { return pendingDropCount > 0; }
    // Counts cards listed and unlisted: the same number means the same cards are live.
    static std::uint64_t LiveCardsVersion() { return allCards.Version(); }
    // Counts changes to the links between cards and to their dragged, carried and suppressed flags.
    static std::uint64_t StackVersion() { return StackClock::changes; }
    // Most steps a walk along any stack may take now.
    static int StepCap() { return static_cast<int>(allCards.Count()) + 1; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    friend class StackLayout;

    struct Candidate;
    struct StackClock {
        static inline std::uint64_t changes = 0;
    };

    // Pointer world position; during a drag its z is the grabbed card's z at pick-up.
    engine::Vec3 PointerWorld() const;
    // The scene's main camera, looked up again while there is none (a card may be made before it).
    engine::Camera* MainCamera() const;
    void BeginDrag();
    void ContinueDrag();
    // The carried cards, grabbed card first, in the scratch list.
    const std::vector<CardDraggable*>& CarriedCards();
    void FinishDrag(bool drop);
    void ResolveDrop();
    void BuildCarriedStack();
    void EndCarriedStack(bool snapVisuals);
    // Moves the carried cards still on the table down to rest below the drop line.
    static void MoveCarriedBelowLine(const std::vector<CardDraggable*>& carried);
    engine::Vec3 ConstrainCarriedTarget(engine::Vec3 target);
    void MoveFollowers(bool rigid);
    bool TryStackOnPointerCard();
    bool TryStackOnMostOverlappedCard();
    // Top cards this card may be dropped onto, each once.
    std::vector<CardDraggable*> DropCandidates();
    void SnapOnTopOf(CardDraggable* target);
    void BeginDelayedSortingRestore();
    void TryCompleteDelayedSortingRestore();
    void RestoreDelayedSortingNow();
    static void RestoreSortingOrders(const std::vector<engine::Ref<CardDraggable>>& cards);
    // The target among this frame's target and the cards enabled since it was found, as a walk over
    // every card finds it while the others lie as they did.
    static CardDraggable* WeighJoinedCards(engine::Vec2 point, const engine::Camera& camera);
    void CollectRenderers();
    void CutFromBelow();
    void CutBothLinks();
    void SetPendingStackCheck(bool value);
    // Unlinks every card, then links the list bottom to top as one chain.
    static void RelinkChain(const std::vector<CardDraggable*>& oldStack,
                            const std::vector<CardDraggable*>& chain);
    static void ClearBusyFlags(CardDraggable& card);
    // Ends a recipe's replacement: `replacement` takes `anchor`'s place, `stack` is linked as `chain`, the
    // cards from `firstMoved` on are laid out again and the consumed cards are destroyed.
    void SpliceReplacement(const std::vector<CardDraggable*>& stack, const std::vector<CardDraggable*>& chain,
                           CardDraggable& replacement, const CardDraggable& anchor, size_t firstMoved,
                           const std::vector<CardDraggable*>& consumed);

    // The enabled cards of its kind, made on the kind's first card.
    static engine::Registry<CardDraggable>& KindList(const CardDefinition* kind);

    const CardDefinition* cardDefinition = nullptr;  // a setting: changed through SetDefinition

    // Run-time state.
    engine::Ref<CardSnapArea> snappedTransactionArea;
    engine::Ref<CardSnapArea> pendingTransactionArea;
    std::vector<CardDraggable*> carriedScratch;  // the carried cards as the snap areas are told them
    mutable engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::BoxCollider2D> cardCollider;
    engine::Ref<CardHover> cardHover;
    std::vector<engine::Ref<engine::Renderer>> spriteRenderers;
    std::vector<int> originalSortingOrders;
    std::vector<engine::Ref<CardDraggable>> draggedCards;
    std::vector<engine::Vec3> draggedCardRelativeOffsets;
    std::vector<engine::Ref<CardDraggable>> delayedSortingRestoreCards;
    engine::Vec3 dragOffset;
    StackRest rest;
    // Links and carried flags tick `StackClock` when they change.
    engine::Watched<engine::Ref<CardDraggable>, StackClock> stackedOn;
    engine::Watched<engine::Ref<CardDraggable>, StackClock> stackedAbove;
    float originalZ = 0.0f;
    engine::Watched<bool, StackClock> isDragging = false;
    engine::Watched<bool, StackClock> isCarried = false;
    bool pendingStackCheck = false;
    engine::Watched<bool, StackClock> isSeparationSuppressed = false;
    bool isPointerInteractionSuppressed = false;
    bool waitingForSeparationSortingRestore = false;
    int allCardsSlot = -1;  // place in `allCards`
    int kindSlot = -1;      // place in its kind's list
    std::uint64_t listedOrder = 0;  // when it was last listed: `allCards` and the kinds' lists keep this order

    // Class-wide state.
    static inline engine::Registry<CardDraggable> allCards;
    static inline std::vector<CardDraggable*> listedCards;  // working copy of `allCards`
    static inline std::unordered_map<const CardDefinition*, engine::Registry<CardDraggable>> cardsByKind;
    static inline std::uint64_t nextListedOrder = 0;
    static inline int pointerCacheFrame = -1;
    static inline engine::Ref<engine::Camera> pointerCacheCamera;
    static inline engine::Ref<CardDraggable> pointerTarget;
    static inline std::vector<CardDraggable*> joinedCards;  // enabled since this frame's target was found
    static inline int pendingDropCount = 0;
};

}  // namespace game
