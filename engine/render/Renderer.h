#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class SortingGroup;

// Anything drawn with a sorting layer and an order inside it.
class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The rank of its sorting layer, worked out again only when the name or the layers changed.
    int SortingLayerRank() const;
    // The nearest enabled sorting group on this object or above it, or none. Looked up again only when
    // a group comes or goes (`groupsVersion`, the render world's count of that), so a renderer moved
    // under another group keeps the old one until then.
    SortingGroup* Group(std::uint64_t groupsVersion) const;

    // Where the renderer's object lies in the world, as drawing needs it.
    struct WorldPose {
        Vec3 position;
        float rotationDegrees = 0.0f;  // about z
        Vec2 scale;                    // the size of the lossy scale along x and y
    };
    // The object's world pose, worked out again only when its transform or one above it changed.
    const WorldPose& Pose() const;

private:
    friend class DrawList;
    mutable std::string rankedLayerName;
    mutable int rankedLayer = 0;
    mutable std::uint64_t rankedLayersVersion = std::numeric_limits<std::uint64_t>::max();
    mutable Ref<SortingGroup> group;
    mutable std::uint64_t groupLookupVersion = std::numeric_limits<std::uint64_t>::max();
    // Where the last draw list built with this renderer placed it, and which build that was.
    mutable WorldPose pose;
    mutable std::uint64_t poseStamp = 0;  // the transforms' change stamp the pose was worked out at
    mutable std::uint32_t drawPlace = 0;
    mutable std::uint64_t drawPlaceBuild = 0;
};

}  // namespace engine
