#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SortingGroup.h"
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

// Adds the group's member `item` to the group's place in this build: the lowest member's layer and
// order, the group object's own depth and creation order.
void Join(SortKey& place, bool first, const DrawItem& item, float groupDepth, std::int64_t groupSequence) {
    if (first || item.layerRank < place.layerRank ||
        (item.layerRank == place.layerRank && item.order < place.order)) {
        place.layerRank = item.layerRank;
        place.order = item.order;
    }
    place.depth = groupDepth;
    place.sequence = groupSequence;
}
}  // namespace

bool DrawList::DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.group.sequence != b.group.sequence) {
        return a.group.DrawsBefore(b.group);
    }
    return OwnKey(a).DrawsBefore(OwnKey(b));
}

std::vector<DrawItem> DrawList::Build(Scene& scene, const Vec3& cameraPosition) {
    static std::uint64_t builds = 0;
    const std::uint64_t build = ++builds;
    RenderWorld& world = scene.Service<RenderWorld>();
    std::vector<DrawItem> items;
    std::vector<SortingGroup*> groups;  // the group of each item, none outside one
    items.reserve(world.sprites.Count() + world.texts.Count());
    groups.reserve(items.capacity());
    auto list = [&](const Renderer& renderer, DrawItem item) {
        items.push_back(std::move(item));
        groups.push_back(renderer.Group());
    };
    for (const SpriteRenderer* sprite : world.sprites.Items()) {
        if (sprite->IsActiveAndEnabled()) {
            list(*sprite, SpriteItem(*sprite, cameraPosition));
        }
    }
    for (const TextRenderer* text : world.texts.Items()) {
        if (text->IsActiveAndEnabled()) {
            list(*text, TextItem(*text, cameraPosition));
        }
    }
    for (const ParticleBurst* burst : world.bursts.Items()) {
        if (burst->IsActiveAndEnabled()) {
            burst->AppendDrawItems(items, cameraPosition);
            groups.resize(items.size(), burst->Group());
        }
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (SortingGroup* group = groups[i]) {
            const float depth = std::abs(group->GetTransform().Position().z - cameraPosition.z);
            Join(group->drawKey, group->drawBuild != build, items[i], depth, group->InstanceId());
            group->drawBuild = build;
        }
    }
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].group = groups[i] ? groups[i]->drawKey : OwnKey(items[i]);
    }
    std::sort(items.begin(), items.end(), DrawsBefore);
    return items;
}

}  // namespace engine
