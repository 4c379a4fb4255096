#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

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

    // Enabled root canvases in drawing order: ascending sortingOrder, ties in creation order.
    std::vector<Canvas*> RootCanvases() const;
    // Lays out every root canvas' tree (layout groups and content size fitters).
    void RebuildLayouts();
};

}  // namespace engine
