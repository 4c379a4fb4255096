#include "engine/render/SortKey.h"

#include <compare>

namespace engine {

// weak_order keeps the ordering strict even for a NaN depth, and a unique sequence makes it total.
bool SortKey::DrawsBefore(const SortKey& other) const {
    if (layerRank != other.layerRank) {
        return layerRank < other.layerRank;
    }
    if (order != other.order) {
        return order < other.order;
    }
    if (std::weak_ordering byDepth = std::weak_order(other.depth, depth); byDepth != 0) {
        return byDepth < 0;
    }
    return sequence < other.sequence;
}

}  // namespace engine
