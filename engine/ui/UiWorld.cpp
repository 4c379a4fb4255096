#include "engine/ui/UiWorld.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<Canvas*> UiWorld::RootCanvases() const {
    std::vector<Canvas*> roots;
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
    for (Canvas* canvas : RootCanvases()) {
        if (RectTransform* rect = canvas->Owner().GetComponent<RectTransform>()) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    }
}

}  // namespace engine
