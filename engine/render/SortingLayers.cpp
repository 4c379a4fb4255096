/*
 * Keeps one program-wide list of layer names, where a name's index is its rank; Define replaces
 * the list and raises the version, which tells renderers to look up their cached ranks again.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {
const std::string DefaultLayer = "Default";

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{DefaultLayer};
    return layers;
}

int IndexOf(const std::string& name) {
    const std::vector<std::string>& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}
}  // namespace

void SortingLayers::Define(const std::vector<std::string>& namesInOrder) {
    ++version;
    std::vector<std::string>& layers = Layers();
    layers.clear();
    // Defining Back, Front, Back gives Default 0, Back 1, Front 2; a list that names Default
    // itself keeps it where it stands.
    if (std::find(namesInOrder.begin(), namesInOrder.end(), DefaultLayer) == namesInOrder.end()) {
        layers.push_back(DefaultLayer);
    }
    for (const std::string& name : namesInOrder) {
        if (IndexOf(name) < 0) {
            layers.push_back(name);
        }
    }
}

int SortingLayers::Rank(const std::string& name) {
    int index = IndexOf(name);
    // Define keeps Default in the list, so the fallback finds an index.
    return index >= 0 ? index : IndexOf(DefaultLayer);
}

const std::vector<std::string>& SortingLayers::Names() {
    return Layers();
}

}  // namespace engine
