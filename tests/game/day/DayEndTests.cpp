/*
 * Plays short days to their end and checks what stands between one day and the next: surplus
 * ingredient cards must first go into the bin, and only then does continuing start a new day. The
 * fixture puts clock, counter, bin and day end into one scene, and the tests move it along by
 * stepping frames, dragging cards and continuing. A day can run out only after the clock is
 * released from the start menu and started, which SetUp does once everything else stands.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/areas/GarbageArea.h"
#include "game/day/DayEndManager.h"
#include "tests/game/cards/CardTable.h"

namespace {

using engine::Vec2;
using game::CardDraggable;
using game::DayEndManager;
using game::MoonYearProgressBar;

// A one-second day, the warehouse counter with its base capacity of 10, a bin on the right, and the
// day end with its mask, panels and buttons.
class DayEndTest : public testing_support::CardTableTest {
protected:
    void SetUp() override {
        CardTableTest::SetUp();
        clock = &harness.MakeObject("Clock").AddComponent<MoonYearProgressBar>(
            [](MoonYearProgressBar& c) { c.durationSeconds = 1.0f; });
        counter = &harness.MakeObject("Counter").AddComponent<game::SceneCardCounter>();
        engine::GameObject& bin = harness.MakeObject("Bin", {8.0f, 0.0f, 0.0f});
        bin.AddComponent<engine::BoxCollider2D>([](engine::BoxCollider2D& c) { c.size = {2.0f, 2.0f}; });
        bin.AddComponent<game::GarbageArea>();
        auto& mask = harness.MakeObject("Mask").AddComponent<engine::CanvasGroup>();
        auto& discard = harness.MakeObject("Discard");
        auto& requirement = harness.MakeObject("Requirement").AddComponent<engine::Text>();
        auto& goOn = harness.MakeObject("Go On");
        auto& next = harness.MakeObject("Next").AddComponent<engine::Text>();
        auto& button = harness.MakeObject("Continue").AddComponent<engine::Button>();
        dayEnd = &harness.MakeObject("Day End").AddComponent<DayEndManager>([&](DayEndManager& d) {
            d.dayEndMask = &mask;
            d.discardPanel = &discard;
            d.discardRequirementText = &requirement;
            d.goOnPanel = &goOn;
            d.nextMoonYearText = &next;
            d.continueButton = &button;
        });
        clock->SetStartMenuPaused(false);
        clock->StartTimer();
        Kind("beef");
        kinds["beef"]->sellPrice = 0;  // thrown away without a refund, so the bin needs no coin
    }
    // Ingredient cards side by side on the left of the table.
    std::vector<CardDraggable*> LayIngredients(int count) {
        std::vector<CardDraggable*> cards;
        for (int i = 0; i < count; ++i) {
            // Fourteen cards make a row, 1.2 apart: card 11 lies at x = 3.2, y = 4, and card 14
            // would open the second row at x = -10, y = 2. The division i / 14 is a whole-number
            // one, so y drops by full rows.
            cards.push_back(
                &MakeCard("beef", {-10.0f + 1.2f * static_cast<float>(i % 14), 4.0f - 2.0f * (i / 14)}));
        }
        return cards;
    }
    // Sixty frames make up the one-second day; the five more leave room for rounding and for the
    // day end to react.
    void EndTheDay() { harness.Step(65); }
    void ThrowAway(CardDraggable& card) {
        Vec2 from = Position(card);
        harness.Drag(from, {8.0f, 0.0f});
        harness.Step(10);  // the counter's next recount
    }

    MoonYearProgressBar* clock = nullptr;
    game::SceneCardCounter* counter = nullptr;
    DayEndManager* dayEnd = nullptr;
};

TEST_F(DayEndTest, TheSurplusIsDiscardedAtTheBinBeforeTheNextDayCanBegin) {
    // Twelve cards against a capacity of 10 leave 2 to discard, the number the text shows. Each
    // throw lowers it by one, and at none the other panel takes over.
    std::vector<CardDraggable*> cards = LayIngredients(12);
    EndTheDay();
    ASSERT_TRUE(clock->IsWaitingForContinue());
    EXPECT_TRUE(MoonYearProgressBar::IsPaused());
    EXPECT_TRUE(dayEnd->IsDayEndActive());
    EXPECT_TRUE(dayEnd->discardPanel->ActiveSelf());
    EXPECT_FALSE(dayEnd->goOnPanel->ActiveSelf());
    EXPECT_EQ(dayEnd->discardRequirementText->GetText(), "丢弃2张食材以继续");

    dayEnd->continueButton->onClick.Invoke();  // refused while the warehouse overflows
    EXPECT_TRUE(clock->IsWaitingForContinue());

    ThrowAway(*cards[11]);
    EXPECT_EQ(dayEnd->discardRequirementText->GetText(), "丢弃1张食材以继续");
    EXPECT_TRUE(dayEnd->IsWaitingForDiscard());
    ThrowAway(*cards[10]);
    EXPECT_FALSE(dayEnd->IsWaitingForDiscard());
    EXPECT_FALSE(dayEnd->discardPanel->ActiveSelf());
    EXPECT_TRUE(dayEnd->goOnPanel->ActiveSelf());
    EXPECT_EQ(dayEnd->nextMoonYearText->GetText(), "开始2月亮天");

    dayEnd->continueButton->onClick.Invoke();
    EXPECT_FALSE(dayEnd->IsDayEndActive());
    EXPECT_FALSE(dayEnd->goOnPanel->ActiveSelf());
    EXPECT_EQ(clock->CurrentMoonYear(), 2);
    EXPECT_FALSE(MoonYearProgressBar::IsPaused());
    // Thirty frames are half a second, so 0.5 shows that the new day began at zero and is running.
    harness.Step(30);
    EXPECT_NEAR(clock->ElapsedSeconds(), 0.5f, 1e-3f);
}

TEST_F(DayEndTest, AtOrBelowCapacityTheNextDayIsOfferedAtOnce) {
    for (int count : {10, 0}) {
        SCOPED_TRACE(count);
        std::vector<CardDraggable*> cards = LayIngredients(count);
        // Read anew in each round, because the first round has already moved the clock on by a
        // day.
        int day = clock->CurrentMoonYear();
        EndTheDay();
        ASSERT_TRUE(dayEnd->IsDayEndActive());
        EXPECT_FALSE(dayEnd->discardPanel->ActiveSelf());
        EXPECT_TRUE(dayEnd->goOnPanel->ActiveSelf());
        dayEnd->ContinueToNextMoonYear();
        EXPECT_EQ(clock->CurrentMoonYear(), day + 1);
        // Both rounds share one scene, so the ten cards have to go before the round that is meant
        // to have none.
        for (CardDraggable* card : cards) {
            scene.Destroy(card->Owner());
        }
    }
}

TEST_F(DayEndTest, TheMaskFadesInOverTheDayEndAndOutAfterIt) {
    LayIngredients(3);
    EXPECT_EQ(dayEnd->dayEndMask->alpha, 0.0f);
    EndTheDay();
    // Some five frames of EndTheDay already fall after the day's end, so about eight of the
    // fifteen fade frames have run by now.
    harness.Step(3);  // a quarter of a second fades the whole way in: a few frames go part of it
    float part = dayEnd->dayEndMask->alpha;
    EXPECT_GT(part, 0.0f);
    EXPECT_LT(part, 0.45f);
    harness.Step(15);
    EXPECT_FLOAT_EQ(dayEnd->dayEndMask->alpha, 0.45f);
    // A mask that took raycasts could keep the pointer from cards that still have to be dragged to
    // the bin.
    EXPECT_FALSE(dayEnd->dayEndMask->blocksRaycasts);
    dayEnd->ContinueToNextMoonYear();
    // The fade out gets its fifteen frames and one to spare.
    harness.Step(16);
    EXPECT_FLOAT_EQ(dayEnd->dayEndMask->alpha, 0.0f);
}

}  // namespace
