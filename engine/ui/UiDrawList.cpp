/*
 * Turns the laid-out UI into a flat list of draw items. UiWalker supplies each graphic with its
 * inherited state, the shared fields are filled in here, and the graphic's own Describe adds what
 * is particular to its kind.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWalker.h"
#include "engine/ui/UiWorld.h"

namespace engine {

std::vector<UiDrawItem> UiDrawList::Build(Scene& scene) {
    UiWorld& world = scene.Service<UiWorld>();
    // Handlers run before the layout pass, so what they change is laid out in this same frame.
    world.willRenderCanvases.Invoke();
    world.RebuildLayouts();
    std::vector<UiDrawItem> items;
    UiWalker::Walk(scene, [&](const UiElement& element) {
        const Graphic& graphic = *element.graphic;
        Rect screenRect = element.ScreenRect();
        Color color = graphic.DrawColor(element.alpha);
        if (color.a <= 0.0f || (element.clipped && !element.clipRect.Overlaps(screenRect))) {
            return;
        }
        UiDrawItem& item = items.emplace_back();
        item.objectId = graphic.Owner().InstanceId();
        item.objectName = graphic.Owner().Name();
        item.interactable = element.button && element.button->IsInteractable();
        item.raycastTarget = graphic.raycastTarget && element.blocksRaycasts;
        item.screenRect = screenRect;
        item.clipped = element.clipped;
        item.clipRect = element.clipRect;
        item.color = color;
        item.rotationDegrees = element.rotationDegrees;
        // The pivot arrives in canvas units: (100, 50) at scale 2 becomes (200, 100) pixels.
        item.rotationPivot = element.pivot * element.scale;
        graphic.Describe(item, element.rect, element.scale);
    });
    return items;
}

}  // namespace engine
