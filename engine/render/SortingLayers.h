#pragma once

#include <string>
#include <vector>

namespace engine {

// The sorting layers in drawing order; "Default" is always present.
class SortingLayers {
public:
    // Replaces the layer list (content decides it); "Default" is added first when missing and a
    // repeated name keeps its first place.
    static void Define(const std::vector<std::string>& namesInOrder);
    // Rank of a layer for sorting; an unknown name ranks as "Default".
    static int Rank(const std::string& name);
    // The layer names in drawing order.
    static const std::vector<std::string>& Names();
};

}  // namespace engine
