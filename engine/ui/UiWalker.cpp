/*
 * Walks the gathered UI trees and hands each graphic to a visitor together with the state its
 * ancestors pass down. Rectangles are resolved from parent to child on the way, starting at the
 * canvas' own rectangle.
 */
#include "engine/ui/UiWalker.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiWorld.h"

namespace engine {

namespace {
// The inherited state is taken by value, so a node's changes reach its descendants but not its
// siblings.
void VisitNode(const UiNode& node, const Rect& rect, UiElement inherited, const UiWalker::Visitor& visit) {
    if (const CanvasGroup* group = node.group) {
        inherited.alpha *= group->alpha;
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
    }
    if (node.button) {
        inherited.button = node.button;
    }
    if (node.masks) {
        Rect screen = rect.Scaled(inherited.scale);
        // Nested masks narrow the clip to their overlap. This runs before the visits, so a mask
        // clips its own object's graphics too.
        inherited.clipRect = inherited.clipped ? inherited.clipRect.Intersection(screen) : screen;
        inherited.clipped = true;
    }
    inherited.rect = rect;
    const RectTransform* ownRect = node.rect;
    inherited.rotationDegrees = ownRect ? ownRect->Rotation() : 0.0f;
    // A rectangle at (100, 50) sized 200 by 40 with pivot (0.5, 0.5) turns about (200, 70).
    inherited.pivot =
        ownRect ? rect.Min() + Vec2{rect.width * ownRect->Pivot().x, rect.height * ownRect->Pivot().y}
                : rect.Min();
    for (const Graphic* graphic : node.graphics) {
        inherited.graphic = graphic;
        visit(inherited);
    }
    for (const UiNode& child : node.children) {
        VisitNode(child, child.rect->RectIn(rect), inherited, visit);
    }
}
}  // namespace

void UiWalker::Walk(Scene& scene, const Visitor& visit) {
    const std::vector<UiTree>& trees = scene.Service<UiWorld>().WalkTrees();
    for (const UiTree& tree : trees) {
        UiElement root;
        root.scale = tree.canvas->ScaleFactor();
        VisitNode(tree.root, tree.canvas->CanvasRect(), root, visit);
    }
}

}  // namespace engine
