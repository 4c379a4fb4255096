/*
 * Spawns prefab copies when a technology gains levels, using the scene of the manager found in the
 * context. A missing prefab is logged with the technology's name, and a missing manager ends the
 * call quietly.
 */
#include "game/technology/SpawnPrefabTechnologyEffect.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/technology/TechnologyDefinition.h"
#include "game/technology/TechnologyManager.h"

namespace game {

void SpawnPrefabTechnologyEffect::Apply(const TechnologyEffectContext& context) const {
    TechnologyManager* manager = context.Manager();
    if (!prefab) {
        std::string name = context.Technology() ? context.Technology()->DisplayName() : "";
        engine::Log::Warning("科技 " + name + " 的生成预制体效果没有配置 Prefab。", manager);
        return;
    }
    if (!manager) {
        return;
    }
    // An amount of 2 with 3 added levels makes 6 copies; an amount of 0 counts as 1 and makes 3.
    // With no added levels the loop doesn't run. The copies share one position and rotation.
    int count = std::max(amountPerLevel, 1) * context.AddedLevels();
    engine::Quat rotation = engine::Quat::FromEulerDegrees(spawnEulerAngles);
    for (int i = 0; i < count; ++i) {
        prefab->Instantiate(manager->GetScene(), spawnPosition, rotation);
    }
}

void SpawnPrefabTechnologyEffect::DeclareFields(engine::FieldList<SpawnPrefabTechnologyEffect>& fields) {
    fields.Add("prefab", &SpawnPrefabTechnologyEffect::prefab)
        .Add("amountPerLevel", &SpawnPrefabTechnologyEffect::amountPerLevel)
        .Add("spawnPosition", &SpawnPrefabTechnologyEffect::spawnPosition)
        .Add("spawnEulerAngles", &SpawnPrefabTechnologyEffect::spawnEulerAngles);
}

}  // namespace game
