/*
 * Bumps the scene's groupsVersion when a group is enabled or disabled, so renderers look up their
 * group again.
 */
#include "engine/render/SortingGroup.h"

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

namespace engine {

void SortingGroup::OnEnable() {
    ++GetScene().Service<RenderWorld>().groupsVersion;
}

void SortingGroup::OnDisable() {
    ++GetScene().Service<RenderWorld>().groupsVersion;
}

}  // namespace engine
