/*
 * Builds a bar from four stacked rectangles (shadow, border, track and fill) and shows progress by
 * resizing the fill. Create fixes the sizes once, and SetProgress derives the fill from the stored
 * track size and padding. PlaceAbove moves the bar to the top of a card's picture and then ranks
 * its parts over that card's renderers; it has to be called again whenever the card moves or its
 * sorting changes.
 */
#include "game/production/CardStackRecipeProgressBar.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

using engine::Color;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float MinimumSize = 0.01f;
constexpr float MinimumBorderThickness = 0.005f;
// Covers both opposite borders together. It equals twice the minimum thickness, so the track size
// does not jump at that limit.
constexpr float FallbackFrame = 0.01f;
constexpr float MaximumBorderShareOfSide = 0.45f;
constexpr float MinimumInnerSize = 0.001f;
}  // namespace

void CardStackRecipeProgressBar::DeclareFields(engine::FieldList<CardStackRecipeProgressBar>& fields) {
    fields.Add("shadowRenderer", &CardStackRecipeProgressBar::shadowRenderer)
        .Add("borderRenderer", &CardStackRecipeProgressBar::borderRenderer)
        .Add("trackRenderer", &CardStackRecipeProgressBar::trackRenderer)
        .Add("fillRenderer", &CardStackRecipeProgressBar::fillRenderer)
        .Add("trackSize", &CardStackRecipeProgressBar::trackSize).AtLeast(0)
        .Add("innerPadding", &CardStackRecipeProgressBar::innerPadding).AtLeast(0);
}

CardStackRecipeProgressBar& CardStackRecipeProgressBar::Create(engine::Scene& scene, Vec2 size,
                                                               float borderThickness, float padding,
                                                               Color borderColor, Color trackColor,
                                                               Color fillColor, Color shadowColor,
                                                               Vec2 shadowOffset) {
    auto& bar = scene.CreateObject(ObjectName).AddComponent<CardStackRecipeProgressBar>();
    size = {std::max(size.x, MinimumSize), std::max(size.y, MinimumSize)};
    // The border is taken off on both sides and capped at 0.45 of the shorter side, so that some
    // track remains. A 1.2 by 0.16 bar with a 0.025 border has a frame of 0.05 and a track of 1.15
    // by 0.11; a thickness of 0.1 would be cut to 0.072.
    float frame = borderThickness < MinimumBorderThickness
                      ? FallbackFrame
                      : 2.0f * std::min(borderThickness, MaximumBorderShareOfSide * std::min(size.x, size.y));
    bar.trackSize = {std::max(size.x - frame, MinimumSize), std::max(size.y - frame, MinimumSize)};
    bar.innerPadding = std::max(padding, 0.0f);
    bar.shadowRenderer = &bar.AddPart("Shadow", shadowColor, {shadowOffset, 0.0f}, size);
    bar.borderRenderer = &bar.AddPart("Border", borderColor, {}, size);
    bar.trackRenderer = &bar.AddPart("Track", trackColor, {}, bar.trackSize);
    bar.fillRenderer = &bar.AddPart("Fill", fillColor, {}, {});
    bar.SetProgress(0.0f);
    return bar;
}

SpriteRenderer& CardStackRecipeProgressBar::AddPart(const char* name, Color color, Vec3 localPosition,
                                                    Vec2 scale) {
    engine::GameObject& part = GetScene().CreateObject(name, &GetTransform());
    part.GetTransform().SetLocalPosition(localPosition);
    part.GetTransform().SetLocalScale({scale, 1.0f});
    return part.AddComponent<SpriteRenderer>([&](SpriteRenderer& r) {
        r.color = color;
        // With a size of 1 by 1 the local scale alone sets the drawn size, which SetProgress
        // relies on.
        r.size = {1.0f, 1.0f};
    });
}

void CardStackRecipeProgressBar::SetProgress(float progress) {
    SpriteRenderer* fill = fillRenderer.Get();
    if (!fill) {
        return;
    }
    // Padding wider than the track would give a negative size, hence the small minimum.
    float width = std::max(trackSize.x - 2.0f * innerPadding, MinimumInnerSize);
    float height = std::max(trackSize.y - 2.0f * innerPadding, MinimumInnerSize);
    float filled = std::clamp(progress, 0.0f, 1.0f) * width;
    engine::Transform& transform = fill->GetTransform();
    transform.SetLocalScale({filled, height, 1.0f});
    // The fill is scaled about its centre, so it is shifted to keep its left edge in place. With a
    // width of 1 and progress 0.25, the centre lies at 0.125 - 0.5 = -0.375 and the left edge at
    // -0.5.
    transform.SetLocalPosition({filled / 2.0f - width / 2.0f, 0.0f, 0.0f});
}

void CardStackRecipeProgressBar::SetSortingFrom(const CardDraggable* rootCard, int sortingOffset) {
    // Listed from back to front, because the parts get rising orders in this sequence.
    SpriteRenderer* parts[] = {shadowRenderer.Get(), borderRenderer.Get(), trackRenderer.Get(),
                               fillRenderer.Get()};
    if (!rootCard || std::find(std::begin(parts), std::end(parts), nullptr) != std::end(parts)) {
        return;
    }
    const SpriteRenderer* highest = nullptr;
    for (const SpriteRenderer* r : rootCard->Owner().GetComponentsInChildren<SpriteRenderer>(true)) {
        if (!r->Enabled()) {
            continue;
        }
        // The layer outranks the order: a renderer on a higher layer wins even with a lower
        // sorting order.
        if (!highest || r->SortingLayerRank() > highest->SortingLayerRank() ||
            (r->SortingLayerRank() == highest->SortingLayerRank() &&
             r->sortingOrder > highest->sortingOrder)) {
            highest = r;
        }
    }
    if (!highest) {
        return;
    }
    // With a highest order of 7 and an offset of 20, the parts get 27, 28, 29 and 30.
    int order = highest->sortingOrder + sortingOffset;
    for (SpriteRenderer* part : parts) {
        part->sortingLayerName = highest->sortingLayerName;
        part->sortingOrder = order++;
    }
}

void CardStackRecipeProgressBar::PlaceAbove(const CardDraggable& rootCard, Vec2 offset, int sortingOffset) {
    Vec3 anchor = PictureTopCentre(rootCard);
    GetTransform().SetPosition({anchor.XY() + offset, anchor.z});
    SetSortingFrom(&rootCard, sortingOffset);
}

// Joins the bounds of the card's active renderers and takes the middle of the top edge. The shadow
// is left out so that it cannot shift that point, and a card without a usable renderer gives its
// own position.
Vec3 CardStackRecipeProgressBar::PictureTopCentre(const CardDraggable& card) {
    std::optional<engine::Bounds> bounds;
    for (const SpriteRenderer* r : card.Owner().GetComponentsInChildren<SpriteRenderer>()) {
        if (!r->IsActiveAndEnabled() || r->Owner().Name() == ShadowObjectName) {
            continue;
        }
        if (bounds) {
            bounds->Encapsulate(r->GetBounds());
        } else {
            bounds = r->GetBounds();
        }
    }
    Vec3 position = card.GetTransform().Position();
    return bounds ? Vec3{bounds->center.x, bounds->Max().y, position.z} : position;
}

}  // namespace game
