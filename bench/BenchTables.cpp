/*
 * Builds the tables the benchmarks time, in two ways. RestingTable makes a bare scene by hand,
 * with one kind of card, a rule that lets it stack and a camera over a middle card, and runs it
 * until the first pushes settle. GameScene reads the game's content once and keeps it unchanged:
 * its scene functions return an extended copy of the scene file's text, Load turns such a file
 * into live objects in a harness, and SpillCards and PlaceCard add cards to a scene afterwards.
 * Layouts follow from the count and seed alone, so that runs can be compared.
 */
#include "bench/BenchTables.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/Prefab.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cards/CardStackRuleProvider.h"
#include "game/cards/PlayAreaConstraint.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameSceneManager.h"
#include "tests/support/GameContentFiles.h"

namespace bench_support {

using game::CardDraggable;

// Needs a count of at least 1: the middle card is chosen inside the loop and used after it.
RestingTable::RestingTable(int count) {
    engine::Log::SetStandardErrorEnabled(false);
    harness.MakeCamera();
    matrix.AddCard(&kind);
    matrix.SetAllowed(0, 0, true);
    harness.MakeObject("Rules").AddComponent<game::CardStackRuleProvider>(
        [&](game::CardStackRuleProvider& p) { p.ruleMatrix = &matrix; });
    // Rounded up so that every card finds a place: 1000 cards give 32 per row and a table of 42 by
    // 66, with a margin round the rows.
    int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    float width = static_cast<float>(perRow) * 1.25f + 2.0f;
    float height = static_cast<float>(perRow) * 2.0f + 2.0f;
    engine::GameObject& table = harness.MakeObject("Table", {0.0f, 0.0f, 1.0f});
    table.AddComponent<engine::SpriteRenderer>([&](engine::SpriteRenderer& r) { r.size = {width, height}; });
    table.AddComponent<game::PlayAreaConstraint>();
    CardDraggable* previous = nullptr;
    int middleIndex = (perRow / 2) * perRow + perRow / 2;
    middleIndex -= middleIndex % 3 == 2 ? 1 : 0;  // a card that lies on no other
    for (int i = 0; i < count; ++i) {
        // A repeatable offset from 0 to 0.12: card 1 gets 0.02, card 6 gets 0.12 and card 7 gets
        // 0.01.
        float jitter = static_cast<float>((i * 7919) % 13) * 0.01f;
        engine::Vec2 at{-width / 2.0f + 1.5f + static_cast<float>(i % perRow) * 1.25f + jitter,
                        height / 2.0f - 1.5f - static_cast<float>(i / perRow) * 2.0f};
        engine::GameObject& object = harness.MakeObject("Card", {at, 0.0f});
        object.AddComponent<engine::BoxCollider2D>([](engine::BoxCollider2D& c) { c.size = {1.0f, 1.4f}; });
        object.AddComponent<engine::SpriteRenderer>([](engine::SpriteRenderer& r) { r.size = {1.0f, 1.4f}; });
        auto& card = object.AddComponent<CardDraggable>([&](CardDraggable& c) { c.SetDefinition(&kind); });
        if (previous && i % 3 == 2) {
            card.RestoreStackConnection(previous);
        }
        // The middle of the full square can lie past the last card: 2 cards give perRow 2 and
        // index 3, which is held to 1.
        if (i == std::min(middleIndex, count - 1)) {
            middle = &card;
        }
        previous = &card;
    }
    harness.Step(30);  // let the first pushes settle
    // Read after the settling, as the pushes may have moved the card; the camera is then put
    // straight over it.
    engine::Vec3 p = middle->GetTransform().Position();
    harness.GetScene().Find("Main Camera")->GetTransform().SetPosition({p.x, p.y, -10.0f});
}

namespace {
// Where loose cards land: the table below the customers' strip, away from its edges.
constexpr float SpillLeft = -9.5f, SpillRight = 9.5f, SpillBottom = -5.0f, SpillTop = 1.0f;
}  // namespace

GameScene::GameScene() {
    engine::Log::SetStandardErrorEnabled(false);
    game::GameContent::RegisterTypes();
    testing_support::GameContentFiles files = testing_support::GameContentFiles::Read();
    assetFiles = files.assets;
    sceneFile = files.scene;
    std::vector<engine::ContentError> errors;
    if (!game::GameContent::LoadAssets(assetFiles, assets, errors)) {
        throw std::runtime_error("the game's content does not load");
    }
    for (const char* id :
         {"card_bread_bottom", "card_bread_top", "card_raw_beef", "card_cheese", "card_coin"}) {
        cardPrefabs.emplace_back(id);
    }
}

// Works on a freshly parsed copy, so the shared sceneFile stays as it was read and the next
// benchmark starts from the same scene.
engine::ContentFile GameScene::SceneWithLooseCards(int count, unsigned seed) const {
    nlohmann::json scene = nlohmann::json::parse(sceneFile.text);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(SpillLeft, SpillRight), y(SpillBottom, SpillTop);
    for (int i = 0; i < count; ++i) {
        scene["objects"].push_back({{"prefab", cardPrefabs[static_cast<size_t>(i) % cardPrefabs.size()]},
                                    {"position", {x(random), y(random), 0.0f}}});
    }
    return {sceneFile.name, scene.dump()};
}

const GameScene& GameScene::Shared() {
    static const GameScene game;
    return game;
}

engine::ContentFile GameScene::SceneWithCardsInRows(int count) const {
    // A card's collider is 1.6 x 2.2: these pitches leave a gap of 0.2 all round.
    constexpr float PitchX = 1.8f, PitchY = 2.4f;
    nlohmann::json scene = nlohmann::json::parse(sceneFile.text);
    int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    float width = static_cast<float>(perRow) * PitchX;
    float height = static_cast<float>(perRow) * PitchY;
    for (nlohmann::json& object : scene["objects"]) {
        if (object.value("name", "") == "Table") {
            // The top edge stays at y 2 and the table grows downwards: 2000 cards make 45 per row,
            // a size of 85 by 112 and a centre at y -54.
            object["position"] = {0.0f, SpillTop + 1.0f - (height + 4.0f) / 2.0f, 1.0f};
            object["components"][0]["size"] = {width + 4.0f, height + 4.0f};
        }
    }
    for (int i = 0; i < count; ++i) {
        float x = -width / 2.0f + PitchX / 2.0f + static_cast<float>(i % perRow) * PitchX;
        float y = SpillTop - static_cast<float>(i / perRow) * PitchY;
        scene["objects"].push_back({{"prefab", cardPrefabs[static_cast<size_t>(i) % cardPrefabs.size()]},
                                    {"position", {x, y, 0.0f}}});
    }
    return {sceneFile.name, scene.dump()};
}

CardDraggable& GameScene::PlaceCard(engine::Scene& scene, const engine::AssetRegistry& assets,
                                    const std::string& prefab, engine::Vec3 position) {
    const auto* found = assets.Find<engine::Prefab>(prefab);
    if (!found) {
        throw std::runtime_error("no prefab " + prefab);
    }
    CardDraggable* card = found->Instantiate(scene, position, engine::Quat{}).GetComponent<CardDraggable>();
    if (!card) {
        throw std::runtime_error("the prefab " + prefab + " makes no card");
    }
    return *card;
}

void GameScene::Load(testing_support::SceneHarness& harness, const engine::ContentFile& file) const {
    // A static flag, shared by every scene of the process, so it is set again for each load and
    // before any object of the new scene exists.
    game::GameSceneManager::startFreshGameAfterSceneReload = true;
    std::vector<engine::ContentError> errors;
    if (!game::GameContent::LoadScene(harness.GetScene(), assets, file, errors)) {
        throw std::runtime_error("the game's scene does not load");
    }
}

// Draws x and then y just as SceneWithLooseCards does, so an equal count and seed give the same
// kinds and places, here in a scene already built.
void GameScene::SpillCards(engine::Scene& scene, int count, unsigned seed) const {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(SpillLeft, SpillRight), y(SpillBottom, SpillTop);
    for (int i = 0; i < count; ++i) {
        const auto* prefab =
            assets.Find<engine::Prefab>(cardPrefabs[static_cast<size_t>(i) % cardPrefabs.size()]);
        prefab->Instantiate(scene, {x(random), y(random), 0.0f}, engine::Quat{});
    }
}

}  // namespace bench_support
