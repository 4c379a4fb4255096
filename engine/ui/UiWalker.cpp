#include "engine/ui/UiWalker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentQuery.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {
void VisitObject(const GameObject& object, const Rect& rect, UiElement inherited,
                 const UiWalker::Visitor& visit) {
    if (const CanvasGroup* group = ActiveComponent<CanvasGroup>(object)) {
        inherited.alpha *= group->alpha;
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
    }
    if (const Button* button = ActiveComponent<Button>(object)) {
        inherited.button = button;
    }
    if (ActiveComponent<RectMask2D>(object)) {
        Rect screen = rect.Scaled(inherited.scale);
        inherited.clipRect = inherited.clipped ? inherited.clipRect.Intersection(screen) : screen;
        inherited.clipped = true;
    }
    inherited.rect = rect;
    const RectTransform* ownRect = object.GetComponent<RectTransform>();
    inherited.rotationDegrees = ownRect ? ownRect->Rotation() : 0.0f;
    inherited.pivot =
        ownRect ? rect.Min() + Vec2{rect.width * ownRect->Pivot().x, rect.height * ownRect->Pivot().y}
                : rect.Min();
    // Most objects draw nothing themselves: the remembered lookup spares them the walk over components.
    if (object.GetComponent<Graphic>()) {
        for (const auto& component : object.Components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (graphic && graphic->IsActiveAndEnabled()) {
                inherited.graphic = graphic;
                visit(inherited);
            }
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        const GameObject& childObject = child->Owner();
        const RectTransform* childRect = childObject.GetComponent<RectTransform>();
        if (childObject.ActiveSelf() && childRect) {
            VisitObject(childObject, childRect->RectIn(rect), inherited, visit);
        }
    }
}
}  // namespace

void UiWalker::Walk(Scene& scene, const Visitor& visit) {
    const std::vector<Canvas*>& roots = scene.Service<UiWorld>().RootCanvases();
    for (size_t i = 0; i < roots.size(); ++i) {
        const Canvas* canvas = roots[i];
        UiElement root;
        root.scale = canvas->ScaleFactor();
        VisitObject(canvas->Owner(), canvas->CanvasRect(), root, visit);
    }
}

}  // namespace engine
