/*
 * Keeps a child object for the dashes and redraws them there as quads. Awake settles the collider,
 * the child and the sprite to sort by, then hides the outline. While shown, each DrawIfVisible
 * call moves the phase on by the frame time, lays out the pieces from the collider's current size
 * and hands them to the renderer.
 */
#include "game/cards/DashedOutline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/cards/CardShadow.h"

namespace game {

void DashedOutline::Awake() {
    if (!targetCollider) {
        targetCollider = Owner().GetComponent<engine::BoxCollider2D>();
    }
    // Must come before the search below, which uses the outline child to leave out sprites beneath
    // it.
    EnsureOutlineRoot();
    if (!referenceRenderer) {
        for (engine::SpriteRenderer* r : Owner().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            if (!r->GetTransform().IsChildOf(outlineRoot->GetTransform()) &&
                r->Owner().Name() != CardShadow::ShadowObjectName) {
                referenceRenderer = r;
                break;
            }
        }
    }
    SetVisible(false);
}

void DashedOutline::OnDisable() {
    SetVisible(false);
}

void DashedOutline::SetVisible(bool visible) {
    // The phase restarts only on a change, so repeated calls with the same value do not freeze the
    // pattern.
    if (visible != isVisible) {
        phase = 0.0f;
    }
    isVisible = visible;
    if (!visible) {
        placements.clear();
    }
    if (outlineRoot && outlineRoot->ActiveSelf() != visible) {
        outlineRoot->SetActive(visible);
    }
}

void DashedOutline::EnsureOutlineRoot() {
    if (outlineRoot) {
        return;
    }
    // A renderer from an earlier child must not be kept, so that DrawDashes adds one to the new
    // child.
    dashes = nullptr;
    engine::Transform& own = GetTransform();
    for (engine::Transform* child : own.Children()) {
        if (child->Owner().Name() == OutlineObjectName()) {
            outlineRoot = &child->Owner();
            for (engine::Transform* leftover : child->Children()) {
                leftover->Owner().SetActive(false);
                GetScene().Destroy(leftover->Owner());
            }
            return;
        }
    }
    outlineRoot = &GetScene().CreateObject(OutlineObjectName(), &own);
}

DashStyle DashedOutline::Style() const {
    // The order must match the fields of DashStyle; all four are floats, so a swap would still
    // compile.
    return {dashLength, gapLength, padding, rotationSpeed};
}

void DashedOutline::DrawIfVisible() {
    EnsureOutlineRoot();
    if (!isVisible || !targetCollider) {
        return;
    }
    const engine::Vec2 size = targetCollider->size;
    phase = DashPattern::Advance(phase, GetScene().GetTime().DeltaTime(), size, Style());
    DashPattern::Layout(size, Style(), phase, placements);
    DrawDashes();
}

void DashedOutline::DrawDashes() {
    if (!dashes) {
        dashes = &outlineRoot->AddComponent<engine::QuadSetRenderer>();
    }
    engine::QuadSetRenderer& set = *dashes;
    const engine::Vec2 offset = targetCollider->offset;
    const engine::SpriteRenderer* reference = referenceRenderer.Get();
    // Resizing also drops quads left from a draw that had more pieces.
    set.quads.resize(placements.size());
    for (size_t i = 0; i < placements.size(); ++i) {
        const DashPlacement& piece = placements[i];
        // The pieces are laid out round the origin, so the collider's offset is added here.
        const engine::Vec2 middle = (piece.Start + piece.End) * 0.5f + offset;
        const float length = std::hypot(piece.End.x - piece.Start.x, piece.End.y - piece.Start.y);
        // A piece that turns a corner reaches half a thickness past it, so the two pieces meet.
        const float reach = (piece.MiterStart ? 0.5f : 0.0f) + (piece.MiterEnd ? 0.5f : 0.0f);
        // Moves the centre so that only the mitred end grows. With thickness 0.015 and a mitred
        // end, the length gains 0.0075 and the centre shifts 0.00375, so the start stays put.
        const float shift =
            ((piece.MiterEnd ? 0.5f : 0.0f) - (piece.MiterStart ? 0.5f : 0.0f)) * thickness * 0.5f;
        set.quads[i] = {middle + piece.Direction * shift,
                        {length + reach * thickness, std::max(thickness, 0.001f)},
                        std::atan2(piece.Direction.y, piece.Direction.x) * 57.29578f};
    }
    set.color = color;
    // Read on each draw, so the outline follows changes to the reference sprite's sorting.
    set.sortingLayerName = reference ? reference->sortingLayerName : "Default";
    set.sortingOrder = (reference ? reference->sortingOrder : 0) + sortingOrderOffset;
}

}  // namespace game
