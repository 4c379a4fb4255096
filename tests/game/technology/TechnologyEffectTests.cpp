/*
 * Loads technologies and their spawn effects from JSON text through the content loader, raises
 * their levels through a manager, and counts the crates that appear in the scene. SetUp fills the
 * registry before the manager is made, and each test then fetches its technology by asset id and
 * hands it to the manager itself. Crates are never removed, so the counts within a test add up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/AssetRegistry.h"
#include "engine/data/ContentLoader.h"
#include "game/flow/GameContent.h"
#include "game/technology/TechnologyManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using game::TechnologyDefinition;
using game::TechnologyManager;

// Technologies whose effects put "Crate" objects on the table, loaded as content is.
class TechnologyEffectTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        // The asset types are registered before the load, because the loader has to turn the
        // "type" names in the text into objects.
        game::GameContent::RegisterTypes();
        std::vector<engine::ContentError> errors;
        const std::string text = R"({"assets": [
            {"type": "Prefab", "id": "crate", "root": {"name": "Crate"}},
            {"type": "SpawnPrefabTechnologyEffect", "id": "one_crate", "prefab": "crate", "amountPerLevel": 0,
             "spawnPosition": [2, -3, 0], "spawnEulerAngles": [0, 0, 90]},
            {"type": "SpawnPrefabTechnologyEffect", "id": "two_crates", "prefab": "crate", "amountPerLevel": 2},
            {"type": "SpawnPrefabTechnologyEffect", "id": "nothing", "prefab": null},
            {"type": "TechnologyDefinition", "id": "single", "displayName": "仓库", "maxLevel": 0,
             "effects": ["nothing", "one_crate"]},
            {"type": "TechnologyDefinition", "id": "double", "technologyId": "double", "maxLevel": 5,
             "effects": ["two_crates"]}
        ]})";
        // On failure the first error is printed; the check for an empty list keeps front() from
        // being called on nothing.
        ASSERT_TRUE(engine::ContentLoader::LoadAssets({{"technologies.json", text}}, assets, errors))
            << (errors.empty() ? "" : errors.front().ToString());
        manager = &harness.MakeObject("Technology").AddComponent<TechnologyManager>();
        harness.Step();
    }
    const TechnologyDefinition* Technology(const std::string& id) {
        return assets.Find<TechnologyDefinition>(id);
    }
    // Searches the scene afresh at each call, so a list taken before a level change does not show
    // the crates added by it.
    std::vector<engine::GameObject*> Crates() {
        std::vector<engine::GameObject*> crates;
        for (engine::GameObject* object : scene.Objects()) {
            if (object->Name() == "Crate") {
                crates.push_back(object);
            }
        }
        return crates;
    }

    engine::AssetRegistry assets;
    TechnologyManager* manager = nullptr;
};

TEST_F(TechnologyEffectTest, AnEffectWithoutATemplateWarnsAndTheNextEffectStillRuns) {
    // "single" lists the effect with the null prefab first, so a crate can only appear if the run
    // goes on past the warning. Its maxLevel of 0 means no upper limit, which is why the purchase
    // succeeds.
    ASSERT_TRUE(manager->TryPurchaseTechnology(Technology("single")));
    EXPECT_TRUE(
        harness.Log().Contains(engine::LogLevel::Warning, "科技 仓库 的生成预制体效果没有配置 Prefab。"));
    std::vector<engine::GameObject*> crates = Crates();
    ASSERT_EQ(crates.size(), 1u);  // an amount below 1 counts as 1
    EXPECT_EQ(crates[0]->GetTransform().Position(), (engine::Vec3{2.0f, -3.0f, 0.0f}));
    EXPECT_NEAR(crates[0]->GetTransform().Rotation().ZDegrees(), 90.0f, 1e-3f);
    EXPECT_EQ(crates[0]->GetTransform().Parent(), nullptr);
}

TEST_F(TechnologyEffectTest, CopiesFollowTheLevelsGainedAndAFallMakesNone) {
    const TechnologyDefinition* twice = Technology("double");
    // The manager was given neither a panel nor the registry, so this query is what first hands it
    // the definition.
    ASSERT_EQ(manager->GetTechnologyLevel(twice), 0);  // registered: a restore knows it
    game::TechnologyTreeSaveData save;
    save.levels = {{"double", 3}};
    manager->RestoreSaveData(&save);
    EXPECT_EQ(manager->GetTechnologyLevel(twice), 3);
    EXPECT_EQ(Crates().size(), 6u);
    struct Step {
        int level;
        size_t cratesAfter;
    };
    // Two crates come per level gained. The restore from 0 to 3 made 6; falling to 1 leaves them;
    // 1 to 2 adds 2 for 8; setting 2 again adds none; 2 to 5 adds 6 for 14.
    const std::vector<Step> steps{{1, 6}, {2, 8}, {2, 8}, {5, 14}};
    for (const Step& step : steps) {
        manager->SetTechnologyLevel(twice, step.level, true);
        EXPECT_EQ(Crates().size(), step.cratesAfter) << "to level " << step.level;
    }
}

}  // namespace
