/*
 * Turns a scene's active renderers into the sorted draw items of one frame. Build runs three steps
 * that rely on each other: Gather lists an entry per drawn renderer and settles the groups'
 * places, SortEntries orders the entries and stamps their places on the renderers, and Fill writes
 * items in that order. The stamps carry the order into the next Gather, which puts returning
 * renderers back in their old slots, so the sort starts from nearly sorted entries.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SortFromLastOrder.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/QuadSetRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// Counts builds across every list, so that a stamp left by one list never passes for another's.
std::uint64_t builds = 0;

Vec2 Abs(Vec2 v) {
    return {std::abs(v.x), std::abs(v.y)};
}

// Puts an item back to its defaults, keeping the storage of its texts for the next use.
void Reset(DrawItem& item) {
    // Assigns only the base part, which holds no strings, so the two texts are left for clear().
    static_cast<DrawItemValues&>(item) = DrawItemValues{};
    item.sprite.clear();
    item.text.clear();
}

// The pose's scale has no sign, so a mirrored transform does not flip the picture; flipX and flipY
// alone do. A size of 2 by 1 under a scale of (-3, 2) gives 6 by 2.
void FillSprite(DrawItem& item, const SpriteRenderer& sprite) {
    const Renderer::WorldPose& pose = sprite.Pose();
    item.size = {sprite.size.x * pose.scale.x, sprite.size.y * pose.scale.y};
    item.rotationDegrees = pose.rotationDegrees;
    item.sprite = sprite.sprite;
    item.color = sprite.color;
    item.flipX = sprite.flipX;
    item.flipY = sprite.flipY;
    item.radialFill = sprite.radialFill;
    item.fillAmount = sprite.fillAmount;
    item.fillClockwise = sprite.fillClockwise;
}

// Line height follows the vertical scale and maxWidth the horizontal one. The pose's rotation is
// not copied, so the item keeps the default of 0.
void FillText(DrawItem& item, const TextRenderer& text) {
    const Vec2 scale = text.Pose().scale;
    item.text = text.text;
    item.fontSize = text.fontSize * scale.y;
    item.bold = text.bold;
    item.alignment = text.alignment;
    item.maxWidth = text.maxWidth * scale.x;
    item.color = text.color;
}

// Adds a member with the key `own` to its group's place in this build: the lowest member's layer and
// order, the group object's own depth and creation order.
void Join(SortingGroup& group, SortKey& place, bool first, const SortKey& own, const Vec3& cameraPosition) {
    if (first) {
        place = {own.layerRank, own.order, std::abs(group.GetTransform().Position().z - cameraPosition.z),
                 group.InstanceId()};
        return;
    }
    // Layer and order come together from one member, not as separate minima: members at (1, 9) and
    // (2, 5) put the group at (1, 9), not (1, 5).
    if (own.layerRank < place.layerRank || (own.layerRank == place.layerRank && own.order < place.order)) {
        place.layerRank = own.layerRank;
        place.order = own.order;
    }
}
}  // namespace

bool DrawList::DrawsBefore(const DrawItem& a, const DrawItem& b) {
    // An ungrouped item carries its own key as its group, so it compares directly with whole
    // groups. Equal sequences mean one shared group, or one ungrouped renderer, and the own keys
    // decide.
    if (a.group.sequence != b.group.sequence) {
        return a.group.DrawsBefore(b.group);
    }
    return OwnKey(a).DrawsBefore(OwnKey(b));
}

bool DrawList::EntryBefore(const Entry& a, const Entry& b) {
    if (a.group.sequence != b.group.sequence) {
        return a.group.DrawsBefore(b.group);
    }
    return a.own.DrawsBefore(b.own);
}

void DrawList::Gather(Scene& scene, const Vec3& cameraPosition) {
    const std::uint64_t previous = build;
    // Numbers start at 1, which leaves 0 to mean that a list has not been built yet.
    build = ++builds;
    RenderWorld& world = scene.Service<RenderWorld>();
    const size_t placed = entries.size();
    // Empties the slots but keeps their number, since positions stand for the last order. The old
    // pointers are overwritten without being read, as their renderers may be gone by now.
    for (Entry& entry : entries) {
        entry.renderer = nullptr;
    }
    latecomers.clear();
    auto list = [&](const Renderer& renderer, Source source) {
        const Vec3 position = renderer.Pose().position;
        const Entry entry{{},
                          {renderer.SortingLayerRank(), renderer.sortingOrder,
                           std::abs(position.z - cameraPosition.z), renderer.InstanceId()},
                          &renderer,
                          renderer.Group(world.groupsVersion),
                          position.XY(),
                          source};
        const size_t place = renderer.drawPlace;
        // A renderer gets its old slot back only if this list's last build stamped it; one that is
        // new, was absent last time or was since stamped by another list joins the latecomers.
        // Testing `previous` keeps a first build from matching the default stamp of 0.
        if (previous != 0 && renderer.drawPlaceBuild == previous && place < placed && !entries[place].renderer) {
            entries[place] = entry;
        } else {
            latecomers.push_back(entry);
        }
    };
    for (const SpriteRenderer* sprite : world.sprites.Items()) {
        if (sprite->IsActiveAndEnabled()) {
            list(*sprite, Source::Sprite);
        }
    }
    for (const TextRenderer* text : world.texts.Items()) {
        if (text->IsActiveAndEnabled()) {
            list(*text, Source::Text);
        }
    }
    for (const ParticleBurst* burst : world.bursts.Items()) {
        if (burst->IsActiveAndEnabled() && burst->IsPlaying()) {
            list(*burst, Source::Burst);
        }
    }
    for (const QuadSetRenderer* quads : world.quadSets.Items()) {
        if (quads->IsActiveAndEnabled() && !quads->quads.empty()) {
            list(*quads, Source::QuadSet);
        }
    }
    // Closes the gaps of renderers no longer drawn, then appends the latecomers: a last order of
    // A, B, C with B gone and D new becomes A, C, D before sorting.
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.renderer; }),
                  entries.end());
    entries.insert(entries.end(), latecomers.begin(), latecomers.end());
    for (Entry& entry : entries) {
        if (SortingGroup* group = entry.sortingGroup) {
            // An older drawBuild marks the first member met in this build, which makes Join start
            // the group's key afresh.
            Join(*group, group->drawKey, group->drawBuild != build, entry.own, cameraPosition);
            group->drawBuild = build;
        }
    }
    // Needs its own pass, because a group's key is final only once its last member has joined.
    for (Entry& entry : entries) {
        entry.group = entry.sortingGroup ? entry.sortingGroup->drawKey : entry.own;
    }
}

void DrawList::SortEntries() {
    SortFromLastOrder(entries, EntryBefore, MovesPerItem);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Stamped after the sort, since the next Gather uses these places as indices into the
        // sorted entries.
        entries[i].renderer->drawPlace = static_cast<std::uint32_t>(i);
        entries[i].renderer->drawPlaceBuild = build;
    }
}

// Items past `filled` are left from the last build and are reused before the vector grows. The
// reference holds only until the next call, which may reallocate.
DrawItem& DrawList::NextItem(const Entry& entry, size_t& filled) {
    if (filled == items.size()) {
        items.emplace_back();
    }
    DrawItem& item = items[filled++];
    Reset(item);
    item.kind = entry.source == Source::Text ? DrawItem::Kind::Text : DrawItem::Kind::Sprite;
    item.layerRank = entry.own.layerRank;
    item.order = entry.own.order;
    item.depth = entry.own.depth;
    item.sequence = entry.own.sequence;
    item.group = entry.group;
    item.center = entry.center;
    return item;
}

void DrawList::FillQuads(const Entry& entry, size_t& filled) {
    const auto& set = *static_cast<const QuadSetRenderer*>(entry.renderer);
    const Transform& transform = set.GetTransform();
    const Vec2 scale = Abs(transform.LossyScale().XY());
    const Quat rotation = transform.Rotation();
    // The quads share one sorting key, so their order in the set decides which lands on top.
    for (const QuadSetRenderer::Quad& quad : set.quads) {
        DrawItem& item = NextItem(entry, filled);
        item.center = transform.TransformPoint({quad.center, 0.0f}).XY();
        item.size = {quad.size.x * scale.x, quad.size.y * scale.y};
        item.rotationDegrees = (rotation * Quat::FromZDegrees(quad.rotationDegrees)).ZDegrees();
        item.color = set.color;
    }
}

void DrawList::Fill(const Vec3& cameraPosition) {
    size_t filled = 0;
    for (const Entry& entry : entries) {
        switch (entry.source) {
            case Source::Burst:
                // Drops leftover items so that the burst's own begin at `filled`; otherwise the
                // loop below would take stale items for particles.
                items.resize(filled);
                static_cast<const ParticleBurst*>(entry.renderer)->AppendDrawItems(items, cameraPosition);
                for (size_t i = filled; i < items.size(); ++i) {
                    // Gives the particles the entry's place, so a burst in a sorting group stays
                    // with that group.
                    items[i].group = entry.group;
                }
                filled = items.size();
                break;
            case Source::QuadSet: FillQuads(entry, filled); break;
            case Source::Sprite:
                FillSprite(NextItem(entry, filled), *static_cast<const SpriteRenderer*>(entry.renderer));
                break;
            case Source::Text:
                FillText(NextItem(entry, filled), *static_cast<const TextRenderer*>(entry.renderer));
                break;
        }
    }
    // Cuts off what remains of a longer previous build.
    items.resize(filled);
}

const std::vector<DrawItem>& DrawList::Build(Scene& scene, const Vec3& cameraPosition) {
    Gather(scene, cameraPosition);
    SortEntries();
    Fill(cameraPosition);
    return items;
}

}  // namespace engine
