/*
 * Checks the shipped content files themselves: the card kinds, their templates, the stacking rules
 * and the scene. One half loads them as they are and compares names, rules and a burger built by
 * pointer with fixed expectations. The other half alters one piece of text in a copy and expects
 * the loader to refuse it with an error that names the file and the entry. The altered snippets
 * must match the files' text exactly, spacing included, so a content edit can require a change
 * here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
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
    // Files and assets are loaded anew for each test. A fatal failure here keeps the test body
    // from running, so tests can rely on loaded assets.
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
    // Names are compared byte for byte, and the brackets differ: some entries use ASCII brackets,
    // others the full-width ones. Retyping a name with the other kind makes the test fail.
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
    // Goes through the registry rather than the table above, so a newly added kind is covered
    // without being listed here.
    for (const CardDefinition* kind : assets.All<CardDefinition>()) {
        ASSERT_NE(kind->CardPrefab(), nullptr) << kind->Id();
        engine::GameObject& card = kind->CardPrefab()->Instantiate(scene, {}, {});
        ASSERT_NE(card.GetComponent<CardDraggable>(), nullptr) << kind->Id();
        // A template copied from another kind would still create a working card; comparing the
        // definition catches it.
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
    // Order matters in a pair: steak may lie on the bottom bread, but not the bottom bread on
    // steak. Raw beef is refused directly on the stove although stove, pan and beef are allowed as
    // a chain, so permission doesn't carry over from one neighbour to the next.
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
    // Set before the scene is loaded and stepped, so that the start sees it.
    game::GameSceneManager::startFreshGameAfterSceneReload = true;  // straight past the start menu
    ASSERT_TRUE(files.LoadScene(scene, assets));
    testing_support::LayOutEveryKind(scene, assets);
    harness.Step();
    std::vector<CardDraggable*> burger;
    // The tomato is left out, so this burger also needs the top bread to be accepted straight on
    // lettuce, a pair the rules test above doesn't list.
    for (const char* id : {"bread_bottom", "steak", "cheese", "lettuce", "bread_top"}) {
        CardDraggable* card = testing_support::LooseCard(Kind(id));
        ASSERT_NE(card, nullptr) << id;
        burger.push_back(card);
    }
    testing_support::StackByPointer(harness, burger, 10);
    // Compares the whole stack from its bottom card, so a missing, extra or misplaced card fails.
    EXPECT_EQ(testing_support::StackOf(*burger.front()), burger);
}

TEST_F(CardContentTest, MalformedContentIsRefusedNamingTheFileAndTheEntry) {
    struct Case {
        const char* file;
        std::string from;
        std::string to;
        std::string expected;  // the start of the first error
    };
    // A syntax error is reported by line, since no entry can be named before the file parses. The
    // others give the path to the value, such as assets[0].rows[6].accepts[0] for the misspelt
    // card. Values just past a bound are covered too: 0.005 where 0.01 is the least, and 0 where
    // the lifetime must be above 0.
    std::vector<Case> cases{
        {"cards.json", "\"assets\": [", "\"assets\": [,", "cards.json: line"},
        {"cards.json", "\"sellPrice\": 3", "\"sellPrice\": \"3\"", "cards.json: assets[4].sellPrice: "},
        {"rules.json", "{\"card\": \"stove\", \"accepts\": [\"frying_pan\"]}",
         "{\"card\": \"stove\", \"accepts\": [\"frying_pen\"]}",
         "rules.json: assets[0].rows[6].accepts[0]: "},
        {"cards.json", "\"saveId\": \"card.steak\"", "\"saveId\": \"card.raw_beef\"", "cards.json: assets["},
        {"prefabs.json", "\"dashLength\": 0.2,", "\"dashLength\": 0.005,",
         "prefabs.json: assets[0].root.components[3].dashLength: 0.005 is out of range (at least 0.01)"},
        {"flow.json", "\"dayEndMaskOpacity\": 0.45", "\"dayEndMaskOpacity\": 1.5",
         "flow.json: assets[0].root.components[1].dayEndMaskOpacity: 1.5 is out of range (from 0 to 1)"},
        {"effects.json", "\"count\": 28", "\"count\": 100000",
         "effects.json: assets[1].root.components[0].count: 100000 is out of range (from 0 to 1000)"},
        {"effects.json", "\"lifetime\": 0.7", "\"lifetime\": 0",
         "effects.json: assets[1].root.components[0].lifetime: 0 is out of range (above 0)"},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that changes don't pile up. Only the first match in the
        // named file is replaced.
        std::vector<engine::ContentFile> broken = files.assets;
        for (engine::ContentFile& f : broken) {
            if (f.name == c.file) {
                size_t at = f.text.find(c.from);
                ASSERT_NE(at, std::string::npos) << c.from;
                f.text.replace(at, c.from.size(), c.to);
            }
        }
        engine::AssetRegistry target = std::move(assets);
        // Taken after the registry was moved, so the later comparison of addresses shows whether
        // the refused load replaced the definition.
        const CardDefinition* coinBefore = target.Find<CardDefinition>("coin");
        std::vector<engine::ContentError> errors;
        EXPECT_FALSE(game::GameContent::LoadAssets(broken, target, errors)) << c.to;
        ASSERT_FALSE(errors.empty()) << c.to;
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the expected text.
        EXPECT_EQ(errors.front().ToString().rfind(c.expected, 0), 0u) << errors.front().ToString();
        EXPECT_EQ(target.Find<CardDefinition>("coin"), coinBefore) << "the loaded content must stay in use";
        // Handed back because the next case moves it out again.
        assets = std::move(target);
    }
}

TEST_F(CardContentTest, ASceneWithoutAnObjectThePlayNeedsIsRefusedAndNothingIsBuilt) {
    struct Case {
        std::string from;
        std::string to;
        std::string expected;
    };
    // The camera loses its tag while the other objects are switched off; either way the object is
    // still in the file, but no longer counts as present.
    const std::vector<Case> cases{
        {"\"tag\": \"MainCamera\"", "\"tag\": \"Untagged\"",
         "scene.json: objects: no active object tagged \"MainCamera\" with component Camera"},
        {"\"name\": \"Table\",", "\"name\": \"Table\", \"active\": false,",
         "scene.json: objects: no active object with component PlayAreaConstraint"},
        {"\"name\": \"Stack Rules\",", "\"name\": \"Stack Rules\", \"active\": false,",
         "scene.json: objects: no active object with component CardStackRuleProvider"},
        {"\"name\": \"Event System\",", "\"name\": \"Event System\", \"active\": false,",
         "scene.json: objects: no active object with component EventSystem"},
        {"\"name\": \"Game Scene Manager\",", "\"name\": \"Game Scene Manager\", \"active\": false,",
         "scene.json: objects: no active object with component GameSceneManager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        engine::ContentFile broken = files.scene;
        std::size_t at = broken.text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        // The replacement hits the first match, so a second one could leave the wrong object
        // changed.
        ASSERT_EQ(broken.text.find(c.from, at + 1), std::string::npos) << "the change must be unambiguous";
        broken.text.replace(at, c.from.size(), c.to);
        // Emptied so that the error found below must come from this load.
        harness.Log().Clear();
        std::vector<engine::ContentError> errors;
        EXPECT_FALSE(game::GameContent::LoadScene(scene, assets, broken, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].ToString(), c.expected);
        EXPECT_TRUE(harness.Log().Contains(engine::LogLevel::Error, c.expected));
        // The cases share one scene, so a refused load that left objects behind would also disturb
        // the next case.
        EXPECT_TRUE(scene.Objects().empty());
    }
    // The same scene, whole, still builds.
    EXPECT_TRUE(files.LoadScene(scene, assets));
    EXPECT_FALSE(scene.Objects().empty());
}

}  // namespace
