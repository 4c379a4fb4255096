#pragma once

#include <cstdint>

namespace engine {

// Where something sorts: by sorting layer rank, then order, then depth (farther first), then creation
// order.
struct SortKey {
    int layerRank = 0;
    int order = 0;
    float depth = 0.0f;         // distance from the camera plane; farther draws first
    std::int64_t sequence = 0;  // creation order, the last tie-break

    // Whether this key draws before `other`; a strict total order, even for a NaN depth.
    bool DrawsBefore(const SortKey& other) const;
};

}  // namespace engine
