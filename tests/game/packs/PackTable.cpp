/*
 * Builds a small table of made-up content for the pack and shop tests, independent of the game's
 * own files. SetUp loads the JSON below into the registry and enters the four kinds in the
 * stacking matrix. MakePack then puts packs on the table from the one template, and ReleaseAndLand
 * takes cards out of them. The lookups all go through the same registry, so definitions can be
 * compared by address.
 */
#include "tests/game/packs/PackTable.h"

#include <gtest/gtest.h>

#include "engine/data/ContentLoader.h"
#include "game/flow/GameContent.h"

namespace testing_support {

namespace {

// A kind's template must be called "card-" plus the id of its definition, as CardTemplate builds
// the name that way: "b" gives "card-b". A kind added here also has to be added to the list in
// SetUp, or it gets no row in the matrix.
const char* PackJson = R"({"assets": [
    {"type": "CardDefinition", "id": "a", "displayName": "甲", "sellPrice": 1},
    {"type": "CardDefinition", "id": "b", "displayName": "乙", "sellPrice": 1},
    {"type": "CardDefinition", "id": "c", "displayName": "丙", "sellPrice": 1},
    {"type": "CardDefinition", "id": "coin", "displayName": "金币", "cardType": "Coin", "sellPrice": 1},
    {"type": "Prefab", "id": "card-a", "root": {"name": "A", "components": [
        {"type": "BoxCollider2D", "size": [1, 1.4]}, {"type": "SpriteRenderer", "size": [1, 1.4]},
        {"type": "CardDraggable", "cardDefinition": "a"}]}},
    {"type": "Prefab", "id": "card-b", "root": {"name": "B", "components": [
        {"type": "BoxCollider2D", "size": [1, 1.4]}, {"type": "SpriteRenderer", "size": [1, 1.4]},
        {"type": "CardDraggable", "cardDefinition": "b"}]}},
    {"type": "Prefab", "id": "card-c", "root": {"name": "C", "components": [
        {"type": "BoxCollider2D", "size": [1, 1.4]}, {"type": "SpriteRenderer", "size": [1, 1.4]},
        {"type": "CardDraggable", "cardDefinition": "c"}]}},
    {"type": "Prefab", "id": "card-coin", "root": {"name": "Coin", "components": [
        {"type": "BoxCollider2D", "size": [1, 1.4]}, {"type": "SpriteRenderer", "size": [1, 1.4]},
        {"type": "CardDraggable", "cardDefinition": "coin"}]}},
    {"type": "Prefab", "id": "pack", "root": {"name": "Pack", "components": [
        {"type": "BoxCollider2D", "size": [1.2, 1.6]},
        {"type": "SpriteRenderer", "size": [1.2, 1.6], "sortingOrder": 5},
        {"type": "CardPackSpawner", "spawnPoint": "Spawn",
         "landingPoints": ["L0", "L1", "L2", "L3"], "preferExistingSameCard": false},
        {"type": "CardPackInteraction"}],
     "children": [{"name": "Spawn"},
        {"name": "L0", "position": [-3, -3, 0]}, {"name": "L1", "position": [-1, -3, 0]},
        {"name": "L2", "position": [1, -3, 0]}, {"name": "L3", "position": [3, -3, 0]}]}}
]})";

}  // namespace

// The loader meets these types by name in the JSON, so they are registered before the first SetUp
// loads it.
void PackTableTest::SetUpTestSuite() {
    game::GameContent::RegisterTypes();
}

void PackTableTest::SetUp() {
    // The base comes first, since the matrix filled below is its own.
    CardTableTest::SetUp();
    std::vector<engine::ContentError> errors;
    ASSERT_TRUE(engine::ContentLoader::LoadAssets({{"packs.json", PackJson}}, assets, errors))
        << (errors.empty() ? "" : errors.front().ToString());
    for (const char* kind : {"a", "b", "c", "coin"}) {
        const game::CardDefinition* definition = ContentKind(kind);
        matrix->AddCard(definition);
        // AddCard appends, so the last index is the card just added. In a matrix that began empty,
        // "a" gets (0, 0) and "coin" (3, 3). Pairs of different kinds are not allowed here; a test
        // that stacks them must do so itself.
        matrix->SetAllowed(matrix->CardCount() - 1, matrix->CardCount() - 1, true);  // each piles on itself
    }
}

// The pack belongs to the scene. A kind listed twice gives two entries, and an empty list leaves
// the pack without any. No frame runs in here, so the mode and entries are in place before the
// next one.
game::CardPackSpawner& PackTableTest::MakePack(engine::Vec2 position, std::vector<std::string> kinds,
                                               game::CardPackSpawner::CardGenerationMode mode) {
    engine::GameObject& object =
        assets.Find<engine::Prefab>("pack")->Instantiate(scene, {position, 0.0f}, engine::Quat::Identity());
    auto& spawner = *object.GetComponent<game::CardPackSpawner>();
    spawner.generationMode = mode;
    spawner.cardEntries.clear();
    for (const std::string& kind : kinds) {
        spawner.cardEntries.emplace_back(CardTemplate(kind));
    }
    return spawner;
}

const engine::Prefab* PackTableTest::CardTemplate(const std::string& kind) const {
    return assets.Find<engine::Prefab>("card-" + kind);
}

const game::CardDefinition* PackTableTest::ContentKind(const std::string& kind) const {
    return assets.Find<game::CardDefinition>(kind);
}

std::vector<game::CardDraggable*> PackTableTest::CardsOf(const std::string& kind) const {
    std::vector<game::CardDraggable*> found;
    for (game::CardDraggable* card : game::CardDraggable::LiveCards()) {
        // Matches by the address of the definition, so a card whose definition was made outside
        // this registry is not counted, even under the same id.
        if (card->Definition() == ContentKind(kind)) {
            found.push_back(card);
        }
    }
    return found;
}

void PackTableTest::ReleaseAndLand(game::CardPackSpawner& pack) {
    pack.ReleaseCard();
    // At 60 frames a second, 45 frames are 0.75 s, which leaves some room after the flight.
    harness.Step(45);  // a flight of 0.5 s, then the landing frame
}

}  // namespace testing_support
