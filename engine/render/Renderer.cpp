/*
 * Works out what sorting and drawing need from a renderer (layer rank, world pose, sorting group)
 * and caches each result beside the version or stamp it was found at, so calls in an unchanged
 * frame cost little more than a comparison.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"

namespace engine {

int Renderer::SortingLayerRank() const {
    if (rankedLayersVersion != SortingLayers::Version() || rankedLayerName != sortingLayerName) {
        rankedLayersVersion = SortingLayers::Version();
        rankedLayerName = sortingLayerName;
        rankedLayer = SortingLayers::Rank(sortingLayerName);
    }
    return rankedLayer;
}

const Renderer::WorldPose& Renderer::Pose() const {
    const Transform& transform = GetTransform();
    const std::uint64_t stamp = transform.WorldChangeStamp();
    if (stamp != poseStamp) {
        poseStamp = stamp;
        const Vec3 scale = transform.LossyScale();
        // Signs are dropped here: a scale of (-2, 3) is kept as (2, 3).
        pose = {transform.Position(), transform.Rotation().ZDegrees(), {std::abs(scale.x), std::abs(scale.y)}};
    }
    return pose;
}

SortingGroup* Renderer::Group(std::uint64_t groupsVersion) const {
    if (groupsVersion == groupLookupVersion) {
        return group.Get();
    }
    // Recorded before the search, so finding no group is remembered too.
    groupLookupVersion = groupsVersion;
    group = nullptr;
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        SortingGroup* found = t->Owner().GetComponent<SortingGroup>();
        // A disabled group is passed over and the walk goes on to the parents.
        if (found && found->IsActiveAndEnabled()) {
            group = found;
            break;
        }
    }
    return group.Get();
}

}  // namespace engine
