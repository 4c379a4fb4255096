/*
 * Decides when the UI's trees are gathered, laid out and raycast, so that unchanged frames repeat
 * little work. RebuildLayouts and WalkTrees both start from RootCanvases and share GatherTrees,
 * which refreshes the layout and walk trees together. WalkTrees lays nothing out, so a reader sees
 * the rectangles as the last pass left them. PointerHit reaches the same trees through UiRaycaster
 * and remembers its answers for the frame.
 */
#include "engine/ui/UiWorld.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

const std::vector<Canvas*>& UiWorld::RootCanvases() {
    roots.clear();
    for (Canvas* canvas : canvases) {
        if (canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    // The InstanceId tie-break gives equal orders a fixed sequence, which std::sort alone does not
    // promise. Orders 0, 1, 0 with ids 5, 3, 7 come out as ids 5, 7, 3.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->InstanceId() < b->InstanceId();
    });
    return roots;
}

void UiWorld::RebuildLayouts() {
    const std::vector<Canvas*>& all = RootCanvases();
    // Leaves layoutDirty as it is, so a pending request waits until there is a root canvas.
    if (all.empty()) {
        return;
    }
    Scene& scene = all.front()->GetScene();
    if (GatherTrees(all)) {
        layoutDirty = true;
    }
    laidOutCanvasRects.resize(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        Rect rect = all[i]->CanvasRect();
        // Rectangles are compared by position in the drawing order.
        if (rect != laidOutCanvasRects[i]) {
            laidOutCanvasRects[i] = rect;
            layoutDirty = true;
        }
    }
    int measurerVersion = scene.Service<TextMeasurer>().Version();
    if (measurerVersion != laidOutMeasurerVersion) {
        laidOutMeasurerVersion = measurerVersion;
        layoutDirty = true;
    }
    if (!layoutDirty) {
        return;
    }
    // One pass leaves the layout as one from scratch would: what the pass itself sets marks nothing.
    for (LayoutNode& tree : canvasLayouts) {
        LayoutRebuilder::Rebuild(tree);
    }
    // Cleared after the pass, so a mark set while it runs does not cause another one.
    layoutDirty = false;
    ++layoutPasses;
}

const std::vector<UiTree>& UiWorld::WalkTrees() {
    GatherTrees(RootCanvases());
    return walkTrees;
}

bool UiWorld::GatherTrees(const std::vector<Canvas*>& all) {
    std::uint64_t version = all.empty() ? 0 : all.front()->GetScene().StructureVersion();
    // The canvas lists are compared in order, so a mere change of drawing order gathers the trees
    // again as well.
    if (version == treesVersion && all == gatheredCanvases) {
        return false;
    }
    treesVersion = version;
    gatheredCanvases = all;
    canvasLayouts.clear();
    walkTrees.clear();
    for (Canvas* canvas : all) {
        // A canvas without a RectTransform gets a walk tree but no layout tree, so indices into
        // the two lists may not match.
        if (RectTransform* rect = canvas->Owner().GetComponent<RectTransform>()) {
            canvasLayouts.push_back(LayoutRebuilder::Gather(*rect));
        }
        walkTrees.push_back({canvas, UiNode::Gather(canvas->Owner())});
    }
    return true;
}

const Graphic* UiWorld::PointerHit(Vec2 screenPoint) {
    if (canvases.empty()) {
        return nullptr;
    }
    Scene& scene = canvases.front()->GetScene();
    int frame = scene.GetTime().FrameCount();
    if (frame != hitsFrame) {
        hitsFrame = frame;
        hits.clear();
    }
    for (const Hit& hit : hits) {
        // The point must match exactly; a remembered miss returns its null without another
        // raycast.
        if (hit.point == screenPoint) {
            return hit.graphic;
        }
    }
    ++raycasts;
    return hits.emplace_back(screenPoint, UiRaycaster::Raycast(scene, screenPoint)).graphic;
}

void MarkLayoutDirty(Component& component) {
    // Before it is attached, attaching it changes the scene's structure, which lays the UI out again.
    if (component.Attached()) {
        component.GetScene().Service<UiWorld>().MarkLayoutDirty();
    }
}

}  // namespace engine
