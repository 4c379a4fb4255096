/*
 * Runs fryer and double fryer cards in a simulated scene and checks when frying starts, how its
 * progress bar fills, what cancels it and what ends up on the stack. The fixture adds a configured
 * machine component to a plain card, lays raw cards onto it and steps the harness frame by frame.
 * A machine picks up its work during a step, so the tests step at least once after changing the
 * table before they read its state. The last test instead loads the shipped game content and
 * checks that its fryer templates are wired to the right cards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/data/AssetRegistry.h"
#include "engine/data/ContentLoader.h"
#include "engine/data/Prefab.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/flow/GameContent.h"
#include "game/production/CardStackRecipeProgressBar.h"
#include "game/production/DoubleFryerCard.h"
#include "game/production/FryerCard.h"
#include "tests/game/cards/CardTable.h"
#include "tests/game/production/ProgressBars.h"
#include "tests/support/GameContentFiles.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::CardDraggable;
using game::CardStackRecipeProgressBar;
using game::DoubleFryerCard;
using game::FryerCard;

// The fried products, authored as content would be.
const char* ProductsJson = R"({"assets": [
    {"type": "CardDefinition", "id": "fried_leg", "displayName": "Fried leg"},
    {"type": "CardDefinition", "id": "fried_fries", "displayName": "Fried fries"},
    {"type": "Prefab", "id": "fried_leg", "root": {"name": "Fried leg", "components": [
        {"type": "BoxCollider2D", "size": [1, 1.4]}, {"type": "SpriteRenderer", "size": [1, 1.4]},
        {"type": "CardDraggable", "cardDefinition": "fried_leg"}]}},
    {"type": "Prefab", "id": "fried_fries", "root": {"name": "Fried fries", "components": [
        {"type": "BoxCollider2D", "size": [1, 1.4]}, {"type": "SpriteRenderer", "size": [1, 1.4]},
        {"type": "CardDraggable", "cardDefinition": "fried_fries"}]}}
]})";

constexpr int LegFrames = 120;   // the chicken leg fries for 2 s at 60 frames a second
constexpr int FriesFrames = 60;  // the fries for 1 s

class FryerTest : public testing_support::CardTableTest {
protected:
    static void SetUpTestSuite() { game::GameContent::RegisterTypes(); }

    // The base table is set up first, then the fried products are loaded, because Configure looks
    // their prefabs up in assets. A failed load is fatal here, so no test body runs with missing
    // products.
    void SetUp() override {
        CardTableTest::SetUp();
        std::vector<engine::ContentError> errors;
        ASSERT_TRUE(engine::ContentLoader::LoadAssets({{"products.json", ProductsJson}}, assets, errors));
        for (const char* machine : {"fryer", "double"}) {
            Allow(machine, "raw_leg");
            Allow(machine, "raw_fries");
        }
        // Raw cards may lie on each other both ways round, which lets the tests build stacks of
        // two or three above a machine.
        Allow("raw_leg", "raw_fries");
        Allow("raw_fries", "raw_leg");
    }

    // Recipes: a chicken leg in 2 s, fries in 1 s.
    template <typename Machine>
    void Configure(Machine& m) {
        // Works for both machine types because they have the same recipe field names. Leg and
        // fries get different durations so that a test can tell which of the two timers it is
        // watching.
        m.rawChickenLegDefinition = Kind("raw_leg");
        m.cookedChickenLegPrefab = assets.Find<engine::Prefab>("fried_leg");
        m.processingDuration = 2.0f;
        m.rawFrenchFriesDefinition = Kind("raw_fries");
        m.cookedFrenchFriesPrefab = assets.Find<engine::Prefab>("fried_fries");
        m.frenchFriesProcessingDuration = 1.0f;
    }

    // Returns the machine component, not the card it sits on; tests reach the card through
    // OwnCard(). The recipes are filled in by the callback, so the caller gets a fryer that is
    // ready to use.
    FryerCard& MakeFryer() {
        CardDraggable& card = MakeCard("fryer", {0.0f, 0.0f});
        return card.Owner().AddComponent<FryerCard>([&](FryerCard& f) { Configure(f); });
    }

    DoubleFryerCard& MakeDoubleFryer() {
        CardDraggable& card = MakeCard("double", {0.0f, 0.0f});
        return card.Owner().AddComponent<DoubleFryerCard>([&](DoubleFryerCard& f) { Configure(f); });
    }

    // A card of the kind laid onto the top of the machine's stack.
    CardDraggable& Put(const std::string& kind, CardDraggable& below) {
        CardDraggable& card = MakeCard(kind, Position(below));
        // Joining to TopCard() means that any card of the stack can be passed as the one below;
        // the new card still lands on top. The returned reference must not be used once the card
        // has been fried, so tests that wait for that hold a Ref.
        card.RestoreStackConnection(below.TopCard());
        return card;
    }

    // Takes the first bar in the scene that is not destroyed, without checking which card it
    // belongs to, so it only suits tests with a single running job. Gives null when there is no
    // bar.
    static CardStackRecipeProgressBar* BarOver(CardDraggable& root) {
        for (auto* bar : root.GetScene().FindObjectsOfType<CardStackRecipeProgressBar>()) {
            if (!bar->Owner().IsDestroyed()) {
                return bar;
            }
        }
        return nullptr;
    }

    static float Fill(const CardStackRecipeProgressBar& bar) {
        // The fill is scaled along x up to the width of the track, so a scale of half the track
        // width reads as 0.5.
        return bar.fillRenderer->GetTransform().LocalScale().x / bar.trackSize.x;
    }

    // Lists the stack from the bottom card up. Table cards show their plain kind, such as
    // "raw_leg", while products show the authored name, such as "Fried leg", so the result tells
    // raw from fried. A card without a definition gives an empty string.
    std::vector<std::string> KindsOf(CardDraggable& card) {
        std::vector<std::string> names;
        for (CardDraggable* c : StackOf(card)) {
            names.push_back(c->Definition() ? c->Definition()->DisplayName() : "");
        }
        return names;
    }

    engine::AssetRegistry assets;
};

TEST_F(FryerTest, RawCardOnTheFryerIsFriedForItsTimeAndReplacedByItsProductOnTheFryer) {
    struct Case {
        std::string raw;
        int frames;
        std::string product;
    };
    for (const Case& c :
         {Case{"raw_leg", LegFrames, "Fried leg"}, Case{"raw_fries", FriesFrames, "Fried fries"}}) {
        SCOPED_TRACE(c.raw);
        FryerCard& fryer = MakeFryer();
        fryer.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        CardDraggable& raw = Put(c.raw, *fryer.OwnCard());
        Vec3 rawAt = raw.GetTransform().Position();
        // The Ref turns false once the card is destroyed, which the plain reference cannot show.
        // The position is copied above for the same reason: it is compared after the raw card has
        // gone.
        engine::Ref<CardDraggable> rawRef = &raw;

        // The frame that starts the job adds no frying time, so the bar still reads zero below and
        // the frame counts that follow begin from here.
        harness.Step();
        ASSERT_TRUE(fryer.IsProcessing());
        engine::Ref<CardStackRecipeProgressBar> bar = BarOver(*fryer.OwnCard());
        ASSERT_TRUE(bar);
        // Above the top centre of the fryer's 1 x 1.4 picture by the default offset.
        EXPECT_NEAR(bar->GetTransform().Position().x, 0.0f, 1e-5f);
        // Half of the 1.4 height plus the 0.15 offset puts the bar at 0.85.
        EXPECT_NEAR(bar->GetTransform().Position().y, 0.7f + 0.15f, 1e-5f);
        EXPECT_NEAR(Fill(*bar), 0.0f, 1e-5f);

        harness.Step(c.frames / 2);
        // The tolerance is a little more than one frame of the shorter job, 1/60 or about 0.017.
        EXPECT_NEAR(Fill(*bar), 0.5f, 0.02f);
        // Stops two frames short of the end: for the leg 60 + 58 = 118 of 120 frames. The three
        // frames after the checks reach 121, so the job must finish inside that small window.
        harness.Step(c.frames / 2 - 2);
        EXPECT_TRUE(rawRef);
        EXPECT_TRUE(fryer.IsProcessing());

        harness.Step(3);
        EXPECT_FALSE(rawRef);
        EXPECT_FALSE(bar);
        EXPECT_FALSE(fryer.IsProcessing());
        auto stack = StackOf(*fryer.OwnCard());
        // Fatal, because the lines below index the second card. Exactly two cards also shows that
        // the product took the place of the raw card instead of joining it.
        ASSERT_EQ(stack.size(), 2u);
        EXPECT_EQ(stack[1]->Definition()->DisplayName(), c.product);
        EXPECT_EQ(stack[1]->GetTransform().Position(), rawAt);

        // A fried card is not raw: the fryer stays idle.
        harness.Step(3);
        EXPECT_FALSE(fryer.IsProcessing());
        // The next case builds its fryer on the same spot in the same scene, so this pair is
        // switched off first.
        fryer.Owner().SetActive(false);
        stack[1]->Owner().SetActive(false);
    }
}

TEST_F(FryerTest, NothingStartsUnlessTheRawCardLiesAloneDirectlyOnTheFryer) {
    FryerCard& fryer = MakeFryer();
    // This leg lies well away from the fryer and must neither start a job nor be pulled onto the
    // stack.
    CardDraggable& loose = MakeCard("raw_leg", {6.0f, 0.0f});
    harness.Step(3);
    EXPECT_FALSE(fryer.IsProcessing());

    CardDraggable& leg = Put("raw_leg", *fryer.OwnCard());
    // The leg does touch the fryer now, but the fries cover it. Both cards are raw kinds, so only
    // the height of the stack can keep the single fryer idle.
    Put("raw_fries", leg);
    harness.Step(3);
    EXPECT_FALSE(fryer.IsProcessing());
    EXPECT_TRUE(testing_support::LiveProgressBars(scene).empty());
    EXPECT_FALSE(loose.IsStacked());
}

TEST_F(FryerTest, ChangingTheRawCardCancelsFryingAndRemovesTheBar) {
    struct Case {
        std::string name;
        std::function<void(FryerCard&, CardDraggable&)> change;
    };
    std::vector<Case> cases = {
        {"lifted off",
         [&](FryerCard&, CardDraggable&) {
             // The fryer's picture ends at y = -0.7, so grabbing at -0.9 catches the raw card that
             // sticks out below it and not the fryer.
             harness.Drag({0.0f, -0.9f}, {6.0f, 0.0f});
         }},
        {"covered", [&](FryerCard&, CardDraggable& raw) { Put("raw_fries", raw); }},
        {"disabled", [&](FryerCard&, CardDraggable& raw) { raw.SetEnabled(false); }},
        {"fryer disabled", [&](FryerCard& fryer, CardDraggable&) { fryer.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FryerCard& fryer = MakeFryer();
        CardDraggable& raw = Put("raw_leg", *fryer.OwnCard());
        // A quarter of the leg's 120 frames, so the job is under way and far from finishing by
        // itself when the change comes.
        harness.Step(30);
        ASSERT_TRUE(fryer.IsProcessing());
        engine::Ref<CardStackRecipeProgressBar> bar = BarOver(*fryer.OwnCard());

        c.change(fryer, raw);
        harness.Step();
        EXPECT_FALSE(fryer.IsProcessing());
        EXPECT_FALSE(bar);
        // The elapsed time must be dropped along with the job, or a save made now would carry it
        // into the next one.
        EXPECT_EQ(fryer.GetSaveProgress(), 0.0f);
        fryer.Owner().SetActive(false);
        // Some changes leave further cards about, such as the covering fries or the lifted leg, so
        // every live card is switched off before the next case.
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            card->Owner().SetActive(false);
        }
        harness.Step();
    }
}

TEST_F(FryerTest, PuttingTheRawCardBackStartsFromZero) {
    FryerCard& fryer = MakeFryer();
    CardDraggable& raw = Put("raw_leg", *fryer.OwnCard());
    harness.Step(60);
    ASSERT_NEAR(fryer.CurrentProgress(), 0.5f, 0.02f);
    harness.Drag({0.0f, -0.9f}, {6.0f, 0.0f});
    ASSERT_FALSE(raw.IsStacked());

    raw.RestoreStackConnection(fryer.OwnCard());
    harness.Step(2);
    EXPECT_TRUE(fryer.IsProcessing());
    // One step starts the job and the next adds a single frame, 1/120 or about 0.008. Anything
    // kept from the earlier half would be far above the limit.
    EXPECT_LT(fryer.CurrentProgress(), 0.02f);
}

TEST_F(FryerTest, APausedClockHoldsTheFryingTime) {
    auto& clock = harness.MakeObject("Clock").AddComponent<game::MoonYearProgressBar>();
    // The clock is taken out of its start menu pause and started, so that the later PauseGame call
    // is what stops the frying.
    clock.SetStartMenuPaused(false);
    clock.StartTimer();
    FryerCard& fryer = MakeFryer();
    engine::Ref<CardDraggable> raw = &Put("raw_leg", *fryer.OwnCard());
    harness.Step(60);
    float held = fryer.GetSaveProgress();
    ASSERT_GT(held, 0.9f);

    clock.PauseGame();
    // Twice the whole frying time passes, so a timer that ignored the pause would have finished.
    // The held value is compared exactly, as not even one frame may be added.
    harness.Step(2 * LegFrames);
    EXPECT_EQ(fryer.GetSaveProgress(), held);
    EXPECT_TRUE(raw);

    clock.ResumeGame();
    // About 59 frames were counted before the pause; 62 more make 121, just past the 120 needed.
    harness.Step(LegFrames / 2 + 2);
    EXPECT_FALSE(raw);
}

TEST_F(FryerTest, ACarriedStackAtFullProgressCompletesOnlyOnceDropped) {
    FryerCard& fryer = MakeFryer();
    engine::Ref<CardDraggable> raw = &Put("raw_fries", *fryer.OwnCard());
    harness.Step(30);
    harness.PointerDown({0.0f, 0.55f});  // the fryer's top edge, above the raw card
    ASSERT_TRUE(fryer.OwnCard()->IsDragging());
    // The stack is kept moving until the fries' time has run out. Progress then stands at exactly
    // 1 while the raw card remains, because completion waits for the drop.
    for (int i = 0; i < FriesFrames; ++i) {
        harness.PointerMove({0.05f * static_cast<float>(i), 0.55f});
    }
    EXPECT_EQ(fryer.CurrentProgress(), 1.0f);
    EXPECT_TRUE(raw);

    harness.PointerUp({3.0f, 0.55f});
    harness.Step();
    EXPECT_FALSE(raw);
    EXPECT_EQ(KindsOf(*fryer.OwnCard()), (std::vector<std::string>{"fryer", "Fried fries"}));
}

TEST_F(FryerTest, RestoredProgressStartsTheNextJobThatFarIn) {
    struct Case {
        float saved;
        float elapsedAtStart;  // no more than the 2 s of a chicken leg
        float shownAtStart;
    };
    // The saved seconds are limited to the range from 0 to the duration: 0.8 of 2 s shows as 0.4,
    // 5 becomes 2 and shows as a full bar, and -3 becomes 0.
    for (const Case& c : {Case{0.8f, 0.8f, 0.4f}, Case{5.0f, 2.0f, 1.0f}, Case{-3.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.saved);
        FryerCard& fryer = MakeFryer();
        // Restored before any raw card is there; the value waits in the fryer until the next job
        // starts and takes it over.
        fryer.RestoreSaveProgress(c.saved);
        engine::Ref<CardDraggable> raw = &Put("raw_leg", *fryer.OwnCard());
        harness.Step();
        ASSERT_TRUE(fryer.IsProcessing());
        EXPECT_EQ(fryer.GetSaveProgress(), c.elapsedAtStart);
        EXPECT_NEAR(Fill(*BarOver(*fryer.OwnCard())), c.shownAtStart, 1e-4f);
        harness.Step();
        // A job that starts full still shows for one frame and completes on the second step, so
        // only that case has lost its raw card by now.
        EXPECT_EQ(static_cast<bool>(raw), c.shownAtStart < 1.0f);
        fryer.Owner().SetActive(false);
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            card->Owner().SetActive(false);
        }
        harness.Step();
    }
}

TEST_F(FryerTest, DoubleFryerFriesEachRawCardOnItsOwnTimerWithTheUpperBarHigher) {
    DoubleFryerCard& fryer = MakeDoubleFryer();
    engine::Ref<CardDraggable> leg = &Put("raw_leg", *fryer.OwnCard());
    engine::Ref<CardDraggable> fries = &Put("raw_fries", *leg);
    harness.Step();
    ASSERT_TRUE(fryer.FirstJob().IsActive());
    ASSERT_TRUE(fryer.SecondJob().IsActive());
    // Two bars are live here, so each is taken from its own job; BarOver could not tell them
    // apart.
    CardStackRecipeProgressBar* legBar = fryer.FirstJob().timer.progressBar.Get();
    CardStackRecipeProgressBar* friesBar = fryer.SecondJob().timer.progressBar.Get();
    ASSERT_TRUE(legBar && friesBar);
    EXPECT_NEAR(legBar->GetTransform().Position().y, 0.7f + 0.15f, 1e-5f);
    EXPECT_NEAR(friesBar->GetTransform().Position().y, 0.7f + 0.15f + 0.3f, 1e-5f);
    EXPECT_GT(friesBar->shadowRenderer->sortingOrder, legBar->shadowRenderer->sortingOrder);

    // After 61 frames the fries are past their 60, while the leg stands at 61 of 120, about 0.5.
    // Finishing one job must leave the other's timer alone.
    harness.Step(FriesFrames + 1);
    EXPECT_FALSE(fries);
    EXPECT_TRUE(leg);
    EXPECT_EQ(KindsOf(*fryer.OwnCard()), (std::vector<std::string>{"double", "raw_leg", "Fried fries"}));
    EXPECT_TRUE(fryer.FirstJob().IsActive());
    EXPECT_NEAR(DoubleFryerCard::JobProgress(fryer.FirstJob()), 0.5f, 0.02f);

    harness.Step(FriesFrames + 1);
    EXPECT_FALSE(leg);
    // The fried leg goes on top of the stack, not back into the raw leg's place, so the fried
    // fries move down next to the machine.
    EXPECT_EQ(KindsOf(*fryer.OwnCard()), (std::vector<std::string>{"double", "Fried fries", "Fried leg"}));
    EXPECT_FALSE(fryer.IsProcessing());
    EXPECT_TRUE(testing_support::LiveProgressBars(scene).empty());
}

TEST_F(FryerTest, AThirdCardAboveTheDoubleFryerCancelsBothJobs) {
    DoubleFryerCard& fryer = MakeDoubleFryer();
    CardDraggable& leg = Put("raw_leg", *fryer.OwnCard());
    CardDraggable& fries = Put("raw_fries", leg);
    harness.Step(30);
    ASSERT_TRUE(fryer.FirstJob().IsActive() && fryer.SecondJob().IsActive());

    // The two raw cards have not moved; a third card above the machine is enough to stop both
    // jobs.
    Put("raw_leg", fries);
    harness.Step();
    EXPECT_FALSE(fryer.IsProcessing());
    EXPECT_TRUE(testing_support::LiveProgressBars(scene).empty());
    // Starting from -1 proves that the zeros were written by the call.
    float first = -1.0f, second = -1.0f;
    fryer.GetSaveProgress(first, second);
    EXPECT_EQ(first, 0.0f);
    EXPECT_EQ(second, 0.0f);
}

TEST_F(FryerTest, DoubleFryerFriesOnlyTheRawCardBesideAnotherKind) {
    Allow("double", "bun");
    Allow("bun", "raw_leg");
    DoubleFryerCard& fryer = MakeDoubleFryer();
    CardDraggable& bun = Put("bun", *fryer.OwnCard());
    engine::Ref<CardDraggable> leg = &Put("raw_leg", bun);
    harness.Step();
    EXPECT_TRUE(fryer.FirstJob().IsActive());
    // The leg is the second card above the machine yet gets the first job, so a job's number does
    // not follow from the card's place in the stack.
    EXPECT_EQ(fryer.FirstJob().RawIngredient.Get(), leg.Get());
    EXPECT_FALSE(fryer.SecondJob().IsActive());

    harness.Step(LegFrames + 1);
    EXPECT_EQ(KindsOf(*fryer.OwnCard()), (std::vector<std::string>{"double", "bun", "Fried leg"}));
}

TEST_F(FryerTest, FryerTemplatesInTheGameContentFryTheGamesRawCards) {
    std::vector<engine::ContentError> errors;
    // The variable may share its name with the namespace: before "::" the compiler looks only for
    // namespaces and types, so game::GameContent still resolves.
    engine::AssetRegistry game;
    auto files = testing_support::GameContentFiles::Read();
    ASSERT_TRUE(game::GameContent::LoadAssets(files.assets, game, errors));
    for (const char* id : {"card_fryer", "card_double_fryer"}) {
        SCOPED_TRACE(id);
        const auto* prefab = game.Find<engine::Prefab>(id);
        ASSERT_NE(prefab, nullptr);
        engine::GameObject& object = prefab->Instantiate(scene, {}, {});
        auto* card = object.GetComponent<CardDraggable>();
        ASSERT_NE(card, nullptr);
        // Adding 5 to the pointer skips "card_", so "card_double_fryer" is checked against the
        // definition "double_fryer".
        EXPECT_EQ(card->Definition(), game.Find<game::CardDefinition>(id + 5));
        auto* machine = object.GetComponent<game::MachineCard>();
        ASSERT_NE(machine, nullptr);
        EXPECT_EQ(machine->OwnCard(), card);
    }
    const auto* fryer =
        game.Find<engine::Prefab>("card_fryer")->Instantiate(scene, {}, {}).GetComponent<FryerCard>();
    // These compare pointers, so each field must refer to the very object in this registry and not
    // merely to one with equal contents.
    EXPECT_EQ(fryer->rawChickenLegDefinition, game.Find<game::CardDefinition>("raw_chicken_leg"));
    EXPECT_EQ(fryer->cookedChickenLegPrefab, game.Find<engine::Prefab>("card_fried_chicken_leg"));
    EXPECT_EQ(fryer->rawFrenchFriesDefinition, game.Find<game::CardDefinition>("raw_fries"));
    EXPECT_EQ(fryer->cookedFrenchFriesPrefab, game.Find<engine::Prefab>("card_fries"));
}

}  // namespace
