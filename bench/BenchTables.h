#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/AssetRegistry.h"
#include "engine/data/ContentLoader.h"
#include "game/cards/CardDefinition.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardStackRuleMatrix.h"
#include "tests/support/SceneHarness.h"

namespace bench_support {

// A square table of `count` resting cards in rows, every third one lying on the card before it,
// with a little jitter so that some neighbours touch and the separation has work to do.
class RestingTable {
public:
    explicit RestingTable(int count);

    // A loose card near the middle of the table, where the camera looks.
    game::CardDraggable& MiddleCard() const { return *middle; }

    testing_support::SceneHarness harness;
    game::CardDefinition kind;
    game::CardStackRuleMatrix matrix;

private:
    game::CardDraggable* middle = nullptr;
};

// The game's own content, read once; the scene file can be extended with loose cards.
struct GameScene {
    GameScene();
    // The content read once for every benchmark of the run.
    static const GameScene& Shared();

    // The scene file with `count` more loose cards of the game's kinds at random places on the table.
    engine::ContentFile SceneWithLooseCards(int count, unsigned seed) const;
    // Builds the game scene (play begun) from `sceneFile` into the harness.
    void Load(testing_support::SceneHarness& harness, const engine::ContentFile& sceneFile) const;
    // Drops `count` loose cards at random places on the table of a loaded scene.
    void SpillCards(engine::Scene& scene, int count, unsigned seed) const;
    // The scene file on a table grown to hold `count` more loose cards of the game's kinds in rows, none
    // touching another, so that they come to rest at once.
    engine::ContentFile SceneWithCardsInRows(int count) const;
    // A card of the prefab at `position` in a loaded scene.
    static game::CardDraggable& PlaceCard(engine::Scene& scene, const engine::AssetRegistry& assets,
                                          const std::string& prefab, engine::Vec3 position);

    std::vector<engine::ContentFile> assetFiles;
    engine::ContentFile sceneFile;
    engine::AssetRegistry assets;
    std::vector<std::string> cardPrefabs;
};

}  // namespace bench_support
