#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Transform;

// The transforms of a scene whose world placement changed in this frame and in the frame before, each
// listed at most once per frame (a transform is listed with everything under it). A pass that runs
// once a frame and reads both lists sees every change since its previous run without visiting what
// lay still; one that missed a frame (Frame() is not one more than at its last run), or finds a list
// given up (Complete() false), looks at everything.
class MovedTransforms {
public:
    // This frame's list becomes the previous one and a new one begins.
    void BeginFrame();
    // Lists the transform and its descendants in this frame's list, those not listed yet.
    void Note(Transform& transform);
    // A transform being destroyed leaves both lists: its places read as null.
    void Forget(Transform& transform);
    // A frame in which more than `transforms` move gives its list up and lists nothing more: a pass
    // would then read more than looking at everything costs it, and listing would cost each move.
    void SetLimit(size_t transforms) { limit = transforms; }
    // Whether both lists hold every change since the previous frame began: neither was given up.
    bool Complete() const { return !currentGivenUp && !previousGivenUp; }

    const std::vector<Transform*>& ThisFrame() const { return current; }
    const std::vector<Transform*>& PreviousFrame() const { return previous; }
    // How many frames have begun.
    std::uint64_t Frame() const { return frame; }

private:
    // Empties this frame's list for good.
    void GiveUp();

    std::vector<Transform*> current;
    std::vector<Transform*> previous;
    std::uint64_t frame = 0;
    size_t limit = std::numeric_limits<size_t>::max();
    bool currentGivenUp = false;
    bool previousGivenUp = false;
};

}  // namespace engine
