#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutNode.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiNode.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;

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
    // The root canvases' trees in drawing order, as the walk through the UI reads them; gathered again only
    // when the scene's structure or the root canvases changed.
    const std::vector<UiTree>& WalkTrees();
    // Lays out every root canvas' tree (layout groups and content size fitters), only when something the
    // layout reads changed since the last pass: the scene's structure (then the trees' layout components
    // are gathered again), a canvas' size in canvas units (the screen, the scaler, the player's UI scale)
    // or the text measure, or the layout was marked dirty.
    void RebuildLayouts();
    // Asks for the next RebuildLayouts to lay out again: a rectangle, a text's size or a layout setting
    // changed. The setters of those mark it themselves.
    void MarkLayoutDirty() { layoutDirty = true; }
    // How many times RebuildLayouts laid the canvases out (tests and benchmarks watch it).
    std::uint64_t LayoutPasses() const { return layoutPasses; }

    // The topmost raycast target under a screen point, as UiRaycaster finds it, raycast once per frame and
    // point: the event system and the game's own "is the pointer over the UI" share the answer.
    const Graphic* PointerHit(Vec2 screenPoint);
    // How many raycasts walked the UI (tests and benchmarks watch it).
    std::uint64_t Raycasts() const { return raycasts; }

private:
    struct Hit {
        Vec2 point;
        const Graphic* graphic = nullptr;
    };

    // Gathers the layout and walk trees of the root canvases again if the structure or the canvases
    // changed since they were gathered; true when it did.
    bool GatherTrees(const std::vector<Canvas*>& all);

    std::vector<Canvas*> roots;  // kept between calls to avoid reallocation
    std::vector<Canvas*> gatheredCanvases;
    std::vector<LayoutNode> canvasLayouts;  // one per gathered canvas that has a RectTransform
    std::vector<UiTree> walkTrees;          // one per gathered canvas
    std::uint64_t treesVersion = 0;
    std::vector<Rect> laidOutCanvasRects;  // each laid-out canvas' rectangle as the last pass saw it
    int laidOutMeasurerVersion = -1;
    bool layoutDirty = true;
    std::uint64_t layoutPasses = 0;
    std::vector<Hit> hits;  // this frame's raycasts
    int hitsFrame = -1;
    std::uint64_t raycasts = 0;
};

}  // namespace engine
