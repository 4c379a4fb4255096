#pragma once

namespace engine {

class RectTransform;

// Runs the layout of a UI subtree.
class LayoutRebuilder {
public:
    // Lays out the subtree at `root` now: for widths and then heights (a text's height depends on its
    // width), sizes are worked out children first and then applied parents first, a content size fitter
    // before its object's layout group.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
