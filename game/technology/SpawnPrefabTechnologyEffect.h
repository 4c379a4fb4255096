#pragma once

#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "game/technology/TechnologyEffect.h"

namespace game {

// Puts copies of a template on the table for every level gained (a machine, a capacity card, a pack).
class SpawnPrefabTechnologyEffect : public TechnologyEffect {
public:
    const engine::Prefab* prefab = nullptr;
    int amountPerLevel = 1;  // below 1 counts as 1
    engine::Vec3 spawnPosition;
    engine::Vec3 spawnEulerAngles;  // degrees

    // Creates max(amountPerLevel, 1) copies per level gained, at the top of the scene.
    void Apply(const TechnologyEffectContext& context) const override;

    // The settings content authors for each spawning effect.
    static void DeclareFields(engine::FieldList<SpawnPrefabTechnologyEffect>& fields);
};

}  // namespace game
