/*
 * Runs a card's drag from press to rest and keeps the links that form stacks. Update picks the one
 * card under the pointer, lifts it off the card below with everything above it, and moves that
 * carried stack; the release only marks a pending drop. LateUpdate settles the drop: the drop
 * receivers are asked first, then the card under the pointer, then the card overlapped deepest,
 * and otherwise the stack lies where it fell. The live-card lists and the pointer target found for
 * the frame are shared by all cards, so code that moves, links or re-sorts cards must invalidate
 * that target.
 */
#include "game/cards/CardDraggable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ranges>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "game/audio/CardAudioManager.h"
#include "game/cards/CardDropBoundary.h"
#include "game/cards/CardDropReceivers.h"
#include "game/cards/CardHover.h"
#include "game/cards/CardPointer.h"
#include "game/cards/CardSelectionOutline.h"
#include "game/cards/CardStackRuleProvider.h"
#include "game/cards/PlayAreaConstraint.h"
#include "game/cards/StackLayout.h"
#include "game/cards/StackLimits.h"
#include "game/cards/StackSeparation.h"
#include "game/technology/TechnologyManager.h"

namespace game {

using engine::Ref;
using engine::Renderer;
using engine::Vec2;
using engine::Vec3;

// A card competing to be under the pointer: drawn higher wins, then nearer, then created later.
struct CardDraggable::Candidate {
    CardDraggable* card = nullptr;
    // Rank and order come from the card's topmost enabled renderer; with none enabled both stay 0.
    int layerRank = 0;
    int order = 0;
    float distance = 0.0f;

    static Candidate Of(CardDraggable& card, const engine::Camera& camera) {
        Candidate c{&card};
        bool any = false;
        for (const auto& r : card.spriteRenderers) {
            Renderer* renderer = r.Get();
            if (!renderer || !renderer->Enabled()) {
                continue;
            }
            int rank = renderer->SortingLayerRank();
            // Layer rank is compared before sorting order: a renderer at rank 2, order 1 replaces
            // one at rank 1, order 50. The any flag lets the first enabled renderer in even when
            // its rank is negative.
            if (!any || rank > c.layerRank || (rank == c.layerRank && renderer->sortingOrder > c.order)) {
                c.layerRank = rank;
                c.order = renderer->sortingOrder;
                any = true;
            }
        }
        c.distance = std::fabs(card.GetTransform().Position().z - camera.GetTransform().Position().z);
        return c;
    }

    // Makes the card the best one when it is under the point and beats the best so far.
    void Weigh(CardDraggable& candidate, Vec2 point, const engine::Camera& camera) {
        engine::BoxCollider2D* collider = candidate.Collider();
        if (!candidate.IsActiveAndEnabled() || candidate.isPointerInteractionSuppressed || !collider ||
            !collider->IsActiveAndEnabled()) {
            return;
        }
        // A stacked card with a hover component is tested against its normal collider instead of
        // the current one, so the answer does not depend on what hovering does to the collider.
        CardHover* hover = candidate.cardHover.Get();
        bool contains = candidate.IsStacked() && hover ? hover->ContainsPointInNormalCollider(point)
                                                       : collider->OverlapPoint(point);
        if (!contains) {
            return;
        }
        Candidate c = Of(candidate, camera);
        if (c.Beats(*this)) {
            *this = c;
        }
    }

