#pragma once

#include <cstdint>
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
    // Counts the definitions: the same number means the same layers.
    static std::uint64_t Version() { return version; }

private:
    static inline std::uint64_t version = 0;
};

}  // namespace engine
