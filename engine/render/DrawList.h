#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/SortKey.h"
#include "engine/render/TextRenderer.h"

namespace engine {

class ParticleBurst;
class QuadSetRenderer;
class SortingGroup;
class SpriteRenderer;

// What a draw item holds besides its names: plain values, which a build sets back to these defaults in
// one copy for every item it reuses.
struct DrawItemValues {
    enum class Kind { Sprite, Text };
    Kind kind = Kind::Sprite;
    int layerRank = 0;
    int order = 0;
    float depth = 0.0f;         // distance from the camera plane; farther draws first
    std::int64_t sequence = 0;  // creation order of the renderer, the last tie-break
    // The place of the item's sorting group among everything else (the item's own key without one).
    SortKey group;
    // Sprite: centre, size (already scaled), rotation about z in degrees.
    Vec2 center;
    Vec2 size;
    float rotationDegrees = 0.0f;
    Color color;
    bool flipX = false;
    bool flipY = false;
    bool radialFill = false;  // draw fillAmount of a full turn from the top
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Text: line height `fontSize` in world units.
    float fontSize = 0.0f;
    bool bold = false;
    TextAlignment alignment = TextAlignment::Center;
    float maxWidth = 0.0f;
};

// One thing to draw, in world space: a sprite's picture, or a text at `center`.
struct DrawItem : DrawItemValues {
    std::string sprite;
    std::string text;
};

// Every enabled renderer of a scene; renderers register themselves.
class RenderWorld : public SceneService {
public:
    Registry<SpriteRenderer> sprites;
    Registry<TextRenderer> texts;
    Registry<ParticleBurst> bursts;
    Registry<QuadSetRenderer> quadSets;
    std::uint64_t groupsVersion = 0;  // counts sorting groups coming and going
};

// Builds one frame's draw list: by sorting layer rank, then order, then depth (farther first),
// then creation order, where the members of a sorting group stand together in the group's place and
// sort among themselves by their own keys. The platform draws it in list order, so later items land
// on top. The list keeps its storage between builds, and each build's sort starts from the order the
// last one found, so a frame in which nothing changed place costs one pass.
class DrawList {
public:
    // Every active and enabled sprite and text of the scene as world-space items, in drawing order;
    // valid until the next build.
    const std::vector<DrawItem>& Build(Scene& scene, const Vec3& cameraPosition);
    // The item's own sorting key.
    static SortKey OwnKey(const DrawItem& item) { return {item.layerRank, item.order, item.depth, item.sequence}; }
    // Whether `a` draws before `b`: by their groups' places, then, in one group, by their own keys.
    static bool DrawsBefore(const DrawItem& a, const DrawItem& b);

    // How many places the items of a build may move, per item, while its sort walks up from the last
    // order, before it sorts them afresh.
    static constexpr size_t MovesPerItem = 4;

private:
    // Where an entry's items come from.
    enum class Source { Sprite, Text, Burst, QuadSet };
    // What a renderer brings to the sort, and where its items come from.
    struct Entry {
        SortKey group;
        SortKey own;
        const Renderer* renderer = nullptr;
        SortingGroup* sortingGroup = nullptr;
        Vec2 center;
        Source source = Source::Sprite;
    };
    // Whether entry `a` draws before `b`, as DrawsBefore does for their items.
    static bool EntryBefore(const Entry& a, const Entry& b);
    // Lists what the scene has to draw this frame, in the last build's order where it can.
    void Gather(Scene& scene, const Vec3& cameraPosition);
    // Puts the entries in drawing order: by insertion from the last order, or afresh when that moves too much.
    void SortEntries();
    // Turns the sorted entries into items.
    void Fill(const Vec3& cameraPosition);
    // The next item to fill, put back to its defaults and placed as the entry says.
    DrawItem& NextItem(const Entry& entry, size_t& filled);
    // One sprite item for each rectangle of a quad set.
    void FillQuads(const Entry& entry, size_t& filled);

    std::vector<Entry> entries;
    std::vector<Entry> latecomers;  // entries without a place in the last order
    std::vector<DrawItem> items;
    std::uint64_t build = 0;
};

}  // namespace engine
