#pragma once

#include "engine/ui/LayoutNode.h"

namespace engine {

class RectTransform;

// Runs the layout of a UI subtree.
class LayoutRebuilder {
public:
    // Lays out the subtree at `root` now: for widths and then heights (a text's height depends on its
    // width), sizes are worked out children first and then applied parents first, a content size fitter
    // before its object's layout group.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // The subtree's layout components, found with one look at each object; valid while the scene's
    // structure version stays the same.
    static LayoutNode Gather(RectTransform& root);
    // Lays out a gathered subtree, as ForceRebuildLayoutImmediate does.
    static void Rebuild(LayoutNode& tree);
};

}  // namespace engine