    bool Beats(const Candidate& best) const {
        if (!best.card || layerRank > best.layerRank) {
            return true;
        }
        if (layerRank != best.layerRank) {
            return false;
        }
        if (order != best.order) {
            return order > best.order;
        }
        if (distance < best.distance) {
            return true;
        }
        // Cards at practically the same depth are told apart by instance id, the higher id
        // winning. At distance 10 the tolerance is 0.00001, so 10 and 10.000005 count as equal;
        // the denormal term keeps the tolerance above zero when both distances are 0.
        float tolerance = std::max(0.000001f * std::max(distance, best.distance),
                                   8.0f * std::numeric_limits<float>::denorm_min());
        return std::fabs(distance - best.distance) < tolerance &&
               card->Owner().InstanceId() > best.card->Owner().InstanceId();
    }
};

void CardDraggable::DeclareFields(engine::FieldList<CardDraggable>& fields) {
    fields.Add("cardDefinition", &CardDraggable::cardDefinition)
        .Add("draggingSortingOrderOffset", &CardDraggable::draggingSortingOrderOffset)
        .Add("firstFollowerSpeed", &CardDraggable::firstFollowerSpeed).AtLeast(0.01)
        .Add("followerSpeedMultiplier", &CardDraggable::followerSpeedMultiplier).Between(0.1, 1)
        .Add("stackedOffset", &CardDraggable::stackedOffset).NotZero()
        .Add("stackedSortingOrderOffset", &CardDraggable::stackedSortingOrderOffset).AtLeast(1)
        .Add("stackedDepthOffset", &CardDraggable::stackedDepthOffset).AtLeast(0.0001);
}

// ---- Properties and walks ----

bool CardDraggable::IsBusyForRecipe() const {
    // The pending check keeps a released card busy until LateUpdate has settled its drop, so a
    // recipe cannot count it in a stack it may be about to leave or join.
    return isDragging || isCarried || pendingStackCheck || isSeparationSuppressed;
}

// Counts this card and those below it, not those above, so only the top card's answer is the
// height of the whole stack. The step cap ends the walk even if the links ever formed a ring.
int CardDraggable::StackCardCount() const {
    int count = 1;
    int cap = StepCap();
    for (const CardDraggable* c = CardBelow(); c && count <= cap; c = c->CardBelow()) {
        ++count;
    }
    return std::min(count, cap);
}

bool CardDraggable::IsPointerTarget() const {
    engine::Camera* camera = MainCamera();
    return camera && PointerTarget(GetScene(), camera) == this;
}

bool CardDraggable::ReceivesStackHover() const {
    if (TechnologyManager::IsSceneInteractionBlocked()) {
        return false;
    }
    CardDraggable* target = PointerTarget(GetScene(), MainCamera());
    // Only an unstacked target passes the hover on to its stack. ContainsCardAbove starts at the
    // card itself, so the target also receives it.
    return target && !target->IsStacked() && target->ContainsCardAbove(this);
}

// Looks the collider up again whenever the kept reference is empty, and returns null when the
// object has none; callers must check.
engine::BoxCollider2D* CardDraggable::Collider() {
    if (engine::BoxCollider2D* collider = cardCollider.Get()) {
        return collider;
    }
    cardCollider = Owner().GetComponent<engine::BoxCollider2D>();
    return cardCollider.Get();
}

CardDraggable* CardDraggable::TopCard() {
    CardDraggable* card = this;
    for (int steps = StepCap(); card->CardAbove() && steps > 0; --steps) {
        card = card->CardAbove();
    }
    return card;
}

CardDraggable* CardDraggable::BottomCard() {
    CardDraggable* card = this;
    for (int steps = StepCap(); card->CardBelow() && steps > 0; --steps) {
        card = card->CardBelow();
    }
    return card;
}

bool CardDraggable::ContainsCardAbove(const CardDraggable* card) const {
    int steps = StepCap();
    for (const CardDraggable* c = this; c && steps > 0; c = c->CardAbove(), --steps) {
        if (c == card) {
            return true;
        }
    }
    return false;
}

// Starts at the bottom card, so the answer is the same whichever card of the stack is asked.
bool CardDraggable::IsStackBeingCarried() {
    int steps = StepCap();
    for (CardDraggable* c = BottomCard(); c && steps > 0; c = c->CardAbove(), --steps) {
        if (c->isDragging || c->isCarried || c->isSeparationSuppressed) {
            return true;
        }
    }
    return false;
}

bool CardDraggable::CanStackOn(CardDraggable* targetCard) {
    if (!targetCard) {
        return false;
    }
    CardDraggable* top = targetCard->TopCard();
    // The rules are applied to the top of the target's stack, whichever of its cards was passed.
    // ContainsCardAbove refuses a top that lies in this card's own stack, since linking to it
    // would close a ring. Only the target's height is checked: with a maximum of 10, a stack of 9
    // still accepts 3 carried cards, and SnapOnTopOf deals with the 12 that result.
    if (top == this || top->isCarried || ContainsCardAbove(top) ||
        top->StackCardCount() >= MaximumCardsPerStack || !cardDefinition || !top->cardDefinition) {
        return false;
    }
    CardStackRuleProvider* provider = CardStackRuleProvider::Instance();
    // Without a rule provider nothing may be stacked.
    return provider && provider->CanPlace(top->cardDefinition, cardDefinition);
}

void CardDraggable::SetPointerInteractionSuppressed(bool value) {
    if (isPointerInteractionSuppressed == value) {
        return;
    }
    isPointerInteractionSuppressed = value;
    // Suppressing a card in mid-drag ends the drag without a drop: the stack stays where it is and
    // is offered to no receiver or card.
    if (value && isDragging) {
        FinishDrag(false);
    }
    InvalidatePointerTargetCache();
}

// ---- Class-wide ----

std::vector<CardDraggable*> CardDraggable::LiveCards() {
    return allCards.Items();
}

// Fills a copy, so a walk over it is not disturbed when cards are enabled or disabled meanwhile.
void CardDraggable::CopyLiveCards(std::vector<CardDraggable*>& cards) {
    const std::vector<CardDraggable*>& listed = allCards.Items();
    cards.assign(listed.begin(), listed.end());
}

// Hands out the live list itself, which changes as cards of the kind come and go; copy it before
// doing anything that enables, disables or redefines cards. An unknown kind gets a shared empty
// list.
const std::vector<CardDraggable*>& CardDraggable::CardsOfKind(const CardDefinition* kind) {
    static const std::vector<CardDraggable*> none;
    auto found = cardsByKind.find(kind);
    return found == cardsByKind.end() ? none : found->second.Items();
}

int CardDraggable::CountOfType(CardType type) {
    int count = 0;
    for (const auto& [kind, cards] : cardsByKind) {
        // A kind is read only while cards of it are listed: a list left empty may outlive its kind.
        if (kind && cards.Count() > 0 && kind->Type() == type) {
            count += static_cast<int>(cards.Count());
        }
    }
    return count;
}

// Creates the list on first use. Cards without a definition share the list under the null key.
engine::Registry<CardDraggable>& CardDraggable::KindList(const CardDefinition* kind) {
    return cardsByKind[kind];
}

void CardDraggable::SetDefinition(const CardDefinition* definition) {
    if (definition == cardDefinition) {
        return;
    }
    bool listed = kindSlot >= 0;
    if (listed) {
        // The card must leave its old list before cardDefinition changes, because that field is
        // the key by which the list is found.
        KindList(cardDefinition).Remove(kindSlot);
    }
    cardDefinition = definition;
    if (listed) {
        // The card joins by the order in which it was enabled, not at the end: with cards numbered
        // 3 and 9 in the new list, a card numbered 5 goes between them.
        KindList(cardDefinition).Insert(this, kindSlot, [](const CardDraggable& a, const CardDraggable& b) {
            return a.listedOrder < b.listedOrder;
        });
    }
}

CardDraggable* CardDraggable::PointerTarget(engine::Scene& scene, engine::Camera* camera) {
    if (!camera) {
        camera = engine::Camera::Main(scene);
    }
    CardPointer pointer = CardPointer::Read(scene);
    // Two or more touches or a pointer over the UI leave no card under the pointer, and this is
    // asked before the cached answer is used.
    if (!camera || pointer.touchCount >= 2 || pointer.overUi) {
        return nullptr;
    }
    int frame = scene.GetTime().FrameCount();
    // Every card asks for the target in its Update, so the full search runs once per frame and
    // camera unless the cache is invalidated. If cards were enabled since that search, only those
    // are weighed against the target already found.
    if (pointerCacheFrame == frame && pointerCacheCamera.Get() == camera) {
        if (joinedCards.empty()) {
            return pointerTarget.Get();
        }
        return WeighJoinedCards(camera->ScreenToWorldPoint({pointer.screenPosition, 0.0f}).XY(), *camera);
    }
    pointerCacheFrame = frame;
    pointerCacheCamera = camera;
    Vec2 point = camera->ScreenToWorldPoint({pointer.screenPosition, 0.0f}).XY();
    Candidate best;
    CopyLiveCards(listedCards);
    for (CardDraggable* card : std::views::reverse(listedCards)) {
        best.Weigh(*card, point, *camera);
    }
    // The search has just covered every live card, the newly joined ones included, so none of them
    // needs weighing again.
    joinedCards.clear();
    pointerTarget = best.card;
    return best.card;
}

CardDraggable* CardDraggable::WeighJoinedCards(Vec2 point, const engine::Camera& camera) {
    // A walk over every card meets the newest first and the target found before after them.
    Candidate best;
    for (CardDraggable* card : std::views::reverse(joinedCards)) {
        best.Weigh(*card, point, camera);
    }
    if (CardDraggable* found = pointerTarget.Get()) {
        best.Weigh(*found, point, camera);
    }
    joinedCards.clear();
    pointerTarget = best.card;
    return best.card;
}

void CardDraggable::RestoreAllDelayedSorting() {
    CopyLiveCards(listedCards);
    for (CardDraggable* card : listedCards) {
        card->RestoreDelayedSortingNow();
    }
}

// ---- Lifecycle ----

void CardDraggable::Awake() {
    mainCamera = engine::Camera::Main(GetScene());
    Collider();
    cardHover = Owner().GetComponent<CardHover>();
    CollectRenderers();
}

void CardDraggable::OnEnable() {
    allCards.Add(this, allCardsSlot);
    // A new number is given at each enabling, so a card that is disabled and enabled again counts
    // as the newest.
    listedOrder = nextListedOrder++;
    KindList(cardDefinition).Add(this, kindSlot);
    // A card that comes in after this frame's target was found is weighed against that target alone.
    if (pointerCacheFrame == GetScene().GetTime().FrameCount()) {
        joinedCards.push_back(this);
    }
}

void CardDraggable::OnDisable() {
    // No LateUpdate will finish the delayed restore for a disabled card, so its stack gets its
    // resting sorting orders back now.
    RestoreDelayedSortingNow();
    allCards.Remove(allCardsSlot);
    KindList(cardDefinition).Remove(kindSlot);
    SetPendingStackCheck(false);
    FinishDrag(false);
    // The cards above and below are not joined to each other: removing the middle of a stack
    // leaves two separate stacks.
    CutBothLinks();
    InvalidatePointerTargetCache();
}

void CardDraggable::Update() {
    CardPointer pointer = CardPointer::Read(GetScene());
    if (isPointerInteractionSuppressed || TechnologyManager::IsSceneInteractionBlocked() ||
        pointer.touchCount >= 2) {
        FinishDrag(false);
        return;
    }
    // A card already carried in another card's stack does not start a drag of its own.
    if (pointer.down && !pointer.overUi && !isCarried && IsPointerTarget()) {
        BeginDrag();
    }
    if (!isDragging) {
        return;
    }
    if (pointer.held) {
        ContinueDrag();
    }
    if (isDragging && pointer.up) {
        // Moves once more on the release frame, so the drop is judged at the release position and
        // with an up-to-date snap area. A press and release within one frame also passes through
        // here.
        ContinueDrag();
        FinishDrag(true);
    }
}

void CardDraggable::LateUpdate() {
    if (pendingStackCheck) {
        // The flag is cleared before the drop is resolved, so each release is settled once.
        SetPendingStackCheck(false);
        ResolveDrop();
    }
    StackSeparation::ResolveNonStackableOverlapsOncePerFrame(GetScene());
    // Comes after separation has had its turn to push stacks apart, because the restore waits
    // until this stack overlaps no other.
    TryCompleteDelayedSortingRestore();
}

engine::Camera* CardDraggable::MainCamera() const {
    if (!mainCamera) {
        mainCamera = engine::Camera::Main(GetScene());
    }
    return mainCamera.Get();
}

// ---- Dragging ----

Vec3 CardDraggable::PointerWorld() const {
    engine::Camera* camera = MainCamera();
    Vec2 screen = CardPointer::Read(GetScene()).screenPosition;
    Vec3 world = camera ? camera->ScreenToWorldPoint({screen, 0.0f}) : Vec3{screen, 0.0f};
    // During a drag the pointer is placed at the grabbed card's own depth, so BeginDrag must set
    // originalZ before it calls this.
    if (isDragging) {
        world.z = originalZ;
    }
    return world;
}

void CardDraggable::BeginDrag() {
    // Sorting orders still raised from an earlier drop must go back before they are saved below.
    // With a drag offset of 100, a card resting at 4 would otherwise be saved as 104, raised to
    // 204, and later restored to 104.
    RestoreAllDelayedSorting();
    // Without a camera the drag is given up before any link or flag has changed.
    if (!MainCamera()) {
        engine::Log::Error("场景中没有带 MainCamera 标签的相机。", this);
        return;
    }
    snappedTransactionArea = nullptr;
    pendingTransactionArea = nullptr;
    isDragging = true;
    CutFromBelow();
    BuildCarriedStack();
    originalZ = GetTransform().Position().z;
    Vec3 pointer = PointerWorld();
    Vec3 position = GetTransform().Position();
    // Keeps the grabbed point of the card under the pointer, so the card does not jump to centre
    // itself there.
    dragOffset = {position.x - pointer.x, position.y - pointer.y, 0.0f};
    for (const auto& ref : draggedCards) {
        CardDraggable* card = ref.Get();
        if (!card) {
            continue;
        }
        // The renderer list is refreshed first, because the saved orders are matched to renderers
        // by index.
        card->CollectRenderers();
        for (size_t i = 0; i < card->spriteRenderers.size(); ++i) {
            if (Renderer* r = card->spriteRenderers[i].Get()) {
                card->originalSortingOrders[i] = r->sortingOrder;
                r->sortingOrder += draggingSortingOrderOffset;
            }
        }
    }
    CardSelectionOutline::ShowForOtherCards(*this);
}

void CardDraggable::BuildCarriedStack() {
    EndCarriedStack(false);
    int steps = StepCap();
    for (CardDraggable* c = this; c && steps > 0; c = c->CardAbove(), --steps) {
        // Stops at a card already collected, so a ring in the links cannot list a card twice.
        if (std::find(draggedCards.begin(), draggedCards.end(), c) != draggedCards.end()) {
            break;
        }
        draggedCards.emplace_back(c);
        c->isCarried = true;
    }
    draggedCardRelativeOffsets.assign(draggedCards.size(), Vec3{});
    for (size_t i = 1; i < draggedCards.size(); ++i) {
        // Each offset is measured from the next card down, not from the grabbed card.
        // MoveFollowers and ConstrainCarriedTarget both rely on that chain.
        draggedCardRelativeOffsets[i] =
            draggedCards[i]->GetTransform().Position() - draggedCards[i - 1]->GetTransform().Position();
    }
}

void CardDraggable::ContinueDrag() {
    Vec3 pointer = PointerWorld();
    CardSnapArea* snap = snappedTransactionArea.Get();
    // An area that can no longer keep the stack is dropped. One that is still gliding it back
    // keeps control until the glide ends or another area accepts the stack.
    if (snap && !snap->CanKeepSnap(pointer.XY(), CarriedCards())) {
        snap = nullptr;
    }
    // A stack gliding back out of one area is taken up by the next area that would accept it.
    if (!snap || snap->IsReleasing()) {
        if (CardSnapArea* found = CardSnapArea::FindTarget(pointer.XY(), CarriedCards())) {
            snap = found;
        }
    }
    snappedTransactionArea = snap;
    Vec3 target =
        snap ? snap->GetSnappedPosition(GetTransform()) : ConstrainCarriedTarget(pointer + dragOffset);
    // Only x and y follow the target; the depth stays as it was at the start of the drag.
    GetTransform().SetPosition({target.x, target.y, originalZ});
    MoveFollowers(snap != nullptr);
    InvalidatePointerTargetCache();
}

// Returns a shared scratch list that the next call refills, so copy it to keep it. Entries may be
// null when a carried card is gone.
const std::vector<CardDraggable*>& CardDraggable::CarriedCards() {
    carriedScratch.clear();
    for (const auto& c : draggedCards) {
        carriedScratch.push_back(c.Get());
    }
    return carriedScratch;
}

Vec3 CardDraggable::ConstrainCarriedTarget(Vec3 target) {
    engine::Bounds area;
    if (!PlayAreaConstraint::TryGetAreaBounds(area)) {
        return target;
    }
    if (draggedCards.empty()) {
        return PlayAreaConstraint::ConstrainColliderTarget(Collider(), target);
    }
    Vec3 predicted = target;
    bool any = false;
    engine::Bounds carried;
    for (size_t i = 0; i < draggedCards.size(); ++i) {
        if (i > 0 && i < draggedCardRelativeOffsets.size()) {
            // Followers trail behind, so their bounds are taken where they will come to rest. With
            // the target at (5, 0) and an offset of (0, -0.5), the first follower is measured at
            // (5, -0.5) even if it is still at (1, 0). The offset is added before the collider
            // check, so a card without a usable collider still counts in the chain.
            predicted += draggedCardRelativeOffsets[i];
        }
        CardDraggable* card = draggedCards[i].Get();
        engine::BoxCollider2D* collider = card ? card->Collider() : nullptr;
        if (!collider || !collider->Enabled()) {
            continue;
        }
        engine::Bounds bounds = collider->GetBounds();
        bounds.center += predicted - card->GetTransform().Position();
        if (any) {
            carried.Encapsulate(bounds);
        } else {
            carried = bounds;
            any = true;
        }
    }
    if (!any) {
        return target;
    }
    // One shift is worked out for the joined bounds, so the stack is held inside as a whole and
    // keeps its shape.
    Vec2 shift = PlayAreaConstraint::GetBoundsCorrection(carried, area);
    return {target.x + shift.x, target.y + shift.y, target.z};
}

void CardDraggable::MoveFollowers(bool rigid) {
    if (draggedCards.size() < 2 || draggedCardRelativeOffsets.size() != draggedCards.size()) {
        return;
    }
    float dt = GetScene().GetTime().DeltaTime();
    float rate = std::max(firstFollowerSpeed, 0.01f);
    float multiplier = std::clamp(followerSpeedMultiplier, 0.1f, 1.0f);
    // Each follower chases the card before it, which has already moved this frame, and every link
    // is slower by the multiplier. With rate 20, multiplier 0.5 and a frame of 0.02 s, the first
    // covers 1 - e^-0.4, about 33% of its gap, and the second 1 - e^-0.2, about 18%.
    for (size_t i = 0; i + 1 < draggedCards.size(); ++i, rate *= multiplier) {
        CardDraggable* leader = draggedCards[i].Get();
        CardDraggable* follower = draggedCards[i + 1].Get();
        if (!leader || !follower) {
            continue;
        }
        Vec3 goal = leader->GetTransform().Position() + draggedCardRelativeOffsets[i + 1];
        if (rigid) {
            follower->GetTransform().SetPosition(goal);
            continue;
        }
        float t = std::clamp(1.0f - std::exp(-rate * dt), 0.0f, 1.0f);
        Vec3 from = follower->GetTransform().Position();
        follower->GetTransform().SetPosition(from + (goal - from) * t);
    }
}

// Does nothing when no drag is running, so callers need not check first. With a drop, the cards
// stay marked as carried and drawn on top until ResolveDrop; without one, their sorting and flags
// are put back at once.
void CardDraggable::FinishDrag(bool drop) {
    if (!isDragging) {
        return;
    }
    pendingTransactionArea = drop ? snappedTransactionArea : nullptr;
    snappedTransactionArea = nullptr;
    isDragging = false;
    CardSelectionOutline::HideAll();
    // Brings trailing followers to their exact offsets, so the stack is dropped in its proper
    // shape.
    MoveFollowers(true);
    if (drop) {
        SetPendingStackCheck(true);
        return;
    }
    RestoreSortingOrders(draggedCards);
    EndCarriedStack(false);
}

void CardDraggable::ResolveDrop() {
    // Takes a copy, because CarriedCards may be called again while the drop is being offered.
    std::vector<CardDraggable*> carried = CarriedCards();
    bool taken = CardDropReceivers::Offer(*this, carried);
    // Cleared only after the offer, so the area the stack was snapped to can still be read by a
    // receiver.
    pendingTransactionArea = nullptr;
    if (taken) {
        // A receiver may take only part of the stack: what is left rests below the line in its own order.
        RestoreSortingOrders(draggedCards);
        MoveCarriedBelowLine(carried);
        EndCarriedStack(false);
        return;
    }
    // The stack is moved below the line before a card to stack on is looked for, so overlaps are
    // measured where it will really lie.
    MoveCarriedBelowLine(carried);
    bool placed = TryStackOnPointerCard() || TryStackOnMostOverlappedCard();
    if (!placed) {
        // Must run before EndCarriedStack, which empties the list of cards it copies. A stack that
        // was placed needs no restore, since SnapOnTopOf has given it new sorting orders.
        BeginDelayedSortingRestore();
    }
    if (CardAudioManager* audio = CardAudioManager::Instance()) {
        placed ? audio->PlayHeap() : audio->PlayCardDown();
    }
    EndCarriedStack(placed);
}

void CardDraggable::MoveCarriedBelowLine(const std::vector<CardDraggable*>& carried) {
    CardDropBoundary* boundary = CardDropBoundary::Instance();
    if (boundary && boundary->MoveCardsBelowLine(carried)) {
        // Collider queries later in the same drop need the moved positions.
        engine::Physics2D::SyncTransforms();
        InvalidatePointerTargetCache();
    }
}

void CardDraggable::EndCarriedStack(bool snapVisuals) {
    for (const auto& c : draggedCards) {
        if (CardDraggable* card = c.Get()) {
            // All flags are cleared before the second loop snaps any visual, so no card of the
            // stack still counts as carried by then.
            card->isCarried = false;
        }
    }
    InvalidatePointerTargetCache();
    for (const auto& c : draggedCards) {
        CardDraggable* card = c.Get();
        if (snapVisuals && card && card->cardHover) {
            card->cardHover->SnapVisualToCurrentState();
        }
    }
    draggedCards.clear();
    draggedCardRelativeOffsets.clear();
}

void CardDraggable::SetPendingStackCheck(bool value) {
    // The counter moves only when the flag really changes, so clearing a flag that was not set, as
    // OnDisable may do, cannot skew it.
    if (pendingStackCheck != value) {
        pendingDropCount += value ? 1 : -1;
        pendingStackCheck = value;
    }
}

// ---- Stacking a drop ----

std::vector<CardDraggable*> CardDraggable::DropCandidates() {
    std::vector<CardDraggable*> candidates;
    std::unordered_set<CardDraggable*> seen;
    std::vector<CardDraggable*> listedNow = LiveCards();
    for (CardDraggable* listed : std::views::reverse(listedNow)) {
        CardDraggable* top = listed->TopCard();
        // All cards of a stack lead to the same top, so each stack is judged once.
        if (!seen.insert(top).second) {
            continue;
        }
        if (top == this || top->isCarried || ContainsCardAbove(top) || !CanStackOn(top) ||
            !listed->IsActiveAndEnabled()) {
            continue;
        }
        engine::BoxCollider2D* collider = top->Collider();
        // Each candidate has an enabled collider, which is why the two callers use Collider()
        // without a null check.
        if (collider && collider->Enabled()) {
            candidates.push_back(top);
        }
    }
    return candidates;
}

bool CardDraggable::TryStackOnPointerCard() {
    engine::Camera* camera = MainCamera();
    if (!camera) {
        return false;
    }
    Vec2 point = camera->ScreenToWorldPoint({CardPointer::Read(GetScene()).screenPosition, 0.0f}).XY();
    Candidate best;
    for (CardDraggable* top : DropCandidates()) {
        // Only the top card of a stack is tested, so a pointer over the visible edge of a lower
        // card does not count here.
        if (!top->Collider()->OverlapPoint(point)) {
            continue;
        }
        Candidate c = Candidate::Of(*top, *camera);
        if (c.Beats(best)) {
            best = c;
        }
    }
    if (!best.card) {
        return false;
    }
    SnapOnTopOf(best.card);
    return true;
}

bool CardDraggable::TryStackOnMostOverlappedCard() {
    engine::BoxCollider2D* own = Collider();
    if (!own || !own->Enabled()) {
        return false;
    }
    CardDraggable* deepest = nullptr;
    float deepestOverlap = 0.0f;
    for (CardDraggable* top : DropCandidates()) {
        engine::ColliderDistance2D d = engine::Physics2D::Distance(*own, *top->Collider());
        if (!d.isValid || !d.isOverlapped) {
            continue;
        }
        // The distance is negative when colliders overlap, so -0.3 becomes a depth of 0.3 and
        // beats 0.1. Only the grabbed card's collider is measured, and on a tie the candidate met
        // first, from the newest listed card, stays.
        float overlap = -d.distance;
        if (!deepest || overlap > deepestOverlap) {
            deepest = top;
            deepestOverlap = overlap;
        }
    }
    if (!deepest) {
        return false;
    }
    SnapOnTopOf(deepest);
    return true;
}

// Links this card to the top of the target's stack and moves it into place. The stacking rules are
// not checked here: the caller must have asked CanStackOn, which also rules out a target in this
// card's own stack.
void CardDraggable::SnapOnTopOf(CardDraggable* target) {
    CardDraggable* top = target ? target->TopCard() : nullptr;
    if (!top || top == this) {
        return;
    }
    CutFromBelow();
    stackedOn = top;
    top->stackedAbove = this;
    Vec3 position = GetTransform().Position();
    Vec3 goal{top->GetTransform().Position().XY() + stackedOffset,
              StackLayout::DepthInFront(*this, *top, MainCamera())};
    // One displacement is applied to every carried card, so the spacing is kept. With the top at
    // (2, 1), an offset of (0, -0.5) and this card at (2.3, 0.9), the goal is (2, 0.5) and each
    // card moves by (-0.3, -0.4). Outside a drag only this card moves, and the sorting orders are
    // left alone.
    Vec3 displacement = goal - position;
    std::vector<CardDraggable*> moved;
    for (const auto& c : draggedCards) {
        if (CardDraggable* card = c.Get()) {
            moved.push_back(card);
        }
    }
    if (draggedCards.empty()) {
        moved.push_back(this);
    }
    for (CardDraggable* card : moved) {
        card->GetTransform().Translate(displacement);
    }
    if (!draggedCards.empty()) {
        top->CollectRenderers();
        for (CardDraggable* card : moved) {
            card->CollectRenderers();
        }
        StackLayout::SortDirectlyAbove(StackLayout::RenderersOf(moved), StackLayout::RenderersOf({top}),
                                       stackedSortingOrderOffset);
    }
    // Runs after the link is made, because the excess exists only once both stacks are one.
    StackLimits::SplitStackOverflow(this);
    InvalidatePointerTargetCache();
}

// ---- Sorting ----

void CardDraggable::CollectRenderers() {
    std::vector<Renderer*> found = Owner().GetComponentsInChildren<Renderer>(true);
    // Saved orders survive a refresh while the number of renderers stays the same; otherwise they
    // start again at 0, so the two lists always match in length.
    if (found.size() != originalSortingOrders.size()) {
        originalSortingOrders.assign(found.size(), 0);
    }
    spriteRenderers.assign(found.begin(), found.end());
}

void CardDraggable::RestoreSortingOrders(const std::vector<Ref<CardDraggable>>& cards) {
    for (const auto& c : cards) {
        CardDraggable* card = c.Get();
        if (!card) {
            continue;
        }
        for (size_t i = 0; i < card->spriteRenderers.size() && i < card->originalSortingOrders.size(); ++i) {
            if (Renderer* r = card->spriteRenderers[i].Get()) {
                r->sortingOrder = card->originalSortingOrders[i];
            }
        }
    }
}

// Keeps a stack that found no place drawn on top while it still overlaps others, so it does not
// slip under them before they are separated.
void CardDraggable::BeginDelayedSortingRestore() {
    delayedSortingRestoreCards.clear();
    for (const auto& c : draggedCards) {
        if (c) {
            delayedSortingRestoreCards.push_back(c);
        }
    }
    waitingForSeparationSortingRestore = !delayedSortingRestoreCards.empty();
}

void CardDraggable::TryCompleteDelayedSortingRestore() {
    if (!waitingForSeparationSortingRestore) {
        return;
    }
    // Positions may have changed earlier in the frame, and the overlap test needs the colliders at
    // their new places.
    engine::Physics2D::SyncTransforms();
    if (!StackSeparation::StackOverlapsAnotherStack(BottomCard())) {
        RestoreDelayedSortingNow();
    }
}

void CardDraggable::RestoreDelayedSortingNow() {
    if (!waitingForSeparationSortingRestore && delayedSortingRestoreCards.empty()) {
        return;
    }
    RestoreSortingOrders(delayedSortingRestoreCards);
    delayedSortingRestoreCards.clear();
    waitingForSeparationSortingRestore = false;
    InvalidatePointerTargetCache();
}

// ---- Links ----

bool CardDraggable::TrySplitFromBelow() {
    CardDraggable* below = CardBelow();
    // Splits only when both cards name each other; otherwise nothing changes and the caller is
    // told so.
    if (!below || below->CardAbove() != this) {
        return false;
    }
    CutFromBelow();
    return true;
}

void CardDraggable::CutFromBelow() {
    // The lower card's link is cleared only if it still points here, so a card stacked there since
    // is not cut off. This card's own link is cleared either way, and a second call changes
    // nothing.
    if (CardDraggable* below = CardBelow(); below && below->CardAbove() == this) {
        below->stackedAbove = nullptr;
    }
    stackedOn = nullptr;
}

void CardDraggable::CutBothLinks() {
    CutFromBelow();
    // The cards above stay linked among themselves, and the lowest of them becomes the bottom of
    // its own stack.
    if (CardDraggable* above = CardAbove(); above && above->CardBelow() == this) {
        above->stackedOn = nullptr;
    }
    stackedAbove = nullptr;
}

}  // namespace game
