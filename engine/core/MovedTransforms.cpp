/*
 * Keeps two lists of moved transforms, and in each listed transform its index into each list (-1
 * when not listed), so that a duplicate is refused and a destroyed transform taken out without a
 * search. BeginFrame has to run ahead of a frame's Note calls, since it turns their list into the
 * previous one.
 */
#include "engine/core/MovedTransforms.h"

#include "engine/core/Transform.h"

namespace engine {

void MovedTransforms::BeginFrame() {
    for (Transform* t : previous) {
        if (t) {
            t->previousMovedSlot = -1;
        }
    }
    // The outgoing list had its slots reset above, while it could still be reached; clear() now
    // discards it.
    previous.swap(current);
    current.clear();
    previousGivenUp = currentGivenUp;
    currentGivenUp = false;
    for (Transform* t : previous) {
        if (t) {
            t->previousMovedSlot = t->movedSlot;
            t->movedSlot = -1;
        }
    }
    ++frame;
}

void MovedTransforms::Note(Transform& transform) {
    // Whatever was under a listed transform when it was listed was listed with it, and what came
    // under it since was listed on arrival.
    if (currentGivenUp || transform.movedSlot >= 0) {
        return;
    }
    if (current.size() >= limit) {
        GiveUp();
        return;
    }
    transform.movedSlot = static_cast<int>(current.size());
    current.push_back(&transform);
    for (Transform* child : transform.Children()) {
        Note(*child);
    }
}

void MovedTransforms::GiveUp() {
    for (Transform* t : current) {
        if (t) {
            t->movedSlot = -1;
        }
    }
    current.clear();
    currentGivenUp = true;
}

void MovedTransforms::Forget(Transform& transform) {
    if (transform.movedSlot >= 0) {
        // Nulled and not erased: erasing would shift later transforms away from their stored
        // slots.
        current[static_cast<size_t>(transform.movedSlot)] = nullptr;
        transform.movedSlot = -1;
    }
    if (transform.previousMovedSlot >= 0) {
        previous[static_cast<size_t>(transform.previousMovedSlot)] = nullptr;
        transform.previousMovedSlot = -1;
    }
}

}  // namespace engine
