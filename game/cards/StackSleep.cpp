/*
 * Decides which static stack roots a separation pass must treat as awake, by comparing each
 * stack's present lie and bounds with those stored in its StackRest. Before the pass, either every
 * root is checked or, right after a resting pass over a kept list, just the likely ones. After it,
 * the visited roots are measured again and the unmoved ones marked asleep. The per-root vectors
 * share the indices of StaticStackRoots, so that list must keep its order from waking to resting.
 */
#include "game/cards/StackSleep.h"

#include "engine/core/GameObject.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/StackSeparation.h"

namespace game {

StackRest::Lie StackSleep::LieOf(CardDraggable& root) {
    StackRest::Lie lie;
    int steps = CardDraggable::StepCap();
    // The step cap ends the walk even if the cards' links form a loop.
    for (CardDraggable* c = &root; c && steps > 0; c = c->CardAbove(), --steps) {
        ++lie.cards;
        lie.usableCards += StackSeparation::IsUsable(*c) ? 1 : 0;
        lie.positionSum += c->GetTransform().Position().XY();
        lie.top = c;
    }
    return lie;
}

void StackSleep::WakeRoots(bool all) {
    size_t count = StackSeparation::StaticStackRoots.size();
    rootLies.resize(count);
    rootBounds.resize(count);
    awake.assign(count, 1);
    for (size_t i = 0; i < count; ++i) {
        WakeRoot(i, all);
    }
}

bool StackSleep::FollowsRestingPass(engine::Scene& scene) {
    // With restFrame 7, a moved list of frame 8 qualifies; at frame 9 a frame's moves could be
    // missed.
    return scene.Moved().Complete() && scene.Moved().Frame() == restFrame + 1;
}

void StackSleep::WakeMovedRoots(engine::Scene& scene) {
    awake.assign(StackSeparation::StaticStackRoots.size(), 0);
    isWakeCandidate.assign(StackSeparation::StaticStackRoots.size(), 0);
    wakeCandidates.clear();
    auto consider = [](int i) {
        if (!isWakeCandidate[static_cast<size_t>(i)]) {
            isWakeCandidate[static_cast<size_t>(i)] = 1;
            wakeCandidates.push_back(i);
        }
    };
    // A restless root has its asleep flag cleared, so WakeRoot wakes it even if no card has moved
    // since.
    for (int i : restlessRoots) {
        consider(i);
    }
    const engine::MovedTransforms& moved = scene.Moved();
    for (const std::vector<engine::Transform*>* list : {&moved.PreviousFrame(), &moved.ThisFrame()}) {
        for (engine::Transform* transform : *list) {
            CardDraggable* card = transform ? transform->Owner().GetComponent<CardDraggable>() : nullptr;
            if (!card) {
                continue;
            }
            StackRest& rest = card->BottomCard()->Rest();
            // rootIndex is used just when it was assigned for the current collection; an older
            // index could name another stack.
            if (rest.listedInCollection == StackSeparation::rootCollection) {
                consider(rest.rootIndex);
            }
        }
    }
    // Every other root sleeps on as it lay: its lie and bounds stand as the last pass left them.
    for (int i : wakeCandidates) {
        WakeRoot(static_cast<size_t>(i), false);
    }
}

void StackSleep::WakeRoot(size_t i, bool all) {
    CardDraggable& root = *StackSeparation::StaticStackRoots[i];
    StackRest& rest = root.Rest();
    rootLies[i] = LieOf(root);
    StackSeparation::StackBounds(root, rootBounds[i]);
    // Bounds that changed with the cards in their places tell of a card turned or a collider grown.
    if (!all && rest.asleep && rest.lie == rootLies[i] && rest.bounds == rootBounds[i]) {
        awake[i] = 0;
    } else {
        awake[i] = 1;
        rest.asleep = false;
    }
}

void StackSleep::LetStillRootsSleep(engine::Scene& scene, int frame) {
    const std::vector<CardDraggable*>& roots = StackSeparation::StaticStackRoots;
    restlessRoots.clear();
    for (size_t i = 0; i < roots.size(); ++i) {
        // An unvisited root keeps its stored rest, so a sleeper that nothing met stays asleep.
        if (!StackSeparation::visited[i]) {
            continue;
        }
        StackRest& rest = roots[i]->Rest();
        rest.visitedInFrame = frame;
        // Compares the lie after the pass with the one taken before it, so a stack the pass itself
        // shifted stays restless.
        rest.asleep = LieOf(*roots[i]) == rootLies[i];
        rest.lie = rootLies[i];
        rest.bounds = rootBounds[i];
        if (!rest.asleep) {
            restlessRoots.push_back(static_cast<int>(i));
        }
    }
    restFrame = scene.Moved().Frame();
}

}  // namespace game
