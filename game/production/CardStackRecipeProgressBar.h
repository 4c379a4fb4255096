#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/FieldList.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cards/CardDraggable.h"

namespace game {

// The drawn progress bar over a working stack: a drop shadow, a dark frame, a light track and a fill
// that grows from the left, each a plain rectangle on a child object.
class CardStackRecipeProgressBar : public engine::Component {
public:
    static constexpr const char* ObjectName = "Recipe Progress Bar";

    engine::Ref<engine::SpriteRenderer> shadowRenderer;
    engine::Ref<engine::SpriteRenderer> borderRenderer;
    engine::Ref<engine::SpriteRenderer> trackRenderer;
    engine::Ref<engine::SpriteRenderer> fillRenderer;
    engine::Vec2 trackSize;
    float innerPadding = 0.0f;

    // The bar's parts, so content can author a bar of its own.
    static void DeclareFields(engine::FieldList<CardStackRecipeProgressBar>& fields);

    // Makes a bar object at the scene root with progress 0; the caller destroys it when done.
    static CardStackRecipeProgressBar& Create(engine::Scene& scene, engine::Vec2 size, float borderThickness,
                                              float padding, engine::Color borderColor,
                                              engine::Color trackColor, engine::Color fillColor,
                                              engine::Color shadowColor, engine::Vec2 shadowOffset);

    // Fills the given share of the track, clamped to 0..1.
    void SetProgress(float progress);
    // Draws the bar `sortingOffset` orders above the highest drawn part of the card.
    void SetSortingFrom(const CardDraggable* rootCard, int sortingOffset);
    // Puts the bar at `offset` from the top centre of the root card's picture, drawn above the card.
    void PlaceAbove(const CardDraggable& rootCard, engine::Vec2 offset, int sortingOffset);

    // The top centre of the card's picture (its drawn sprites but the shadow), at the card's depth;
    // the card's own position when nothing of it is drawn.
    static engine::Vec3 PictureTopCentre(const CardDraggable& card);

    static constexpr const char* ShadowObjectName = "Card Shadow";

private:
    engine::SpriteRenderer& AddPart(const char* name, engine::Color color, engine::Vec3 localPosition,
                                    engine::Vec2 scale);
};

}  // namespace game
