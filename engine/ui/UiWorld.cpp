#include "engine/ui/UiWorld.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const std::vector<Canvas*>& UiWorld::RootCanvases() {
    roots.clear();
    for (Canvas* canvas : canvases) {
        if (canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->InstanceId() < b->InstanceId();
    });
    return roots;
}

void UiWorld::RebuildLayouts() {
    const std::vector<Canvas*>& all = RootCanvases();
    if (all.empty()) {
        return;
    }
    std::uint64_t version = all.front()->GetScene().StructureVersion();
    if (version != layoutsVersion || all != laidOutCanvases) {
        layoutsVersion = version;
        laidOutCanvases = all;
        canvasLayouts.clear();
        for (Canvas* canvas : all) {
            if (RectTransform* rect = canvas->Owner().GetComponent<RectTransform>()) {
                canvasLayouts.push_back(LayoutRebuilder::Gather(*rect));
            }
        }
    }
    for (LayoutNode& tree : canvasLayouts) {
        LayoutRebuilder::Rebuild(tree);
    }
}

}  // namespace engine
