#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// Anything drawn with a sorting layer and an order inside it.
class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int SortingLayerRank() const;
};

}  // namespace engine
