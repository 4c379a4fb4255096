#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"
#include "engine/render/SortKey.h"

namespace engine {

// Draws the renderers on its object and below it as one piece. Among everything else the group
// takes the place of its lowest member (sorting layer, then order), then its own object's depth and
// creation order; inside it the members keep their own order. A renderer belongs to its nearest
// group up the hierarchy.
class SortingGroup : public Component {
public:
    static void DeclareFields(FieldList<SortingGroup>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DrawList;
    // The group's place in the draw list being built, and which build it belongs to.
    SortKey drawKey;
    std::uint64_t drawBuild = 0;
};

}  // namespace engine
