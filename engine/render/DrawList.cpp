#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <compare>

#include "engine/core/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
Vec2 Abs(Vec2 v) {
    return {std::abs(v.x), std::abs(v.y)};
}

// What every item shares: where it is and how it sorts.
DrawItem PlacedItem(DrawItem::Kind kind, const Renderer& renderer, const Vec3& cameraPosition) {
    DrawItem item;
    item.kind = kind;
    item.layerRank = renderer.SortingLayerRank();
    item.order = renderer.sortingOrder;
    Vec3 position = renderer.GetTransform().Position();
    item.depth = std::abs(position.z - cameraPosition.z);
    item.sequence = renderer.InstanceId();
    item.center = position.XY();
    return item;
}

DrawItem SpriteItem(const SpriteRenderer& sprite, const Vec3& cameraPosition) {
    DrawItem item = PlacedItem(DrawItem::Kind::Sprite, sprite, cameraPosition);
    const Transform& transform = sprite.GetTransform();
    Vec2 scale = Abs(transform.LossyScale().XY());
    item.size = {sprite.size.x * scale.x, sprite.size.y * scale.y};
    item.rotationDegrees = transform.Rotation().ZDegrees();
    item.sprite = sprite.sprite;
    item.color = sprite.color;
    item.flipX = sprite.flipX;
    item.flipY = sprite.flipY;
    item.radialFill = sprite.radialFill;
    item.fillAmount = sprite.fillAmount;
    item.fillClockwise = sprite.fillClockwise;
    return item;
}

DrawItem TextItem(const TextRenderer& text, const Vec3& cameraPosition) {
    DrawItem item = PlacedItem(DrawItem::Kind::Text, text, cameraPosition);
    Vec2 scale = Abs(text.GetTransform().LossyScale().XY());
    item.text = text.text;
    item.fontSize = text.fontSize * scale.y;
    item.bold = text.bold;
    item.alignment = text.alignment;
    item.maxWidth = text.maxWidth * scale.x;
    item.color = text.color;
    return item;
}

// Layer rank, then order, then farther first, then creation order. weak_order keeps the
// ordering strict even for a NaN depth, and the unique sequence makes it total.
bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.layerRank != b.layerRank) {
        return a.layerRank < b.layerRank;
    }
    if (a.order != b.order) {
        return a.order < b.order;
    }
    if (std::weak_ordering byDepth = std::weak_order(b.depth, a.depth); byDepth != 0) {
        return byDepth < 0;
    }
    return a.sequence < b.sequence;
}
}  // namespace

std::vector<DrawItem> DrawList::Build(Scene& scene, const Vec3& cameraPosition) {
    RenderWorld& world = scene.Service<RenderWorld>();
    std::vector<DrawItem> items;
    items.reserve(world.sprites.Count() + world.texts.Count());
    for (const SpriteRenderer* sprite : world.sprites.Items()) {
        if (sprite->IsActiveAndEnabled()) {
            items.push_back(SpriteItem(*sprite, cameraPosition));
        }
    }
    for (const TextRenderer* text : world.texts.Items()) {
        if (text->IsActiveAndEnabled()) {
            items.push_back(TextItem(*text, cameraPosition));
        }
    }
    for (const ParticleBurst* burst : world.bursts.Items()) {
        if (burst->IsActiveAndEnabled()) {
            burst->AppendDrawItems(items, cameraPosition);
        }
    }
    std::sort(items.begin(), items.end(), DrawsBefore);
    return items;
}

}  // namespace engine
