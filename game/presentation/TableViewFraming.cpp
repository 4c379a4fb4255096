/*
 * Finds the largest useful rectangle the HUD leaves free, then zooms and shifts the camera so that
 * the table with its margin fits and is centred there. FreeScreenRect gathers the active panels
 * and the table's aspect, FreeRect does the pure geometry, and Frame applies the result to the
 * camera and the movement area. Frame also stores the screen size and UI scale it worked with,
 * which LateUpdate compares to decide when to run it again.
 */
#include "game/presentation/TableViewFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace game {

namespace {

// How large content of the given aspect can be drawn inside the rectangle (its height at that size).
float FittedHeight(const engine::Rect& rect, float contentAspect) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) {
        return 0.0f;
    }
    // The height is limited directly or through the width: 1520 by 1080 with aspect 1.5 gives
    // min(1080, 1013.3) = 1013.3.
    return std::min(rect.height, rect.width / contentAspect);
}

}  // namespace

void TableViewFraming::DeclareFields(engine::FieldList<TableViewFraming>& fields) {
    fields.Add("table", &TableViewFraming::table)
        .Add("movementArea", &TableViewFraming::movementArea)
        .Add("hudPanels", &TableViewFraming::hudPanels)
        .Add("margin", &TableViewFraming::margin).AtLeast(0);
}

engine::Rect TableViewFraming::FreeRect(const engine::Rect& screen, const std::vector<engine::Rect>& panels,
                                        float contentAspect) {
    // Shrinks step by step, each panel cutting what the earlier ones left, so the order of the
    // panels can affect the result.
    engine::Rect free = screen;
    for (const engine::Rect& panel : panels) {
        if (!panel.Overlaps(free)) {
            continue;
        }
        // Each cut keeps the full extent along the other axis, so the four overlap. For a 1920 by
        // 1080 screen, a 400 by 600 panel in the bottom-left corner and aspect 1.5, the cut above
        // fits a height of 480 and the one to the right 1013.3, so the right one is kept. Cuts
        // beyond the free area's edge come out zero or negative and score 0.
        const engine::Rect cuts[] = {
            {free.x, free.y, free.width, panel.y - free.y},                  // below the panel
            {free.x, panel.YMax(), free.width, free.YMax() - panel.YMax()},  // above it
            {free.x, free.y, panel.x - free.x, free.height},                 // left of it
            {panel.XMax(), free.y, free.XMax() - panel.XMax(), free.height}, // right of it
        };
        const engine::Rect* best = std::ranges::max_element(cuts, {}, [&](const engine::Rect& cut) {
            return FittedHeight(cut, contentAspect);
        });
        free = *best;
        // If no cut has room, the chosen one may have a negative side; clamped to 0, it makes
        // Frame leave the camera alone.
        free.width = std::max(free.width, 0.0f);
        free.height = std::max(free.height, 0.0f);
    }
    return free;
}

engine::Rect TableViewFraming::FreeScreenRect() const {
    const engine::UiScreen& screen = GetScene().Service<engine::UiScreen>();
    std::vector<engine::Rect> panels;
    for (const engine::Ref<engine::GameObject>& panel : hudPanels) {
        const engine::RectTransform* rect = panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
        // Inactive panels cover nothing and take no space from the table.
        if (rect && panel->ActiveInHierarchy()) {
            panels.push_back(rect->ScreenRect());
        }
    }
    float aspect = 1.0f;
    if (const engine::SpriteRenderer* surface = table.Get()) {
        engine::Vec3 size = surface->GetBounds().Size();
        // The margin is added on both sides, as in Frame, so that the cut is chosen for the same
        // shape that is fitted later.
        aspect = (size.x + 2.0f * margin) / std::max(size.y + 2.0f * margin, 0.01f);
    }
    engine::Rect whole{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    return FreeRect(whole, panels, aspect);
}

void TableViewFraming::Frame() {
    engine::Camera* camera = engine::Camera::Main(GetScene());
    const engine::SpriteRenderer* surface = table.Get();
    const engine::UiScreen& screen = GetScene().Service<engine::UiScreen>();
    // Stored before the early return, so that a view that cannot be framed is not tried again
    // every frame until the screen changes.
    framedWidth = screen.width;
    framedHeight = screen.height;
    framedScale = screen.scale;
    engine::Rect free = FreeScreenRect();
    if (!camera || !surface || free.width <= 0.0f || free.height <= 0.0f) {
        return;
    }
    engine::Bounds bounds = surface->GetBounds();
    engine::Vec2 tableSize{bounds.Size().x + 2.0f * margin, bounds.Size().y + 2.0f * margin};
    // The tighter axis sets the zoom, so the whole table fits along the other one too.
    float pixelsPerUnit = std::min(free.width / tableSize.x, free.height / tableSize.y);
    float width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
    engine::Vec2 freeCentre{free.x + free.width * 0.5f, free.y + free.height * 0.5f};
    // The camera moves opposite to the free area's offset. A free centre 200 pixels right of the
    // screen's centre at 100 pixels per unit puts the camera 2 units left of the table, which then
    // appears 200 pixels to the right.
    engine::Vec3 centre{bounds.center.x - (freeCentre.x - width * 0.5f) / pixelsPerUnit,
                        bounds.center.y - (freeCentre.y - height * 0.5f) / pixelsPerUnit,
                        camera->GetTransform().Position().z};
    // The orthographic size is half the visible height: 1080 pixels at 100 per unit give 5.4.
    camera->orthographicSize = height / (2.0f * pixelsPerUnit);
    camera->GetTransform().SetPosition(centre);
    if (engine::BoxCollider2D* area = movementArea.Get()) {
        engine::Vec3 scale = area->GetTransform().LossyScale();
        engine::Transform& areaTransform = area->GetTransform();
        areaTransform.SetPosition({centre.x, centre.y, areaTransform.Position().z});
        // Clearing the offset makes the collider's centre coincide with the camera's.
        area->offset = {};
        // The collider's size is in local units, so the visible width and height are divided by
        // the world scale: 19.2 units at scale 2 become 9.6. The lower bound avoids dividing by
        // zero.
        area->size = {width / pixelsPerUnit / std::max(std::fabs(scale.x), 1e-4f),
                      height / pixelsPerUnit / std::max(std::fabs(scale.y), 1e-4f)};
    }
}

void TableViewFraming::Start() {
    Frame();
}

void TableViewFraming::LateUpdate() {
    const engine::UiScreen& screen = GetScene().Service<engine::UiScreen>();
    if (screen.width != framedWidth || screen.height != framedHeight || screen.scale != framedScale) {
        Frame();
    }
}

}  // namespace game
