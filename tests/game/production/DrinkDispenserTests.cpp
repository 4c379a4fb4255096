/*
 * Checks a machine card that lies on a syrup card and pours drinks: after a full interval a drink
 * card is laid on top of the stack and the syrup loses a use. The syrup's display name picks the
 * drink from the dispenser's mappings, and the stack rules must let the drink lie on the top card.
 * The fixture loads the drinks from JSON and takes the syrups from its own kinds, whose display
 * names the tests set before the first frame. Tests then count frames against the interval and
 * read the stack, the bar, the log and the progress.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/ContentLoader.h"
#include "engine/data/Prefab.h"
#include "engine/render/TextRenderer.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/flow/GameContent.h"
#include "game/production/CardRemainingUses.h"
#include "game/production/CardStackRecipeProgressBar.h"
#include "game/production/BeefDispenserCard.h"
#include "game/production/DrinkDispenserCard.h"
#include "game/production/StackerCard.h"
#include "tests/game/cards/CardTable.h"
#include "tests/game/production/ProgressBars.h"

namespace {

using engine::LogLevel;
using game::CardDraggable;
using game::CardRemainingUses;
using game::CardStackRecipeProgressBar;
using game::DrinkDispenserCard;

// Card definition and prefab share an id, such as cola; lookups tell them apart by the type asked
// for. Each prefab's card names the definition with the same id, and that definition is what the
// stack rules below are set for.
const char* DrinksJson = R"({"assets": [
    {"type": "CardDefinition", "id": "cola", "displayName": "Cola"},
    {"type": "CardDefinition", "id": "juice", "displayName": "Juice"},
    {"type": "Prefab", "id": "cola", "root": {"name": "Cola", "rotation": 5, "components": [
        {"type": "BoxCollider2D", "size": [1, 1.4]}, {"type": "SpriteRenderer", "size": [1, 1.4]},
        {"type": "CardDraggable", "cardDefinition": "cola"}]}},
    {"type": "Prefab", "id": "juice", "root": {"name": "Juice", "components": [
        {"type": "BoxCollider2D", "size": [1, 1.4]}, {"type": "SpriteRenderer", "size": [1, 1.4]},
        {"type": "CardDraggable", "cardDefinition": "juice"}]}}
]})";

constexpr int DrinkFrames = 120;  // a drink every 2 s at 60 frames a second
// Log lines carry the name of the machine's object in the prefix, so MakeDispenser has to name it
// `dispenser` for the checks to match.
const char* Prefix = "[DrinkDispenserCard:dispenser] ";

class DrinkDispenserTest : public testing_support::CardTableTest {
protected:
    static void SetUpTestSuite() { game::GameContent::RegisterTypes(); }

    void SetUp() override {
        CardTableTest::SetUp();
        std::vector<engine::ContentError> errors;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without its drinks.
        ASSERT_TRUE(engine::ContentLoader::LoadAssets({{"drinks.json", DrinksJson}}, assets, errors));
        for (const char* syrup : {"cola_syrup", "orange_syrup"}) {
            Allow(syrup, syrup);
            Allow(syrup, "dispenser");
        }
        // The drinks come from content and not from the fixture's kinds, so they are entered by
        // hand. This must come before SetRule, which looks up their rows and columns.
        matrix->AddCard(Drink("cola"));
        matrix->AddCard(Drink("juice"));
        SetRule(Kind("dispenser"), Drink("cola"), true);
        // Lets poured colas pile up, which the test with four drinks needs. Juice gets no such
        // rule for a second glass on the first.
        SetRule(Drink("cola"), Drink("cola"), true);
        SetRule(Kind("dispenser"), Drink("juice"), true);
    }

    // A syrup card of a kind whose display name is `displayName`, with `uses` uses.
    CardDraggable& MakeSyrup(const std::string& kind, int uses, engine::Vec2 at = {0.0f, 0.0f}) {
        CardDraggable& card = MakeCard(kind, at);
        engine::GameObject& label = harness.MakeObject("Uses");
        label.GetTransform().SetParent(&card.GetTransform());
        auto& text = label.AddComponent<engine::TextRenderer>();
        card.Owner().AddComponent<CardRemainingUses>([&](CardRemainingUses& u) {
            u.maxUses = uses;
            u.remainingText = &text;
        });
        return card;
    }

    DrinkDispenserCard& MakeDispenser(CardDraggable* on) {
        // Without a card to lie on, the dispenser stands alone at (6, 0). Otherwise it starts
        // where the given card lies and is linked to the top of that card's pile, whichever card
        // of the pile was passed.
        CardDraggable& card = MakeCard("dispenser", on ? Position(*on) : engine::Vec2{6.0f, 0.0f});
        card.Owner().SetName("dispenser");
        auto& dispenser = card.Owner().AddComponent<DrinkDispenserCard>([&](DrinkDispenserCard& d) {
            // These names must equal the display names that tests give the syrup kinds, or nothing
            // is poured.
            d.drinkOutputs = {Mapping("Cola syrup", "cola"), Mapping("Orange syrup", "juice")};
        });
        if (on) {
            card.RestoreStackConnection(on->TopCard());
        }
        return dispenser;
    }

    game::DrinkOutputMapping Mapping(const std::string& name, const char* prefab) {
        game::DrinkOutputMapping m;
        m.sourceDisplayName = name;
        // A null `prefab` gives a mapping without a drink, used to check that such an entry is
        // passed over.
        m.resultPrefab = prefab ? assets.Find<engine::Prefab>(prefab) : nullptr;
        return m;
    }

    const game::CardDefinition* Drink(const char* id) { return assets.Find<game::CardDefinition>(id); }

    void SetRule(const game::CardDefinition* receiving, const game::CardDefinition* dragged, bool allowed) {
        // An index stays at -1 when its definition isn't in the matrix, so both cards must have
        // been added first.
        int row = -1, column = -1;
        for (int i = 0; i < matrix->CardCount(); ++i) {
            row = matrix->GetCard(i) == receiving ? i : row;
            column = matrix->GetCard(i) == dragged ? i : column;
        }
        matrix->SetAllowed(row, column, allowed);
    }

    std::vector<std::string> NamesOf(CardDraggable& card) {
        std::vector<std::string> names;
        for (CardDraggable* c : StackOf(card)) {
            // Starts with the definition's own id and replaces it when the same definition object
            // is found among the fixture's kinds. Comparing pointers keeps a content card apart
            // from a kind that happens to share its name.
            std::string name = c->Definition()->Id();  // a drink loaded from content
            for (const auto& [id, kind] : kinds) {
                name = kind.get() == c->Definition() ? id : name;
            }
            names.push_back(name);
        }
        return names;
    }

    engine::AssetRegistry assets;
};

// Two syrups with 2 uses each make four drinks: the upper one is emptied first, then the dispenser
// falls onto the lower one with the drinks it already carries.
TEST_F(DrinkDispenserTest, APileOfSyrupsPoursOneDrinkPerUseAndTheDispenserDropsOntoTheNextSyrup) {
    kinds["cola_syrup"]->displayName = "Cola syrup";
    CardDraggable& lower = MakeSyrup("cola_syrup", 2);
    CardDraggable& upper = MakeSyrup("cola_syrup", 2);
    upper.RestoreStackConnection(&lower);
    DrinkDispenserCard& dispenser = MakeDispenser(&upper);
    // The Ref turns empty when its card is destroyed, which a plain reference can't show.
    // upperUses is a plain pointer, so it is read just while the syrup has a use left.
    engine::Ref<CardDraggable> upperRef = &upper;
    auto* upperUses = upper.Owner().GetComponent<CardRemainingUses>();

    harness.Step();
    ASSERT_TRUE(dispenser.IsProcessing());
    EXPECT_EQ(dispenser.ProcessingSourceCard(), &upper);
    // 1 + 122 = 123 frames are just past the first interval of 120. The next 123 make 246, past
    // the second one with some frames over for the syrup to vanish and the dispenser to drop.
    harness.Step(DrinkFrames + 2);
    // The first drink lies on the dispenser; the upper syrup has one use left and shows it.
    EXPECT_EQ(NamesOf(lower), (std::vector<std::string>{"cola_syrup", "cola_syrup", "dispenser", "cola"}));
    EXPECT_EQ(upperUses->RemainingUses(), 1);
    EXPECT_EQ(upperUses->remainingText->text, "1");

    harness.Step(DrinkFrames + 3);
    // The upper syrup is used up and gone; the dispenser, with both drinks, lies on the lower syrup.
    EXPECT_FALSE(upperRef);
    ASSERT_EQ(dispenser.OwnCard()->CardBelow(), &lower);
    EXPECT_EQ(NamesOf(lower), (std::vector<std::string>{"cola_syrup", "dispenser", "cola", "cola"}));
    std::vector<CardDraggable*> stack = StackOf(lower);
    // The dispenser must sit one stacked offset from the lower syrup, so no gap is left where the
    // upper one lay.
    EXPECT_NEAR(stack[1]->GetTransform().Position().y, Position(lower).y + stack[1]->stackedOffset.y, 1e-4f);
    EXPECT_NEAR(stack[2]->GetTransform().Position().y, Position(*stack[1]).y + stack[2]->stackedOffset.y, 0.05f);

    harness.Step(2 * DrinkFrames + 5);
    // The lower syrup gave its two drinks as well; the dispenser now lies loose above four drinks.
    EXPECT_EQ(NamesOf(*dispenser.OwnCard()), (std::vector<std::string>{"dispenser", "cola", "cola", "cola", "cola"}));
    // IsStacked asks about the card below, so it is false here in spite of the four drinks on top.
    EXPECT_FALSE(dispenser.OwnCard()->IsStacked());
    EXPECT_FALSE(dispenser.IsProcessing());
}

TEST_F(DrinkDispenserTest, TheSyrupIsKnownByItsTrimmedDisplayNameInTheSameCase) {
    struct Case {
        std::string displayName;
        std::vector<game::DrinkOutputMapping> mappings;
        const char* drink;  // none: nothing starts
    };
    // Blanks around a name are trimmed on both sides: the first case has them on the card, the
    // second in the mapping. An entry without a prefab is passed over and the search goes on,
    // which is why the fourth case pours juice. A difference in upper and lower case is enough to
    // find nothing.
    const std::vector<Case> cases{
        {"  Cola syrup\t", {Mapping("Cola syrup", "cola")}, "cola"},
        {"Cola syrup", {Mapping("  Cola syrup ", "cola")}, "cola"},
        {"cola syrup", {Mapping("Cola syrup", "cola")}, nullptr},
        {"Cola syrup", {Mapping("Cola syrup", nullptr), Mapping("Cola syrup", "juice")}, "juice"},
        {"Cola syrup", {Mapping("Orange syrup", "juice"), Mapping("Cola syrup", "cola")}, "cola"},
        {"Cola syrup", {Mapping("   ", "juice")}, nullptr},
        {"Cola syrup", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.displayName + "'");
        // The name belongs to the kind's shared definition and would stay for later cards, so each
        // case sets it again.
        kinds["cola_syrup"]->displayName = c.displayName;
        CardDraggable& syrup = MakeSyrup("cola_syrup", 3);
        DrinkDispenserCard& dispenser = MakeDispenser(&syrup);
        // Replaces the two default mappings before the first frame, so the dispenser's first look
        // at the syrup already uses the case's list.
        dispenser.drinkOutputs = c.mappings;
        harness.Step(2);
        EXPECT_EQ(dispenser.IsProcessing(), c.drink != nullptr);
        const engine::Prefab* expected = c.drink ? assets.Find<engine::Prefab>(c.drink) : nullptr;
        // Compared even when nothing starts: then the dispenser must report a null prefab.
        EXPECT_EQ(dispenser.ProcessingResultPrefab(), expected);
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            card->Owner().SetActive(false);
        }
        harness.Step();
    }
}

TEST_F(DrinkDispenserTest, NothingStartsWithoutASyrupThatHasUsesBeneathAndTheReasonIsLoggedOnce) {
    kinds["cola_syrup"]->displayName = "Cola syrup";
    struct Case {
        std::string name;
        std::function<CardDraggable*()> below;
        std::string message;
    };
    // Each case fails at a different point: no card, no uses on the card, no mapping for its name.
    // In the third the orange syrup is called Lemon syrup, which the default mappings don't list.
    std::vector<Case> cases = {
        {"nothing below", [] { return nullptr; }, "无法开始：饮料机紧邻下方没有卡牌。"},
        {"a syrup without uses", [&] { return &MakeCard("cola_syrup", {0.0f, 0.0f}); },
         "无法开始：下方卡牌没有 CardRemainingUses 组件。"},
        {"another card", [&] { return &MakeSyrup("orange_syrup", 3); },
         "无法开始：没有找到与下方卡牌 DisplayName 匹配的配置。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened anew for each case, so that lines from the one before don't count.
        engine::LogCapture log;
        kinds["orange_syrup"]->displayName = "Lemon syrup";
        DrinkDispenserCard& dispenser = MakeDispenser(c.below());
        // A reason logged in every frame would give about 30 lines here, where 1 is expected.
        harness.Step(30);
        EXPECT_FALSE(dispenser.IsProcessing());
        EXPECT_TRUE(testing_support::LiveProgressBars(scene).empty());
        int logged = 0;
        for (const engine::LogLine& line : log.Lines()) {
            logged += line.level == LogLevel::Information && line.message.starts_with(Prefix + c.message);
        }
        EXPECT_EQ(logged, 1);
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            card->Owner().SetActive(false);
        }
        harness.Step();
    }
}

TEST_F(DrinkDispenserTest, ADrinkTheStackRulesRefuseIsDestroyedAndTakesNoUse) {
    kinds["orange_syrup"]->displayName = "Orange syrup";
    // Takes back what SetUp allowed, so the juice is made when the bar is full but can't be laid
    // on the dispenser.
    SetRule(Kind("dispenser"), Drink("juice"), false);
    CardDraggable& syrup = MakeSyrup("orange_syrup", 3);
    DrinkDispenserCard& dispenser = MakeDispenser(&syrup);
    engine::LogCapture log;
    harness.Step(DrinkFrames + 2);
    EXPECT_EQ(syrup.Owner().GetComponent<CardRemainingUses>()->RemainingUses(), 3);
    // Just the syrup and the dispenser: the refused drink has not joined the stack.
    EXPECT_EQ(StackOf(syrup).size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             std::string(Prefix) + "生成饮料失败：产物无法堆叠到当前牌堆顶部。产物='juice'，目标顶部='dispenser'。"
                                                   "请检查 CardStackRuleMatrix 中的堆叠规则。"));
    harness.Step(2);
    EXPECT_TRUE(dispenser.IsProcessing());  // the next attempt starts from zero
    // 124 frames have run, about 4 of them in the new attempt: 4 / 120 is roughly 0.03, so a bar
    // left full would fail here.
    EXPECT_LT(dispenser.CurrentProgress(), 0.05f);
}

TEST_F(DrinkDispenserTest, LiftingTheDispenserOffCancelsAndAFullBarWaitsForABusyTop) {
    kinds["cola_syrup"]->displayName = "Cola syrup";
    CardDraggable& syrup = MakeSyrup("cola_syrup", 3);
    DrinkDispenserCard& dispenser = MakeDispenser(&syrup);
    harness.Step(DrinkFrames / 2);
    ASSERT_TRUE(dispenser.IsProcessing());
    ASSERT_EQ(testing_support::LiveProgressBars(scene).size(), 1u);
    // Grabs the dispenser where it covers the syrup and drops it 6 units away. Losing the card
    // below ends the job and takes the bar down.
    harness.Drag({0.0f, -0.2f}, {6.0f, 0.0f});
    harness.Step();
    EXPECT_FALSE(dispenser.IsProcessing());
    EXPECT_TRUE(testing_support::LiveProgressBars(scene).empty());

    dispenser.OwnCard()->RestoreStackConnection(&syrup);
    harness.Step(DrinkFrames + 2);
    ASSERT_EQ(StackOf(syrup).size(), 3u);
    harness.Step(DrinkFrames / 2);
    ASSERT_TRUE(dispenser.IsProcessing());
    // The cola just poured is the top card, where the next drink has to go.
    CardDraggable& top = *StackOf(syrup).back();
    top.SetSeparationSuppressed(true);  // as while it is carried away
    // 60 + 120 frames are well past the interval, so the bar is full, yet it stays at 1 and no
    // card is added until the top is free again.
    harness.Step(DrinkFrames);
    EXPECT_EQ(dispenser.CurrentProgress(), 1.0f);
    EXPECT_EQ(StackOf(syrup).size(), 3u);
    top.SetSeparationSuppressed(false);
    // One frame is enough, because the waiting job is already complete and needs no further time.
    harness.Step();
    EXPECT_EQ(StackOf(syrup).size(), 4u);
}

TEST_F(DrinkDispenserTest, APausedClockHoldsTheDrinkAndASavedProgressStartsTheNextOneThere) {
    // The other tests run without a clock; with one in the scene the machine has to follow its
    // pause.
    auto& clock = harness.MakeObject("Clock").AddComponent<game::MoonYearProgressBar>();
    clock.SetStartMenuPaused(false);
    clock.StartTimer();
    kinds["cola_syrup"]->displayName = "Cola syrup";
    CardDraggable& syrup = MakeSyrup("cola_syrup", 3);
    DrinkDispenserCard& dispenser = MakeDispenser(nullptr);
    // Restored while the dispenser has no syrup, so the value must be kept until a job starts. It
    // is in seconds, 1.5 of the 2 s, unlike CurrentProgress, which is a fraction with 1 for full.
    dispenser.RestoreSaveProgress(1.5f);
    dispenser.OwnCard()->RestoreStackConnection(&syrup);
    harness.Step();
    // The frame in which the job starts adds no time of its own.
    EXPECT_FLOAT_EQ(dispenser.GetSaveProgress(), 1.5f);

    clock.PauseGame();
    float held = dispenser.GetSaveProgress();
    // Twice the interval: if time still ran, drinks would have been poured by the end.
    harness.Step(2 * DrinkFrames);
    EXPECT_EQ(dispenser.GetSaveProgress(), held);
    EXPECT_EQ(StackOf(syrup).size(), 2u);

    clock.ResumeGame();
    // 0.5 s is left of the restored job, which is 30 frames; the other 2 are spare.
    harness.Step(DrinkFrames / 4 + 2);
    EXPECT_EQ(StackOf(syrup).size(), 3u);
    // The restored progress was for one drink: the next starts from zero.
    harness.Step();
    EXPECT_LT(dispenser.GetSaveProgress(), 0.1f);
}

TEST_F(DrinkDispenserTest, AStackerAtWorkInTheDispensersStackLiftsItsBarAndCountsForTheMachineLine) {
    kinds["cola_syrup"]->displayName = "Cola syrup";
    Allow("cola_syrup", "stacker");
    Allow("stacker", "cola_syrup");
    CardDraggable& root = MakeSyrup("cola_syrup", 5);
    CardDraggable& stacker = MakeCard("stacker", {0.0f, 0.0f});
    stacker.Owner().AddComponent<game::StackerCard>();
    CardDraggable& fed = MakeSyrup("cola_syrup", 5);
    // From the bottom: syrup, stacker, syrup, and then the dispenser on top. Both machines share
    // one stack while the dispenser draws on `fed`.
    testing_support::LinkStack({&root, &stacker, &fed});
    DrinkDispenserCard& dispenser = MakeDispenser(&fed);
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};  // the stacker's bar is ink-coloured
    // Set before the first frame, so the bar that appears with the job already has the colour that
    // tells it from the stacker's.
    dispenser.drinkOutputs[0].progressBarColor = red;
    MakeSyrup("cola_syrup", 5, {7.0f, 0.0f});  // a pile for the stacker to gather
    auto* gatherer = stacker.Owner().GetComponent<game::StackerCard>();
    // Above the top centre of the root's 1 x 1.4 picture by the default offset, and 0.3 higher while the
    // stacker works.
    const float resting = 0.7f + 0.15f;
    harness.Step(2);
    ASSERT_TRUE(gatherer->IsProcessing());
    ASSERT_TRUE(dispenser.IsProcessing());
    std::vector<CardStackRecipeProgressBar*> bars = testing_support::LiveProgressBars(scene);
    auto dispenserBar = std::ranges::find_if(
        bars, [&](const CardStackRecipeProgressBar* bar) { return bar->fillRenderer->color == red; });
    // Stops the test if no red bar was found, since the iterator is dereferenced next.
    ASSERT_NE(dispenserBar, bars.end());
    // With the stacker at work the bar stands at 0.7 + 0.15 + 0.3 = 1.15.
    EXPECT_NEAR((*dispenserBar)->GetTransform().Position().y, resting + 0.3f, 1e-4f);
    EXPECT_TRUE(DrinkDispenserCard::IsAnyWorkingWithStacker());
    // The answer is kept per machine type: a drink dispenser working with a stacker must not count
    // for the beef one.
    EXPECT_FALSE(game::BeefDispenserCard::IsAnyWorkingWithStacker());

    harness.Step(DrinkFrames + 5);  // the stacker has gathered the pile and has nothing left to do
    ASSERT_FALSE(gatherer->IsProcessing());
    ASSERT_TRUE(dispenser.IsProcessing());
    EXPECT_FALSE(DrinkDispenserCard::IsAnyWorkingWithStacker());
    // Fetched again, since the stacker's bar has gone and the old list would still hold it.
    bars = testing_support::LiveProgressBars(scene);
    ASSERT_EQ(bars.size(), 1u);
    // The extra 0.3 is gone with the stacker's work, so the same bar has come back down to 0.85.
    EXPECT_NEAR(bars[0]->GetTransform().Position().y, resting, 1e-4f);
}

}  // namespace
