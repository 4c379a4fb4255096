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
class SpriteRenderer;

// One thing to draw, in world space.
struct DrawItem {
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
    std::string sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    bool radialFill = false;  // draw fillAmount of a full turn from the top
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Text: text at `center`, line height `fontSize` in world units.
    std::string text;
    float fontSize = 0.0f;
    bool bold = false;
    TextAlignment alignment = TextAlignment::Center;
    float maxWidth = 0.0f;
};

// Every enabled renderer of a scene; renderers register themselves.
class RenderWorld : public SceneService {
public:
    Registry<SpriteRenderer> sprites;
    Registry<TextRenderer> texts;
    Registry<ParticleBurst> bursts;
    std::uint64_t groupsVersion = 0;  // counts sorting groups coming and going
};

// Builds one frame's draw list: by sorting layer rank, then order, then depth (farther first),
// then creation order, where the members of a sorting group stand together in the group's place and
// sort among themselves by their own keys. The platform draws it in list order, so later items land
// on top.
class DrawList {
public:
    // Every active and enabled sprite and text of the scene as world-space items, in drawing order.
    static std::vector<DrawItem> Build(Scene& scene, const Vec3& cameraPosition);
    // The item's own sorting key.
    static SortKey OwnKey(const DrawItem& item) { return {item.layerRank, item.order, item.depth, item.sequence}; }
    // Whether `a` draws before `b`: by their groups' places, then, in one group, by their own keys.
    static bool DrawsBefore(const DrawItem& a, const DrawItem& b);
};

}  // namespace engine
