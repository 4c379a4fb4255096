#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class SortingGroup;

// Anything drawn with a sorting layer and an order inside it.
class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int SortingLayerRank() const;
    // The nearest enabled sorting group on this object or above it, or none. Looked up again only when
    // a group comes or goes, so a renderer moved under another group keeps the old one until then.
    SortingGroup* Group() const;

private:
    friend class DrawList;
    mutable Ref<SortingGroup> group;
    mutable std::uint64_t groupLookupVersion = std::numeric_limits<std::uint64_t>::max();
    // Where the last draw list built with this renderer placed it, and which build that was.
    mutable std::uint32_t drawPlace = 0;
    mutable std::uint64_t drawPlaceBuild = 0;
};

}  // namespace engine
