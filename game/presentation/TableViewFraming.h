#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Rect.h"

namespace game {

// Frames the table in the part of the screen the HUD panels leave free, so that no panel covers it,
// and makes that view the camera's movement area: zoomed all the way out the player sees the whole
// table beside the panels. Frames again whenever the screen or the UI's scale changes.
class TableViewFraming : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> table;
    engine::Ref<engine::BoxCollider2D> movementArea;
    std::vector<engine::Ref<engine::GameObject>> hudPanels;
    float margin = 0.25f;  // world units kept free round the table

    static void DeclareFields(engine::FieldList<TableViewFraming>& fields);

    // Before the save restores the camera, so that a saved view is kept inside the framed area.
    int ExecutionPriority() const override { return -1100; }

    // The screen rectangle (pixels from the bottom-left) the active panels leave for the table.
    engine::Rect FreeScreenRect() const;
    // Puts the camera on the framed view and the movement area round it.
    void Frame();

    // Cuts each panel off the screen along the side that leaves the most room for content of the given
    // aspect (width over height); the rectangles are in any one unit.
    static engine::Rect FreeRect(const engine::Rect& screen, const std::vector<engine::Rect>& panels,
                                 float contentAspect);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    int framedWidth = 0;
    int framedHeight = 0;
    float framedScale = 0.0f;
};

}  // namespace game
