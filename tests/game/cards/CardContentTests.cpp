#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Prefab.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardStackRuleMatrix.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameSceneManager.h"
#include "tests/support/CardStacks.h"
#include "tests/support/GameContentFiles.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/StartingTable.h"

namespace {

using game::CardDefinition;
using game::CardDraggable;
using testing_support::GameContentFiles;

class CardContentTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        files = GameContentFiles::Read();
        ASSERT_TRUE(files.LoadAssets(assets));
    }

    const CardDefinition* Kind(const std::string& id) { return assets.Find<CardDefinition>(id); }

    GameContentFiles files;
    engine::AssetRegistry assets;
};

TEST_F(CardContentTest, EveryKindHasAChineseNameAndATemplateOfItsOwnKind) {
    struct Expected {
        const char* id;
        const char* name;
        game::CardType type;
    };
    for (Expected e : {Expected{"coin", "金币", game::CardType::Coin},
                       {"bread_top", "面包(上)", game::CardType::Ingredient},
                       {"bread_bottom", "面包(下)", game::CardType::Ingredient},
                       {"raw_beef", "牛肉(生)", game::CardType::Ingredient},
                       {"steak", "牛排", game::CardType::Product},
                       {"frying_pan", "平底锅", game::CardType::Cookware},
                       {"stove", "炉灶", game::CardType::Cookware},
                       {"raw_chicken_leg", "炸鸡腿（生）", game::CardType::Ingredient},
                       {"raw_fries", "薯条（生）", game::CardType::Ingredient}}) {
        const CardDefinition* kind = Kind(e.id);
        ASSERT_NE(kind, nullptr) << e.id;
        EXPECT_EQ(kind->DisplayName(), e.name);
        EXPECT_EQ(kind->Type(), e.type) << e.id;
    }
    for (const CardDefinition* kind : assets.All<CardDefinition>()) {
        ASSERT_NE(kind->CardPrefab(), nullptr) << kind->Id();
        engine::GameObject& card = kind->CardPrefab()->Instantiate(scene, {}, {});
        ASSERT_NE(card.GetComponent<CardDraggable>(), nullptr) << kind->Id();
        EXPECT_EQ(card.GetComponent<CardDraggable>()->Definition(), kind) << kind->Id();
        EXPECT_FALSE(kind->Description().empty()) << kind->Id();
    }
}

TEST_F(CardContentTest, TheRulesBuildBurgersAndCookingStationsAndNothingElse) {
    const auto* rules = assets.Find<game::CardStackRuleMatrix>("stack_rules");
    ASSERT_NE(rules, nullptr);
    struct Pair {
        const char* below;
        const char* above;
        bool allowed;
    };
    for (Pair p : {Pair{"bread_bottom", "steak", true},
                   {"steak", "cheese", true},
                   {"cheese", "lettuce", true},
                   {"lettuce", "tomato", true},
                   {"tomato", "bread_top", true},
                   {"stove", "frying_pan", true},
                   {"frying_pan", "raw_beef", true},
                   {"coin", "coin", true},
                   {"steak", "bread_bottom", false},
                   {"raw_beef", "stove", false},
                   {"frying_pan", "stove", false},
                   {"bread_top", "steak", false},
                   {"bread_bottom", "coin", false},
                   {"stove", "raw_beef", false}}) {
        EXPECT_EQ(rules->CanPlace(Kind(p.below), Kind(p.above)), p.allowed) << p.above << " on " << p.below;
    }
}

TEST_F(CardContentTest, ABurgerIsBuiltFromTheTablesLooseCardsByPointer) {
    game::GameSceneManager::startFreshGameAfterSceneReload = true;  // straight past the start menu
    ASSERT_TRUE(files.LoadScene(scene, assets));
    testing_support::LayOutEveryKind(scene, assets);
    harness.Step();
    std::vector<CardDraggable*> burger;
    for (const char* id : {"bread_bottom", "steak", "cheese", "lettuce", "bread_top"}) {
        CardDraggable* card = testing_support::LooseCard(Kind(id));
        ASSERT_NE(card, nullptr) << id;
        burger.push_back(card);
    }
    testing_support::StackByPointer(harness, burger, 10);
    EXPECT_EQ(testing_support::StackOf(*burger.front()), burger);
}

TEST_F(CardContentTest, MalformedContentIsRefusedNamingTheFileAndTheEntry) {
    struct Case {
        const char* file;
        std::string from;
        std::string to;
        std::string expected;  // the start of the first error
    };
    std::vector<Case> cases{
        {"cards.json", "\"assets\": [", "\"assets\": [,", "cards.json: line"},
        {"cards.json", "\"sellPrice\": 3", "\"sellPrice\": \"3\"", "cards.json: assets[4].sellPrice: "},
        {"rules.json", "{\"card\": \"stove\", \"accepts\": [\"frying_pan\"]}",
         "{\"card\": \"stove\", \"accepts\": [\"frying_pen\"]}",
         "rules.json: assets[0].rows[6].accepts[0]: "},
        {"cards.json", "\"saveId\": \"card.steak\"", "\"saveId\": \"card.raw_beef\"", "cards.json: assets["},
    };
    for (const Case& c : cases) {
        std::vector<engine::ContentFile> broken = files.assets;
        for (engine::ContentFile& f : broken) {
            if (f.name == c.file) {
                size_t at = f.text.find(c.from);
                ASSERT_NE(at, std::string::npos) << c.from;
                f.text.replace(at, c.from.size(), c.to);
            }
        }
        engine::AssetRegistry target = std::move(assets);
        const CardDefinition* coinBefore = target.Find<CardDefinition>("coin");
        std::vector<engine::ContentError> errors;
        EXPECT_FALSE(game::GameContent::LoadAssets(broken, target, errors)) << c.to;
        ASSERT_FALSE(errors.empty()) << c.to;
        EXPECT_EQ(errors.front().ToString().rfind(c.expected, 0), 0u) << errors.front().ToString();
        EXPECT_EQ(target.Find<CardDefinition>("coin"), coinBefore) << "the loaded content must stay in use";
        assets = std::move(target);
    }
}

}  // namespace
