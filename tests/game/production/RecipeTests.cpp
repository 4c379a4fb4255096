/*
 * Tests how a stack of cards is turned into a product by CardStackRecipeProcessor, and how the bar
 * showing its progress is built and drawn. The recipe tests lay a stack, step the scene frame by
 * frame and read the processor's active processes, the stack and the bar afterwards. A scan starts
 * a process for a matching stack; later frames add time to it, hold it, cancel it or complete it.
 * The bar tests create bars directly, without a processor, and check sizes, positions and sorting.
 * Frame counts matter throughout, as 60 steps make one second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/AssetRegistry.h"
#include "engine/data/ContentLoader.h"
#include "engine/data/Prefab.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/flow/GameContent.h"
#include "game/orders/HoverInfoPanel.h"
#include "game/production/CardStackRecipeProcessor.h"
#include "game/production/CardStackRecipeProgressBar.h"
#include "tests/game/cards/CardTable.h"

namespace {

using engine::Color;
using engine::Quat;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;
using game::CardDraggable;
using game::CardStackRecipe;
using game::CardStackRecipeProcessor;
using game::CardStackRecipeProgressBar;

// The product: a card kind and its template, authored as content would be; a template that is no card;
// and a processor with its recipes.
const char* ProductJson = R"({"assets": [
    {"type": "CardDefinition", "id": "patty", "displayName": "Patty"},
    {"type": "Prefab", "id": "patty-card", "root": {"name": "Patty", "components": [
        {"type": "BoxCollider2D", "size": [1, 1.4]},
        {"type": "SpriteRenderer", "size": [1, 1.4]},
        {"type": "CardDraggable", "cardDefinition": "patty"}]}},
    {"type": "Prefab", "id": "plain-card", "root": {"name": "Plain", "components": [{"type": "SpriteRenderer"}]}},
    {"type": "Prefab", "id": "kitchen", "root": {"name": "Kitchen", "components": [
        {"type": "CardStackRecipeProcessor", "scanInterval": 0.5, "progressBarSortingOffset": 4,
         "recipes": [{"recipeName": "Grill", "processingTitle": "煎制", "requiredCardsBottomToTop": ["patty", "patty"],
                      "consumedCards": ["patty"], "resultCardPrefab": "patty-card", "processingDuration": 2}]}]}}
]})";

constexpr float Frame = 1.0f / 60.0f;
constexpr int ScanFrames = 7;  // one scan interval of 0.1 s at 60 frames a second, and the frame it falls in

// Fixture for the processor tests: it loads the authored product into its own registry and offers
// helpers to build recipes, processors and stacks in code.
class RecipeTest : public testing_support::CardTableTest {
protected:
    // Runs once before the first test's SetUp, so the game's types are registered by the time
    // ProductJson is loaded.
    static void SetUpTestSuite() { game::GameContent::RegisterTypes(); }

    void SetUp() override {
        CardTableTest::SetUp();
        std::vector<engine::ContentError> errors;
        // A fatal failure here makes the test framework skip the test body, so no test goes on
        // with a null patty.
        ASSERT_TRUE(engine::ContentLoader::LoadAssets({{"product.json", ProductJson}}, assets, errors));
        patty = assets.Find<game::CardDefinition>("patty");
    }

    // Builds a recipe from kind names listed bottom to top, with the patty template as product.
    // The processing title stays unset, so recipes made here show their name as the title.
    CardStackRecipe Recipe(const std::string& name, const std::vector<std::string>& required,
                           const std::vector<std::string>& consumed, float duration) {
        CardStackRecipe recipe;
        recipe.recipeName = name;
        for (const std::string& id : required) {
            recipe.requiredCardsBottomToTop.push_back(Kind(id));
        }
        for (const std::string& id : consumed) {
            recipe.consumedCards.push_back(Kind(id));
        }
        recipe.resultCardPrefab = assets.Find<engine::Prefab>("patty-card");
        recipe.processingDuration = duration;
        return recipe;
    }

    // The setup callback moves the list out of the by-value parameter, so a caller's own recipes
    // stay untouched.
    CardStackRecipeProcessor& MakeProcessor(std::vector<CardStackRecipe> recipes) {
        return harness.MakeObject("Recipes").AddComponent<CardStackRecipeProcessor>(
            [&](CardStackRecipeProcessor& p) { p.recipes = std::move(recipes); });
    }

    // Cards of the given kinds stacked bottom to top at the origin.
    std::vector<CardDraggable*> Stack(const std::vector<std::string>& kinds) {
        std::vector<CardDraggable*> cards;
        for (const std::string& kind : kinds) {
            cards.push_back(&MakeCard(kind, {0.0f, 0.0f}));
        }
        // The cards are linked in list order, so the front one is the root that StackOf and the
        // processes are checked against.
        testing_support::LinkStack(cards);
        return cards;
    }

    // Returns the first active process, or null if there is none. The pointer leads into the
    // processor's own list, which changes as frames run, so the tests ask again after stepping
    // instead of keeping it.
    static const CardStackRecipeProcessor::ActiveRecipeProcess* Running(
        const CardStackRecipeProcessor& processor) {
        return processor.ActiveProcesses().empty() ? nullptr : &processor.ActiveProcesses().front();
    }

    // The fill's picture is one unit wide, so its horizontal scale is its width.
    static float FillWidth(const CardStackRecipeProgressBar& bar) {
        return bar.fillRenderer->GetTransform().LocalScale().x;
    }

    engine::AssetRegistry assets;
    const game::CardDefinition* patty = nullptr;
};

TEST_F(RecipeTest, BarFillsOverTheDurationThenTheProductTakesTheConsumedCardsPlace) {
    auto& processor = MakeProcessor({Recipe("Fry", {"bun", "beef"}, {"beef"}, 3.0f)});
    auto cards = Stack({"bun", "beef"});
    // The tilt gives the product something other than the default rotation to take over. Position
    // and rotation must come from the consumed card, whose place is noted now because the card
    // will be gone by the time of the check.
    cards[1]->GetTransform().SetRotation(Quat::FromZDegrees(10.0f));
    Vec3 beefAt = cards[1]->GetTransform().Position();
    // The reference turns false once the card is destroyed, which tells the old beef from a
    // product in the same place.
    engine::Ref<CardDraggable> beef = cards[1];

    // One frame is enough because a new processor scans in its first frame.
    harness.Step();
    ASSERT_NE(Running(processor), nullptr);
    engine::Ref<CardStackRecipeProgressBar> bar = Running(processor)->progressBar;
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->Owner().ActiveInHierarchy());
    Vec3 barAt = bar->GetTransform().Position();
    EXPECT_NEAR(barAt.x, 0.0f, 1e-5f);
    EXPECT_NEAR(barAt.y, 0.7f + 0.08f, 1e-5f);  // top of the bun's picture plus the offset
    EXPECT_EQ(barAt.z, cards[0]->GetTransform().Position().z);
    EXPECT_EQ(bar->shadowRenderer->sortingOrder, Order(*cards[0]) + processor.progressBarSortingOffset);

    // 90 frames are 1.5 s of 3 s, so the bar is half full. One frame adds 1.126 / 180, about
    // 0.006, to the width, which is more than the tolerance: the frame that started the process
    // must not count as cooking time.
    harness.Step(90);
    // The track is 1.15 wide, and the padding of 0.012 comes off both ends, leaving 1.126.
    float fullWidth = 1.15f - 2.0f * 0.012f;
    EXPECT_NEAR(FillWidth(*bar), 0.5f * fullWidth, 1e-3f);
    // 175 frames make about 2.92 s, just short of the duration. The stack has two cards before and
    // after completion, so the reference to the beef is what shows that nothing was replaced yet.
    harness.Step(85);
    EXPECT_EQ(StackOf(*cards[0]).size(), 2u);
    EXPECT_TRUE(beef);

    // Now 185 frames, about 3.08 s, so the process has completed.
    harness.Step(10);
    auto stack = StackOf(*cards[0]);
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[1]->Definition(), patty);
    EXPECT_EQ(stack[1]->GetTransform().Position(), beefAt);
    EXPECT_NEAR(stack[1]->GetTransform().Rotation().ZDegrees(), 10.0f, 1e-3f);
    EXPECT_FALSE(beef);
    EXPECT_FALSE(bar);
    EXPECT_TRUE(processor.ActiveProcesses().empty());
}

TEST_F(RecipeTest, ExtraCardOnTopHidesTheBarAndHoldsTheTimeUntilItIsTakenOff) {
    auto& processor = MakeProcessor({Recipe("Fry", {"bun", "beef"}, {"beef"}, 3.0f)});
    auto cards = Stack({"bun", "beef"});
    CardDraggable& cheese = MakeCard("cheese", {5.0f, 0.0f});
    CardDraggable& plate = MakeCard("plate", {-5.0f, 0.0f});
    harness.Step(90);
    ASSERT_NE(Running(processor), nullptr);
    engine::Ref<CardStackRecipeProgressBar> bar = Running(processor)->progressBar;

    // The extra card is linked directly, without the pointer, so no drag makes the stack busy and
    // the pause comes from the card alone.
    cheese.RestoreStackConnection(cards[1]);
    harness.Step();
    // Read after the frame in which the processor notices the card, so it is the value that has to
    // stay fixed.
    float held = Running(processor)->elapsedTime;
    float heldWidth = FillWidth(*bar);
    // 21 frames, or 0.35 s, span several scans. The stack no longer matches the recipe exactly,
    // yet a scan must not drop the paused process.
    harness.Step(3 * ScanFrames);
    ASSERT_NE(Running(processor), nullptr);
    EXPECT_TRUE(Running(processor)->isPausedByExtraTopCards);
    EXPECT_FALSE(bar->Owner().ActiveSelf());
    EXPECT_EQ(Running(processor)->elapsedTime, held);

    cheese.RestoreStackConnection(&plate);
    harness.Step();
    EXPECT_FALSE(Running(processor)->isPausedByExtraTopCards);
    EXPECT_TRUE(bar->Owner().ActiveSelf());
    // Exactly one frame is added: time runs again in the very frame the card is gone, without
    // making up for the pause.
    EXPECT_FLOAT_EQ(Running(processor)->elapsedTime, held + Frame);
    // The tolerance of 0.01 leaves room for the one frame of growth, about 0.006.
    EXPECT_NEAR(FillWidth(*bar), heldWidth, 0.01f);
}

TEST_F(RecipeTest, DraggingARecipeCardAwayCancelsAndPuttingItBackStartsAfresh) {
    auto& processor = MakeProcessor({Recipe("Fry", {"bun", "beef"}, {"beef"}, 3.0f)});
    auto cards = Stack({"bun", "beef"});
    harness.Step(60);
    ASSERT_NE(Running(processor), nullptr);
    engine::Ref<CardStackRecipeProgressBar> bar = Running(processor)->progressBar;

    // The bun's picture ends at y = -0.7, so a press at -0.8 hits the part of the beef that sticks
    // out below it and lifts the beef alone.
    harness.Drag({0.0f, -0.8f}, {5.0f, 0.0f});
    harness.Step();
    ASSERT_FALSE(cards[1]->IsStacked());
    EXPECT_TRUE(processor.ActiveProcesses().empty());
    EXPECT_FALSE(bar);

    cards[1]->RestoreStackConnection(cards[0]);
    harness.Step(ScanFrames);
    ASSERT_NE(Running(processor), nullptr);
    // A process that had kept its old time would stand near one second; a fresh one has less than
    // the seven frames just run.
    EXPECT_LT(Running(processor)->elapsedTime, ScanFrames * Frame);
}

TEST_F(RecipeTest, ZeroDurationAppliesAtTheNextScanWithoutABarAndConsumesTheLowestCardOfAKind) {
    auto& processor = MakeProcessor({Recipe("Press", {"bun", "beef", "beef"}, {"beef"}, 0.0f)});
    // Lets the first scan pass over an empty table, so the stack laid next has to wait for a later
    // one.
    harness.Step(3);
    auto cards = Stack({"bun", "beef", "beef"});
    Vec3 lowerBeefAt = cards[1]->GetTransform().Position();
    harness.Step(ScanFrames);
    auto stack = StackOf(*cards[0]);
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_EQ(stack[1]->Definition(), patty);
    // Of the two beef cards the lower is consumed, and the product goes into its slot in the
    // middle. The upper one must still be the same object and lie on the product.
    EXPECT_EQ(stack[1]->GetTransform().Position(), lowerBeefAt);
    EXPECT_EQ(stack[2], cards[2]);
    EXPECT_TRUE(processor.ActiveProcesses().empty());
    EXPECT_TRUE(scene.FindObjectsOfType<CardStackRecipeProgressBar>(true).empty());
}

TEST_F(RecipeTest, TheFirstRecipeThatFitsTheWholeStackIsTaken) {
    struct Case {
        const char* what;
        std::vector<std::string> stack;
        std::vector<CardStackRecipe> recipes;
        // Holds a recipe's name, which is enough to tell which of the case's recipes was started.
        std::string expected;  // empty: nothing starts
    };
    CardStackRecipe noTemplate = Recipe("NoTemplate", {"bun", "beef"}, {"beef"}, 1.0f);
    noTemplate.resultCardPrefab = nullptr;
    // A recipe fits when its required kinds equal the whole stack from the bottom up and it can
    // also be carried out: it needs a product template and at least one consumed card, with a
    // separate card in the stack for each entry. One beef therefore cannot serve {"beef", "beef"}.
    // A recipe that fails is skipped and the next one is tried.
    std::vector<Case> cases = {
        {"earlier of two matches",
         {"bun", "beef"},
         {Recipe("A", {"bun", "beef"}, {"beef"}, 1.0f), Recipe("B", {"bun", "beef"}, {"bun"}, 1.0f)},
         "A"},
        {"extra card above the required ones",
         {"bun", "beef", "cheese"},
         {Recipe("A", {"bun", "beef"}, {"beef"}, 1.0f)},
         ""},
        {"longer list skipped for a later exact one",
         {"bun", "beef"},
         {Recipe("A", {"bun", "beef", "cheese"}, {"beef"}, 1.0f),
          Recipe("B", {"bun", "beef"}, {"beef"}, 1.0f)},
         "B"},
        {"order matters", {"bun", "beef"}, {Recipe("A", {"beef", "bun"}, {"beef"}, 1.0f)}, ""},
        {"consumed kind missing from the stack",
         {"bun", "beef"},
         {Recipe("A", {"bun", "beef"}, {"cheese"}, 1.0f), Recipe("B", {"bun", "beef"}, {"beef"}, 1.0f)},
         "B"},
        {"consumed kind wanted twice",
         {"bun", "beef"},
         {Recipe("A", {"bun", "beef"}, {"beef", "beef"}, 1.0f)},
         ""},
        {"nothing consumed", {"bun", "beef"}, {Recipe("A", {"bun", "beef"}, {}, 1.0f)}, ""},
        {"no product template", {"bun", "beef"}, {noTemplate}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A table of its own for each case keeps cards and processors of earlier cases out of the
        // scan. The kinds still come from the fixture, so the stack and the recipes refer to the
        // same definitions.
        testing_support::SceneHarness table;
        auto& processor = table.MakeObject("Recipes").AddComponent<CardStackRecipeProcessor>(
            [&](CardStackRecipeProcessor& p) { p.recipes = c.recipes; });
        std::vector<CardDraggable*> cards;
        for (const std::string& kind : c.stack) {
            engine::GameObject& object = table.MakeObject(kind);
            object.AddComponent<SpriteRenderer>();
            auto& card =
                object.AddComponent<CardDraggable>([&](CardDraggable& d) { d.SetDefinition(Kind(kind)); });
            if (!cards.empty()) {
                card.RestoreStackConnection(cards.back());
            }
            cards.push_back(&card);
        }
        // The first frame scans, and the recipes last one second, so a match is still running when
        // it is read.
        table.Step();
        const auto* running = Running(processor);
        EXPECT_EQ(running ? processor.RecipeOf(*running)->RecipeName() : "", c.expected);
    }
}

TEST_F(RecipeTest, BusyStackNeitherStartsNorCompletesUntilItIsIdle) {
    auto& processor = MakeProcessor({Recipe("Fry", {"bun", "beef"}, {"beef"}, 1.0f)});
    auto cards = Stack({"bun", "beef"});
    // Suppressing one card is enough to make the whole stack busy; the beef is used here and the
    // bun further down.
    cards[1]->SetSeparationSuppressed(true);
    harness.Step(3 * ScanFrames);
    EXPECT_TRUE(processor.ActiveProcesses().empty());

    cards[1]->SetSeparationSuppressed(false);
    harness.Step(ScanFrames);
    ASSERT_NE(Running(processor), nullptr);
    engine::Ref<CardStackRecipeProgressBar> bar = Running(processor)->progressBar;
    cards[0]->SetSeparationSuppressed(true);
    // 1.5 s pass on a recipe of 1 s. Being busy does not stop the clock: the bar fills up and
    // stays full, and just the exchange of cards is put off.
    harness.Step(90);
    ASSERT_NE(Running(processor), nullptr);
    EXPECT_NEAR(FillWidth(*bar), 1.15f - 2.0f * 0.012f, 1e-5f);
    EXPECT_EQ(StackOf(*cards[0]), cards);

    cards[0]->SetSeparationSuppressed(false);
    // The time is already up, so completion needs one idle frame and not a wait for the next scan.
    harness.Step();
    EXPECT_TRUE(processor.ActiveProcesses().empty());
    EXPECT_EQ(StackOf(*cards[0])[1]->Definition(), patty);
}

TEST_F(RecipeTest, TemplateWithoutACardLeavesTheStackAsItWasAndWarnsUnderTheRecipesName) {
    // The blank name makes the warning use the placeholder name, and the zero duration makes the
    // recipe apply in the first frame.
    CardStackRecipe recipe = Recipe(" ", {"bun", "beef"}, {"beef"}, 0.0f);
    recipe.resultCardPrefab = assets.Find<engine::Prefab>("plain-card");
    MakeProcessor({recipe});
    auto cards = Stack({"bun", "beef"});
    harness.Step();
    EXPECT_EQ(StackOf(*cards[0]), cards);
    // The template's object must not stay behind in the scene after the failed attempt.
    EXPECT_EQ(scene.Find("Plain"), nullptr);
    ASSERT_EQ(harness.Log().Count(engine::LogLevel::Warning, "牌堆配方执行失败：未命名配方"), 1);
    for (const engine::LogLine& line : harness.Log().Lines()) {
        if (line.level == engine::LogLevel::Warning) {
            // The warning carries the bottom card's id, so the log entry can be traced to the
            // stack.
            EXPECT_EQ(line.contextId, cards[0]->InstanceId());
        }
    }
}

TEST_F(RecipeTest, TitleFallsBackToTheNameAndTheNameToAPlaceholder) {
    // A tab counts as blank just like an empty name, and the negative duration is read back as
    // zero.
    CardStackRecipe recipe = Recipe("\t", {"bun"}, {"bun"}, -2.0f);
    EXPECT_EQ(recipe.ProcessingTitle(), "未命名配方");
    recipe.recipeName = "Fry";
    EXPECT_EQ(recipe.ProcessingTitle(), "Fry");
    recipe.processingTitle = "煎制";
    EXPECT_EQ(recipe.ProcessingTitle(), "煎制");
    EXPECT_EQ(recipe.ProcessingDuration(), 0.0f);
}

TEST_F(RecipeTest, ProcessorAndItsRecipesAreAuthoredInContent) {
    engine::GameObject& kitchen =
        assets.Find<engine::Prefab>("kitchen")->Instantiate(scene, {}, Quat::Identity());
    auto* processor = kitchen.GetComponent<CardStackRecipeProcessor>();
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(processor->scanInterval, 0.5f);
    EXPECT_EQ(processor->progressBarSortingOffset, 4);
    // The content does not set this size, so the component's default has to survive loading.
    EXPECT_EQ(processor->styledProgressBarSize, (Vec2{1.2f, 0.16f}));
    ASSERT_EQ(processor->recipes.size(), 1u);
    const CardStackRecipe& recipe = processor->recipes[0];
    EXPECT_EQ(recipe.RecipeName(), "Grill");
    EXPECT_EQ(recipe.ProcessingTitle(), "煎制");
    // The kinds are compared as pointers: the ids in the content must resolve to the registry's
    // own definition, here the same one twice.
    EXPECT_EQ(recipe.RequiredCardsBottomToTop(), (std::vector<const game::CardDefinition*>{patty, patty}));
    EXPECT_EQ(recipe.ConsumedCards(), (std::vector<const game::CardDefinition*>{patty}));
    EXPECT_EQ(recipe.ResultCardPrefab(), assets.Find<engine::Prefab>("patty-card"));
    EXPECT_EQ(recipe.ProcessingDuration(), 2.0f);
}

class RecipeProgressBarTest : public testing_support::SceneFixture {
protected:
    // The sorting layers are static and outlive a test, so layers defined by one are cleared
    // before the next.
    void TearDown() override { engine::SortingLayers::Define({}); }

    // Colours and shadow offset are fixed, leaving size, border and padding as the values that
    // vary between tests.
    CardStackRecipeProgressBar& Make(Vec2 size, float border, float padding) {
        return CardStackRecipeProgressBar::Create(
            scene, size, border, padding, Color{0.1f, 0.1f, 0.1f, 1.0f}, Color{0.9f, 0.9f, 0.8f, 1.0f},
            Color{0.2f, 0.2f, 0.2f, 1.0f}, Color{0.0f, 0.0f, 0.0f, 0.25f}, {0.025f, -0.025f});
    }

    static void ExpectNear(Vec3 actual, Vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }
};

TEST_F(RecipeProgressBarTest, BuildsShadowFrameTrackAndFillFromTheStyle) {
    CardStackRecipeProgressBar& bar = Make({1.2f, 0.16f}, 0.025f, 0.012f);
    EXPECT_EQ(bar.Owner().Name(), "Recipe Progress Bar");
    EXPECT_EQ(bar.GetTransform().Parent(), nullptr);
    std::vector<std::string> names;
    for (engine::Transform* child : bar.GetTransform().Children()) {
        names.push_back(child->Owner().Name());
    }
    // The children are listed from back to front, the same order in which the sorting test expects
    // them to be drawn.
    EXPECT_EQ(names, (std::vector<std::string>{"Shadow", "Border", "Track", "Fill"}));
    EXPECT_EQ(bar.shadowRenderer->color, (Color{0.0f, 0.0f, 0.0f, 0.25f}));
    EXPECT_EQ(bar.fillRenderer->color, (Color{0.2f, 0.2f, 0.2f, 1.0f}));
    ExpectNear(bar.shadowRenderer->GetTransform().LocalPosition(), {0.025f, -0.025f, 0.0f});
    ExpectNear(bar.shadowRenderer->GetTransform().LocalScale(), {1.2f, 0.16f, 1.0f});
    ExpectNear(bar.borderRenderer->GetTransform().LocalScale(), {1.2f, 0.16f, 1.0f});
    // The border comes off both sides: 1.2 - 0.05 = 1.15 and 0.16 - 0.05 = 0.11. Padding then
    // takes 0.024 off the height for the fill below, giving 0.086, while its width starts at zero.
    ExpectNear(bar.trackRenderer->GetTransform().LocalScale(), {1.15f, 0.11f, 1.0f});
    ExpectNear(bar.fillRenderer->GetTransform().LocalScale(), {0.0f, 0.086f, 1.0f});
    EXPECT_EQ(bar.fillRenderer->size, (Vec2{1.0f, 1.0f}));

    struct Style {
        Vec2 size;
        float border;
        Vec2 track;
    };
    // The first border is cut to 0.45 of the short side: 0.072, so the track is 1.2 - 0.144 by
    // 0.16 - 0.144. The second is raised to 0.005, taking 0.01 off both dimensions. A zero or
    // negative size still yields a small positive track.
    for (const Style& s :
         std::vector<Style>{{{1.2f, 0.16f}, 0.5f, {1.056f, 0.016f}},     // frame capped by the short side
                            {{1.2f, 0.16f}, 0.001f, {1.19f, 0.15f}},     // too thin: a fixed hairline
                            {{0.0f, -1.0f}, 0.025f, {0.01f, 0.01f}}}) {  // degenerate size
        CardStackRecipeProgressBar& other = Make(s.size, s.border, 0.0f);
        EXPECT_NEAR(other.trackSize.x, s.track.x, 1e-5f);
        EXPECT_NEAR(other.trackSize.y, s.track.y, 1e-5f);
    }
}

TEST_F(RecipeProgressBarTest, FillGrowsFromTheLeftEdgeOfTheInnerArea) {
    CardStackRecipeProgressBar& bar = Make({1.2f, 0.16f}, 0.025f, 0.012f);
    const float inner = 1.15f - 0.024f;
    struct Case {
        float progress;
        float width;
    };
    // Going from 0.5 down to 0.25 shows that the fill can shrink again; 2 and -1 are clamped to
    // full and empty.
    for (const Case& c :
         std::vector<Case>{{0.5f, 0.5f * inner}, {0.25f, 0.25f * inner}, {2.0f, inner}, {-1.0f, 0.0f}}) {
        SCOPED_TRACE(c.progress);
        bar.SetProgress(c.progress);
        engine::Transform& fill = bar.fillRenderer->GetTransform();
        ExpectNear(fill.LocalScale(), {c.width, 0.086f, 1.0f});
        // Scaling works around the centre, so the centre has to move to keep the left edge still.
        // At one half the width is 0.563 and the centre -0.2815, which puts the left edge at
        // -0.563, half the inner width.
        ExpectNear(fill.LocalPosition(), {c.width / 2.0f - inner / 2.0f, 0.0f, 0.0f});
    }
}

TEST_F(RecipeProgressBarTest, DrawsAboveTheHighestEnabledPartOfTheCard) {
    engine::SortingLayers::Define({"Default", "Cards"});
    CardStackRecipeProgressBar& bar = Make({1.2f, 0.16f}, 0.025f, 0.012f);
    engine::GameObject& card = harness.MakeObject("Card");
    auto& draggable = card.AddComponent<CardDraggable>();
    auto part = [&](const char* name, const char* layer, int order, bool enabled) {
        engine::GameObject& child = harness.MakeObject(name);
        // The renderers sit on children of the card, so the search for the highest one has to look
        // below the card's own object.
        child.GetTransform().SetParent(&card.GetTransform());
        auto& r = child.AddComponent<SpriteRenderer>([&](SpriteRenderer& s) {
            s.sortingLayerName = layer;
            s.sortingOrder = order;
        });
        r.SetEnabled(enabled);
    };
    // The layer counts before the order: Face has order 40 but lies on the lower layer, so Edge
    // with 3 on Cards wins. Hidden would win with 90 but is disabled.
    part("Face", "Default", 40, true);
    part("Edge", "Cards", 3, true);
    part("Glow", "Cards", 2, true);
    part("Hidden", "Cards", 90, false);

    bar.SetSortingFrom(&draggable, 20);
    std::vector<SpriteRenderer*> parts = {bar.shadowRenderer.Get(), bar.borderRenderer.Get(),
                                          bar.trackRenderer.Get(), bar.fillRenderer.Get()};
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->sortingLayerName, "Cards");
        // Edge's 3 plus the offset of 20 gives 23 for the shadow; border, track and fill follow at
        // 24, 25 and 26.
        EXPECT_EQ(parts[i]->sortingOrder, 23 + static_cast<int>(i));
    }
}

}  // namespace

namespace {

TEST_F(RecipeTest, APausedClockHoldsTheBarAndTheRemainingTimeShownForTheHoveredStack) {
    auto& processor = MakeProcessor({Recipe("Fry", {"bun", "beef"}, {"beef"}, 3.0f)});
    auto& panelObject = harness.MakeObject("Panel");
    auto& title = harness.MakeObject("Title").AddComponent<engine::Text>();
    auto& description = harness.MakeObject("Description").AddComponent<engine::Text>();
    panelObject.AddComponent<game::HoverInfoPanel>([&](game::HoverInfoPanel& p) {
        p.titleText = &title;
        p.descriptionText = &description;
    });
    auto& clock = harness.MakeObject("Clock").AddComponent<game::MoonYearProgressBar>();
    // Takes the clock out of its start-menu pause and starts it, leaving PauseGame below as the
    // pause under test.
    clock.SetStartMenuPaused(false);
    clock.StartTimer();
    Stack({"bun", "beef"});
    harness.PointerMove({0.0f, -0.2f});  // over the beef
    harness.Step(60);
    ASSERT_NE(Running(processor), nullptr);
    EXPECT_EQ(title.GetText(), "Fry");
    // Kept as text, so the later comparison shows that the remaining time stood still on screen as
    // well as in the process.
    std::string shown = description.GetText();
    clock.PauseGame();
    float held = Running(processor)->elapsedTime;
    harness.Step(60);
    EXPECT_EQ(Running(processor)->elapsedTime, held);
    EXPECT_EQ(description.GetText(), shown);
    // Searching backwards from position 0 can match at the start alone, which makes this a test
    // for the prefix.
    EXPECT_EQ(shown.rfind("还剩", 0), 0u);
    clock.ResumeGame();
    harness.Step(60);
    EXPECT_GT(Running(processor)->elapsedTime, held);
    harness.PointerMove({8.0f, 8.0f});
    EXPECT_EQ(title.GetText(), "");
}

TEST_F(RecipeTest, TwoStacksCookingAtOnceKeepTheirOwnBarsAndTimes) {
    auto& processor = MakeProcessor({Recipe("Fry", {"bun", "beef"}, {"beef"}, 3.0f)});
    auto first = Stack({"bun", "beef"});
    harness.Step(60);
    // Stack() lays its cards at the origin, where the first stack is, so the second is built by
    // hand at x = 6.
    CardDraggable& secondBun = MakeCard("bun", {6.0f, 0.0f});
    CardDraggable& secondBeef = MakeCard("beef", {6.0f, 0.0f});
    secondBeef.RestoreStackConnection(&secondBun);
    harness.Step(ScanFrames);

    ASSERT_EQ(processor.ActiveProcesses().size(), 2u) << "each stack has a process of its own";
    const auto& processes = processor.ActiveProcesses();
    EXPECT_NE(processes[0].stackRoot.Get(), processes[1].stackRoot.Get());
    EXPECT_NE(processes[0].progressBar.Get(), processes[1].progressBar.Get());
    // The first stack is about a second ahead; 0.8 allows some slack for the frame in which the
    // scan found the second.
    EXPECT_GT(processes[0].elapsedTime, processes[1].elapsedTime + 0.8f);

    harness.Step(120);  // 3.1 s after the first stack started, about 2 s after the second
    EXPECT_EQ(StackOf(*first[0])[1]->Definition(), patty);
    EXPECT_EQ(StackOf(secondBun)[1], &secondBeef) << "the second stack still cooks";
    ASSERT_EQ(processor.ActiveProcesses().size(), 1u);
    EXPECT_EQ(processor.ActiveProcesses().front().stackRoot.Get(), &secondBun);

    // The second stack has now had at least 190 frames since it was found, about 3.17 s, so it is
    // done too.
    harness.Step(70);
    EXPECT_EQ(StackOf(secondBun)[1]->Definition(), patty);
    EXPECT_TRUE(processor.ActiveProcesses().empty());
}

}  // namespace
