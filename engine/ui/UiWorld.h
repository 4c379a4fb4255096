#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutNode.h"

namespace engine {

class Canvas;
class EventSystem;

// The scene's enabled canvases and event systems (they register themselves), and the once-a-frame
// layout pass that runs before events are routed and before the UI is drawn.
class UiWorld : public SceneService {
public:
    std::vector<Canvas*> canvases;
    std::vector<EventSystem*> eventSystems;
    // Raised when the UI is about to be drawn, before the layout pass that precedes drawing.
    Event<> willRenderCanvases;

    // Enabled root canvases in drawing order: ascending sortingOrder, ties in creation order. The list is
    // refilled by every call (walk it by index: a callback may ask again).
    const std::vector<Canvas*>& RootCanvases();
    // Lays out every root canvas' tree (layout groups and content size fitters). The trees' layout
    // components are gathered again only when the scene's structure changed.
    void RebuildLayouts();

private:
    std::vector<Canvas*> roots;  // kept between calls to avoid reallocation
    std::vector<Canvas*> laidOutCanvases;
    std::vector<LayoutNode> canvasLayouts;  // one per laid-out canvas that has a RectTransform
    std::uint64_t layoutsVersion = 0;
};

}  // namespace engine
