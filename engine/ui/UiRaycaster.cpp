/*
 * Hit-tests a screen point against the graphics in the order UiWalker visits them.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiWalker.h"

namespace engine {

const Graphic* UiRaycaster::Raycast(Scene& scene, Vec2 screenPoint) {
    const Graphic* top = nullptr;
    UiWalker::Walk(scene, [&](const UiElement& element) {
        if (element.graphic->raycastTarget && element.blocksRaycasts &&
            element.ScreenRect().Contains(screenPoint) &&
            (!element.clipped || element.clipRect.Contains(screenPoint))) {
            // Keeps overwriting instead of stopping, because later graphics are drawn on top.
            top = element.graphic;
        }
    });
    return top;
}

}  // namespace engine
