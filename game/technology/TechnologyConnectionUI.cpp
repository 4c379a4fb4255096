/*
 * Draws the line between two technology nodes as a stretched, rotated image. Colour and geometry
 * are updated separately: Refresh picks the colour from the manager's answer, while Place runs
 * every LateUpdate to follow the nodes. Finding the image and rectangle comes before both, since
 * each does little without them.
 */
#include "game/technology/TechnologyConnectionUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/technology/TechnologyManager.h"
#include "game/technology/TechnologyNodeUI.h"

namespace game {

void TechnologyConnectionUI::DeclareFields(engine::FieldList<TechnologyConnectionUI>& fields) {
    fields.Add("fromNode", &TechnologyConnectionUI::fromNode)
        .Add("toNode", &TechnologyConnectionUI::toNode)
        .Add("lineImage", &TechnologyConnectionUI::lineImage)
        .Add("lineRect", &TechnologyConnectionUI::lineRect)
        .Add("lineThickness", &TechnologyConnectionUI::lineThickness).AtLeast(0)
        .Add("lockedColor", &TechnologyConnectionUI::lockedColor)
        .Add("unlockedColor", &TechnologyConnectionUI::unlockedColor);
}

void TechnologyConnectionUI::Awake() {
    SetUp();
}

void TechnologyConnectionUI::OnEnable() {
    // A manager already given through Bind is kept; the scene is searched only when there is none.
    if (!manager) {
        manager = GetScene().FindObjectOfType<TechnologyManager>();
    }
    SetUp();
    Refresh();
}

void TechnologyConnectionUI::LateUpdate() {
    Place();
}

void TechnologyConnectionUI::Bind(TechnologyManager* owner) {
    manager = owner;
    SetUp();
    Refresh();
}

// Can run repeatedly: authored references are kept, and only empty ones are filled from this
// object. The pivot at the middle of the left edge makes the line grow and turn from its starting
// node, and the central anchors make its position an offset from the parent's centre.
void TechnologyConnectionUI::SetUp() {
    if (!lineImage) {
        lineImage = Owner().GetComponent<engine::Image>();
    }
    if (!lineRect) {
        lineRect = Owner().GetComponent<engine::RectTransform>();
    }
    if (engine::Image* image = lineImage.Get()) {
        image->raycastTarget = false;
    }
    if (engine::RectTransform* rect = lineRect.Get()) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetPivot({0.0f, 0.5f});
    }
    Place();
}

// Without a manager, either node or either definition, the locked colour is used. Nothing here
// polls, so a change in technology state shows only after another call.
void TechnologyConnectionUI::Refresh() {
    engine::Image* image = lineImage.Get();
    if (!image) {
        return;
    }
    const TechnologyManager* owner = manager.Get();
    const TechnologyNodeUI* from = fromNode.Get();
    const TechnologyNodeUI* to = toNode.Get();
    bool unlocked = owner && from && to && from->Definition() && to->Definition() &&
                    owner->IsConnectionSatisfied(from->Definition(), to->Definition());
    image->color = unlocked ? unlockedColor : lockedColor;
}

void TechnologyConnectionUI::SetNodes(TechnologyNodeUI* newFromNode, TechnologyNodeUI* newToNode) {
    fromNode = newFromNode;
    toNode = newToNode;
    Refresh();
    Place();
}

void TechnologyConnectionUI::Place() {
    engine::RectTransform* rect = lineRect.Get();
    const TechnologyNodeUI* from = fromNode.Get();
    const TechnologyNodeUI* to = toNode.Get();
    const engine::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    const engine::RectTransform* fromRect =
        from ? from->Owner().GetComponent<engine::RectTransform>() : nullptr;
    const engine::RectTransform* toRect = to ? to->Owner().GetComponent<engine::RectTransform>() : nullptr;
    if (engine::Image* image = lineImage.Get()) {
        // A node not shown yet (its machine is still to come) takes its lines with it.
        image->SetEnabled(fromRect && toRect && from->Owner().ActiveSelf() && to->Owner().ActiveSelf());
    }
    if (!parent || !fromRect || !toRect) {
        return;
    }
    // Finds the point within a node's rectangle that its pivot marks; the line runs between these
    // points, which need not be the centres.
    auto pivotPoint = [](const engine::RectTransform& node) {
        engine::Rect r = node.GetRect();
        return r.Min() + engine::Vec2{r.width * node.Pivot().x, r.height * node.Pivot().y};
    };
    engine::Rect parentRect = parent->GetRect();
    engine::Vec2 parentCenter = parentRect.Min() + parentRect.Size() * 0.5f;
    engine::Vec2 start = pivotPoint(*fromRect);
    engine::Vec2 direction = pivotPoint(*toRect) - start;
    rect->SetAnchoredPosition(start - parentCenter);
    // A direction of (30, 40) gives a length of 50 and a rotation of about 53.1 degrees. atan2
    // keeps the quadrant and copes with vertical lines, where dividing y by x would fail.
    rect->SetSizeDelta({direction.Magnitude(), lineThickness});
    rect->SetRotation(std::atan2(direction.y, direction.x) * 180.0f / 3.14159265358979f);
}

}  // namespace game
