#pragma once

#include "engine/data/Asset.h"
#include "game/technology/TechnologyEffectContext.h"

namespace game {

// Something a technology does each time its level changes through the manager.
class TechnologyEffect : public engine::Asset {
public:
    // Runs the effect for one level change.
    virtual void Apply(const TechnologyEffectContext& context) const = 0;
};

}  // namespace game
