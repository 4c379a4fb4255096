#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "game/cards/StackRest.h"

namespace game {

class CardDraggable;

// Which of the separation's static roots are awake: a resting stack that lies exactly as it did when
// the pass last found it still, within the same bounds, sleeps, and the pass visits only awake stacks
// and the stacks they meet.
class StackSleep {
public:
    // Which roots are awake, and the bounds of every root: remembered for sleeping ones.
    static void WakeRoots(bool all);
    // Whether the pass of the frame before let roots sleep, and the scene listed every transform moved
    // since: a kept list of roots can then be woken by WakeMovedRoots.
    static bool FollowsRestingPass(engine::Scene& scene);
    // The same as WakeRoots for a kept list of roots right after a pass that let roots sleep: only roots
    // that were restless or have a card among the transforms moved since can have woken.
    static void WakeMovedRoots(engine::Scene& scene);
    // Roots that lay still through the pass of `frame` fall asleep.
    static void LetStillRootsSleep(engine::Scene& scene, int frame);

    // Flags per root, held in words: a byte written may alias anything, and the pair loop would read
    // the address of every list again after each.
    static inline std::vector<int> awake;                  // lay otherwise than when it fell asleep
    static inline std::vector<engine::Bounds> rootBounds;  // each root's bounds as the pass begins

private:
    static StackRest::Lie LieOf(CardDraggable& root);
    // Whether root `i` is awake, with its lie and bounds as the pass begins.
    static void WakeRoot(size_t i, bool all);

    static inline std::vector<StackRest::Lie> rootLies;  // as each root lay when the pass began
    // The frame of the scene's moved transforms in which the pass last let roots sleep.
    static inline std::uint64_t restFrame = 0;
    static inline std::vector<int> restlessRoots;  // visited by that pass and not asleep after it
    static inline std::vector<int> wakeCandidates;
    static inline std::vector<char> isWakeCandidate;
};

}  // namespace game
