#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/QuadSetRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cards/DashPattern.h"

namespace game {

// A thin dashed rectangle round a collider whose dashes run slowly round it, marking a place a
// carried stack may be dropped. Each kind of target decides when it shows; this draws it.
class DashedOutline : public engine::Component {
public:
    engine::Ref<engine::BoxCollider2D> targetCollider;
    engine::Ref<engine::SpriteRenderer> referenceRenderer;
    engine::Color color{0.18431373f, 0.43137255f, 0.4509804f, 1.0f};  // #2F6E73
    float dashLength = 0.05f;
    float gapLength = 0.35f;
    float thickness = 0.015f;
    float padding = 0.03f;
    float rotationSpeed = 0.5f;
    int sortingOrderOffset = 20;

    template <typename T>
    static void DeclareOutlineFields(engine::FieldList<T>& fields) {
        fields.Add("targetCollider", &DashedOutline::targetCollider)
            .Add("referenceRenderer", &DashedOutline::referenceRenderer)
            .Add("color", &DashedOutline::color)
            .Add("dashLength", &DashedOutline::dashLength).AtLeast(0.01)
            .Add("gapLength", &DashedOutline::gapLength).AtLeast(0.01)
            .Add("thickness", &DashedOutline::thickness).AtLeast(0.001)
            .Add("padding", &DashedOutline::padding).AtLeast(0)
            .Add("rotationSpeed", &DashedOutline::rotationSpeed).AtLeast(0)
            .Add("sortingOrderOffset", &DashedOutline::sortingOrderOffset);
    }

    bool IsVisible() const { return isVisible; }
    float Phase() const { return phase; }
    // The dash pieces drawn this frame.
    const std::vector<DashPlacement>& Placements() const { return placements; }
    // The child object that draws the dashes.
    engine::GameObject* OutlineRoot() const { return outlineRoot.Get(); }
    // Shows or hides the outline; showing starts the pattern again from phase 0.
    void SetVisible(bool visible);

    // The name of the child holding the dashes, which also tells the kinds of outline apart.
    virtual const char* OutlineObjectName() const = 0;

protected:
    void Awake() override;
    void OnDisable() override;
    // Moves the pattern on and draws it, while shown.
    void DrawIfVisible();

private:
    // The child holding the dashes, made on first use (a template's leftover child is reused, emptied).
    void EnsureOutlineRoot();
    void DrawDashes();
    DashStyle Style() const;

    engine::Ref<engine::GameObject> outlineRoot;
    engine::Ref<engine::QuadSetRenderer> dashes;  // on the outline's child, made on first draw
    std::vector<DashPlacement> placements;
    float phase = 0.0f;
    bool isVisible = false;
};

}  // namespace game
