#include "engine/render/Renderer.h"

#include "engine/render/SortingLayers.h"

namespace engine {

int Renderer::SortingLayerRank() const {
    return SortingLayers::Rank(sortingLayerName);
}

}  // namespace engine
