/*
 * Cuts stacks that hold too many cards into chunks, and shifts stacks under the drop line. Both
 * passes walk the shared root list by index and read a flag at the same place in a second list, so
 * the roots, then the awake and visited flags, must be filled beforehand. Transforms are synced
 * before bounds are measured, so that the colliders follow cards already moved.
 */
#include "game/cards/StackLimits.h"

#include <algorithm>

#include "engine/physics/Physics2D.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardDropBoundary.h"
#include "game/cards/PlayAreaConstraint.h"
#include "game/cards/StackSeparation.h"
#include "game/cards/StackSleep.h"

namespace game {

using engine::Bounds;
using engine::Vec2;
using engine::Vec3;

bool StackLimits::SplitOversizedRoots() {
    bool split = false;
    for (size_t i = 0; i < StackSeparation::StaticStackRoots.size(); ++i) {
        // The call stands before `|| split`, so a stack is still split after an earlier one has
        // set the flag.
        split = (StackSleep::awake[i] && SplitStackOverflow(StackSeparation::StaticStackRoots[i])) || split;
    }
    return split;
}

bool StackLimits::SplitStackOverflow(CardDraggable* cardInStack) {
    if (!cardInStack) {
        return false;
    }
    // One budget for the whole walk, so that even links forming a loop come to an end.
    int steps = CardDraggable::StepCap();
    bool split = false;
    CardDraggable* chunkBottom = cardInStack->BottomCard();
    while (chunkBottom && steps > 0) {
        CardDraggable* last = chunkBottom;
        int count = 1;
        // With a limit of 5, a stack of 12 is cut above cards 5 and 10, leaving 5, 5 and 2; the
        // last chunk falls short of the limit and ends the loop.
        while (count < CardDraggable::MaximumCardsPerStack && last->CardAbove() && steps > 0) {
            last = last->CardAbove();
            ++count;
            --steps;
        }
        CardDraggable* next = last->CardAbove();
        if (count < CardDraggable::MaximumCardsPerStack || !next || next->CardBelow() != last ||
            !next->TrySplitFromBelow()) {
            break;
        }
        PositionSplitStack(*chunkBottom, *next);
        split = true;
        chunkBottom = next;
        --steps;
    }
    if (split) {
        engine::Physics2D::SyncTransforms();
        CardDraggable::InvalidatePointerTargetCache();
    }
    return split;
}

void StackLimits::PositionSplitStack(CardDraggable& referenceRoot, CardDraggable& splitRoot) {
    engine::Physics2D::SyncTransforms();
    float dy = referenceRoot.GetTransform().Position().y - splitRoot.GetTransform().Position().y;
    Vec2 shift{0.0f, dy};
    Bounds reference, split;
    if (StackSeparation::StackBounds(referenceRoot, reference) &&
        StackSeparation::StackBounds(splitRoot, split)) {
        float gap = CardDraggable::SplitStackGap;
        // With the reference spanning x 0 to 2, the split stack the same and a gap of 0.5, right
        // is 2.5 and left is -2.5.
        float right = (reference.Max().x + gap) - split.Min().x;
        float left = (reference.Min().x - gap) - split.Max().x;
        shift.x = right;
        Bounds area;
        if (PlayAreaConstraint::TryGetAreaBounds(area)) {
            auto fits = [&](float dx) {
                return split.Min().x + dx >= area.Min().x && split.Max().x + dx <= area.Max().x;
            };
            // Right wins when it fits or when neither side does; the correction is then measured
            // from the shifted bounds.
            shift.x = fits(right) ? right : (fits(left) ? left : right);
            Bounds moved = split;
            moved.center += Vec3{shift.x, dy, 0.0f};
            shift += PlayAreaConstraint::GetBoundsCorrection(moved, area);
        }
    } else if (engine::BoxCollider2D* collider = referenceRoot.Collider()) {
        // No bounds for one of the stacks: step aside by the bottom card's width, at least 1, plus
        // the gap.
        shift.x = std::max(2.0f * collider->GetBounds().extents.x, 1.0f) + CardDraggable::SplitStackGap;
    } else {
        shift.x = 1.0f + CardDraggable::SplitStackGap;
    }
    StackSeparation::TranslateStack(splitRoot, shift);
    Vec3 bottom = splitRoot.GetTransform().Position();
    splitRoot.GetTransform().SetPosition({bottom.x, bottom.y, referenceRoot.GetTransform().Position().z});
    splitRoot.RebuildStackAbove();
}

bool StackLimits::MoveStaticStacksBelowLine() {
    CardDropBoundary* boundary = CardDropBoundary::Instance();
    if (!boundary || !boundary->IsActiveAndEnabled()) {
        return false;
    }
    engine::Physics2D::SyncTransforms();
    bool moved = false;
    for (size_t i = 0; i < StackSeparation::StaticStackRoots.size(); ++i) {
        moved = (StackSeparation::visited[i] && MoveStackBelowLine(*StackSeparation::StaticStackRoots[i])) ||
                moved;
    }
    if (moved) {
        engine::Physics2D::SyncTransforms();
    }
    return moved;
}

bool StackLimits::MoveStackBelowLine(CardDraggable& root) {
    CardDraggable* bottom = root.BottomCard();
    // The instance is used unchecked, since the caller has already found it present and enabled.
    return !bottom->IsStackBeingCarried() &&
           CardDropBoundary::Instance()->MoveCardsBelowLine(StackSeparation::StackFrom(*bottom, stackCards));
}

}  // namespace game
